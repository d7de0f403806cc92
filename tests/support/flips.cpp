/*
 * Wraps SDL_Flip. On the thread that ran static initialisation it counts the flip, runs onFlip
 * and, with keep on, stores a Snapshot, all before SDL's flip. A null surface is counted but not
 * kept.
 */
#include "support/flips.h"

#include <dlfcn.h>
#include <pthread.h>

#include "support/pictures.h"

namespace fake {

fliprecorder Flips;

void ResetFlips()
{
    Flips = fliprecorder();
}

}

namespace {

const pthread_t flipThread = pthread_self();

}

extern "C" int SDL_Flip(SDL_Surface* surface)
{
    static auto real = reinterpret_cast<int (*)(SDL_Surface*)>(dlsym(RTLD_NEXT, "SDL_Flip"));
    if (pthread_equal(pthread_self(), flipThread) != 0) {
        fake::Flips.count++;
        if (fake::Flips.onFlip)
            fake::Flips.onFlip(surface);
        if (fake::Flips.keep && surface != nullptr)
            fake::Flips.frames.push_back(Snapshot(surface));
    }
    return real(surface);
}
