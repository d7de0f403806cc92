/*
 * Counts, in fake::iconifyCalls, the SDL_WM_IconifyWindow calls of the thread that ran static
 * initialisation, and always goes on to SDL's own function.
 */
#include "support/fakewindow.h"

#include <SDL.h>

#include <dlfcn.h>
#include <pthread.h>

namespace fake {

int iconifyCalls = 0;

}

namespace {

const pthread_t mainThread = pthread_self();

}

extern "C" int SDL_WM_IconifyWindow(void)
{
    static auto real = reinterpret_cast<int (*)(void)>(dlsym(RTLD_NEXT, "SDL_WM_IconifyWindow"));
    if (pthread_equal(pthread_self(), mainThread) != 0)
        fake::iconifyCalls++;
    return real();
}
