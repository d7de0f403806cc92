/* Preloaded into the real program by the start-up tests: RAVELITH_TEST_FAIL names one call
   to make fail ("udpopen", "netinit" or "setmode"); every other call goes through. RAVELITH_TEST_HOLD
   keeps the program that many milliseconds after its first flip (the splash), so that a test can
   look at the window. RAVELITH_TEST_LOG names a file to which each bring-up and shutdown call,
   and each load and release of a picture, sample or music, is appended as one line with its arguments,
   in the order the program makes them. With no player at hand, RAVELITH_TEST_CLICK="x,y" makes
   the mouse stand at (x, y) for the program with the left button held for the first 100 ms
   after it first asks for it, then let go: one click. RAVELITH_TEST_CLOSE closes the window (SDL_QUIT)
   at that first ask instead. The variables belong to the tests, not to the program. */
#define _GNU_SOURCE
#include <dlfcn.h>
#include <fcntl.h>
#include <stdarg.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <unistd.h>

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_mixer.h>
#include <SDL_net.h>

/* True for a call made by the program itself, not by a library on its behalf (SDL_Init, for
   one, calls SDL_EnableUNICODE, and SDL_SetVideoMode flips the new surface). */
static int FromProgram(void* caller)
{
    Dl_info info;
    if (dladdr(caller, &info) == 0 || info.dli_fname == NULL)
        return 0;
    return strstr(info.dli_fname, ".so") == NULL;
}

static void Log(void* caller, const char* format, ...)
{
    const char* path = getenv("RAVELITH_TEST_LOG");
    if (path == NULL || (caller != NULL && !FromProgram(caller)))
        return;
    char line[512];
    va_list args;
    va_start(args, format);
    int n = vsnprintf(line, sizeof line - 1, format, args);
    va_end(args);
    if (n < 0)
        return;
    if (n > (int)sizeof line - 2)
        n = (int)sizeof line - 2;
    line[n++] = '\n';
    int fd = open(path, O_WRONLY | O_CREAT | O_APPEND, 0644);
    if (fd < 0)
        return;
    if (write(fd, line, (size_t)n) != n) {
        /* A short log makes the test that reads it fail. */
    }
    close(fd);
}

#define REAL(type, name) ((type)dlsym(RTLD_NEXT, name))

static int Failing(const char* name)
{
    const char* which = getenv("RAVELITH_TEST_FAIL");
    return which != NULL && strcmp(which, name) == 0;
}

int SDLNet_Init(void)
{
    Log(__builtin_return_address(0), "SDLNet_Init");
    if (Failing("netinit"))
        return -1;
    int (*real)(void) = (int (*)(void))dlsym(RTLD_NEXT, "SDLNet_Init");
    return real();
}

UDPsocket SDLNet_UDP_Open(Uint16 port)
{
    Log(__builtin_return_address(0), "SDLNet_UDP_Open %u", (unsigned)port);
    if (Failing("udpopen"))
        return NULL;
    UDPsocket (*real)(Uint16) = (UDPsocket (*)(Uint16))dlsym(RTLD_NEXT, "SDLNet_UDP_Open");
    return real(port);
}

SDL_Surface* SDL_SetVideoMode(int width, int height, int bpp, Uint32 flags)
{
    Log(__builtin_return_address(0), "SDL_SetVideoMode %d %d %d 0x%08x", width, height, bpp, (unsigned)flags);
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
    Log(__builtin_return_address(0), "Mix_CloseAudio");
    void (*real)(void) = (void (*)(void))dlsym(RTLD_NEXT, "Mix_CloseAudio");
    real();
}

Mix_Chunk* Mix_LoadWAV_RW(SDL_RWops* source, int freeSource)
{
    Log(__builtin_return_address(0), "Mix_LoadWAV_RW");
    return REAL(Mix_Chunk* (*)(SDL_RWops*, int), "Mix_LoadWAV_RW")(source, freeSource);
}

Mix_Music* Mix_LoadMUS(const char* file)
{
    Log(__builtin_return_address(0), "Mix_LoadMUS %s", file);
    return REAL(Mix_Music* (*)(const char*), "Mix_LoadMUS")(file);
}

void SDL_FreeSurface(SDL_Surface* surface)
{
    Log(__builtin_return_address(0), "SDL_FreeSurface %dx%d", surface != NULL ? surface->w : 0, surface != NULL ? surface->h : 0);
    REAL(void (*)(SDL_Surface*), "SDL_FreeSurface")(surface);
}

void Mix_FreeChunk(Mix_Chunk* chunk)
{
    Log(__builtin_return_address(0), "Mix_FreeChunk");
    REAL(void (*)(Mix_Chunk*), "Mix_FreeChunk")(chunk);
}

void Mix_FreeMusic(Mix_Music* music)
{
    Log(__builtin_return_address(0), "Mix_FreeMusic");
    REAL(void (*)(Mix_Music*), "Mix_FreeMusic")(music);
}

Uint8 SDL_GetMouseState(int* x, int* y)
{
    static int asked = 0;
    static Uint32 firstAsked = 0;
    const char* click = getenv("RAVELITH_TEST_CLICK");
    const char* close = getenv("RAVELITH_TEST_CLOSE");
    /* SDL asks for itself while it brings the video up; only the program's asking counts. */
    if ((click == NULL && close == NULL) || !FromProgram(__builtin_return_address(0)))
        return REAL(Uint8 (*)(int*, int*), "SDL_GetMouseState")(x, y);
    const Uint32 now = SDL_GetTicks();
    if (!asked) {
        asked = 1;
        firstAsked = now;
        if (close != NULL) {
            SDL_Event quit;
            memset(&quit, 0, sizeof quit);
            quit.type = SDL_QUIT;
            SDL_PushEvent(&quit);
        }
    }
    int cx = 0;
    int cy = 0;
    if (click != NULL && sscanf(click, "%d,%d", &cx, &cy) != 2)
        cx = cy = 0;
    if (x != NULL)
        *x = cx;
    if (y != NULL)
        *y = cy;
    return click != NULL && now - firstAsked < 100 ? SDL_BUTTON(1) : 0;
}

int SDL_Init(Uint32 flags)
{
    Log(__builtin_return_address(0), "SDL_Init 0x%x", (unsigned)flags);
    return REAL(int (*)(Uint32), "SDL_Init")(flags);
}

void SDL_Quit(void)
{
    Log(NULL, "SDL_Quit"); /* from the atexit list */
    REAL(void (*)(void), "SDL_Quit")();
}

int SDL_EnableUNICODE(int enable)
{
    Log(__builtin_return_address(0), "SDL_EnableUNICODE %d", enable);
    return REAL(int (*)(int), "SDL_EnableUNICODE")(enable);
}

void SDL_WM_SetCaption(const char* title, const char* icon)
{
    Log(__builtin_return_address(0), "SDL_WM_SetCaption \"%s\" %s", title != NULL ? title : "(null)", icon != NULL ? icon : "(no icon caption)");
    REAL(void (*)(const char*, const char*), "SDL_WM_SetCaption")(title, icon);
}

SDL_Surface* IMG_Load(const char* file)
{
    Log(__builtin_return_address(0), "IMG_Load %s", file);
    return REAL(SDL_Surface* (*)(const char*), "IMG_Load")(file);
}

int SDL_UpperBlit(SDL_Surface* src, SDL_Rect* srcrect, SDL_Surface* dst, SDL_Rect* dstrect)
{
    Log(__builtin_return_address(0), "SDL_UpperBlit %dx%d%s to %s at %d,%d", src != NULL ? src->w : 0, src != NULL ? src->h : 0,
        srcrect != NULL ? " (part)" : "", dst == SDL_GetVideoSurface() ? "display" : "surface",
        dstrect != NULL ? dstrect->x : 0, dstrect != NULL ? dstrect->y : 0);
    return REAL(int (*)(SDL_Surface*, SDL_Rect*, SDL_Surface*, SDL_Rect*), "SDL_UpperBlit")(src, srcrect, dst, dstrect);
}

int SDL_Flip(SDL_Surface* screen)
{
    static int programFlips = 0;
    void* caller = __builtin_return_address(0);
    Log(caller, "SDL_Flip %s", screen == SDL_GetVideoSurface() ? "display" : "surface");
    const int result = REAL(int (*)(SDL_Surface*), "SDL_Flip")(screen);
    const char* hold = getenv("RAVELITH_TEST_HOLD");
    if (hold != NULL && FromProgram(caller) && programFlips++ == 0)
        usleep((useconds_t)atoi(hold) * 1000);
    return result;
}

int Mix_OpenAudio(int frequency, Uint16 format, int channels, int chunksize)
{
    Log(__builtin_return_address(0), "Mix_OpenAudio %d 0x%04x %d %d", frequency, (unsigned)format, channels, chunksize);
    return REAL(int (*)(int, Uint16, int, int), "Mix_OpenAudio")(frequency, format, channels, chunksize);
}

int Mix_AllocateChannels(int count)
{
    Log(__builtin_return_address(0), "Mix_AllocateChannels %d", count);
    return REAL(int (*)(int), "Mix_AllocateChannels")(count);
}

void SDLNet_Quit(void)
{
    Log(__builtin_return_address(0), "SDLNet_Quit");
    REAL(void (*)(void), "SDLNet_Quit")();
}
