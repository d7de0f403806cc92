/* Preloaded into the game by the frame benchmark: when the game itself flips its second frame,
   the first after the splash picture and so the main menu's first, this notes the time on the
   system's monotonic clock in the file that RAVELITH_BENCH_FRAME names and ends the game at once.
   The variable belongs to the benchmark, not to the program. */
#define _GNU_SOURCE
#include <dlfcn.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <time.h>
#include <unistd.h>

#include <SDL.h>

/* True for a call made by the program itself: SDL_SetVideoMode flips the new surface too. */
static int FromProgram(void* caller)
{
    Dl_info info;
    if (dladdr(caller, &info) == 0 || info.dli_fname == NULL)
        return 0;
    return strstr(info.dli_fname, ".so") == NULL;
}

int SDL_Flip(SDL_Surface* screen)
{
    static int (*real)(SDL_Surface*) = NULL;
    static int flips = 0;
    if (real == NULL)
        real = (int (*)(SDL_Surface*))dlsym(RTLD_NEXT, "SDL_Flip");
    const int result = real(screen);
    if (FromProgram(__builtin_return_address(0)) && ++flips == 2) {
        struct timespec now;
        clock_gettime(CLOCK_MONOTONIC, &now);
        const char* path = getenv("RAVELITH_BENCH_FRAME");
        FILE* out = path != NULL ? fopen(path, "w") : NULL;
        if (out != NULL) {
            fprintf(out, "%lld %ld\n", (long long)now.tv_sec, now.tv_nsec);
            fclose(out);
        }
        _exit(0);
    }
    return result;
}
