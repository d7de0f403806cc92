/* Preloaded into the real program by the start-up tests: RAVELITH_TEST_FAIL names one SDL_net
   call to make fail ("udpopen", "netinit" or "setmode"); every other call goes through. RAVELITH_TEST_HOLD
   keeps the program that many milliseconds before it closes audio, so that a test can look at
   the window. The variables belong to the tests, not to the program. */
#define _GNU_SOURCE
#include <dlfcn.h>
#include <stdlib.h>
#include <string.h>
#include <unistd.h>

#include <SDL.h>
#include <SDL_net.h>

static int Failing(const char* name)
{
    const char* which = getenv("RAVELITH_TEST_FAIL");
    return which != NULL && strcmp(which, name) == 0;
}

int SDLNet_Init(void)
{
    if (Failing("netinit"))
        return -1;
    int (*real)(void) = (int (*)(void))dlsym(RTLD_NEXT, "SDLNet_Init");
    return real();
}

UDPsocket SDLNet_UDP_Open(Uint16 port)
{
    if (Failing("udpopen"))
        return NULL;
    UDPsocket (*real)(Uint16) = (UDPsocket (*)(Uint16))dlsym(RTLD_NEXT, "SDLNet_UDP_Open");
    return real(port);
}

SDL_Surface* SDL_SetVideoMode(int width, int height, int bpp, Uint32 flags)
{
    if (Failing("setmode")) {
        SDL_SetError("refused by the test");
        return NULL;
    }
    SDL_Surface* (*real)(int, int, int, Uint32) =
        (SDL_Surface* (*)(int, int, int, Uint32))dlsym(RTLD_NEXT, "SDL_SetVideoMode");
    return real(width, height, bpp, flags);
}

void Mix_CloseAudio(void)
{
    const char* hold = getenv("RAVELITH_TEST_HOLD");
    if (hold != NULL)
        usleep((useconds_t)atoi(hold) * 1000);
    void (*real)(void) = (void (*)(void))dlsym(RTLD_NEXT, "Mix_CloseAudio");
    real();
}
