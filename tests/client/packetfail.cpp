/*
 * Counts packet-allocation failures down on the main thread only; other threads always reach
 * SDL_net's function, found once through dlsym.
 */
#include "packetfail.h"

#include <dlfcn.h>
#include <pthread.h>

#include <SDL_net.h>

namespace fake {
int failPackets = 0;
}

namespace {
const pthread_t mainThread = pthread_self();
}

extern "C" UDPpacket* SDLNet_AllocPacket(int size)
{
    static auto real = reinterpret_cast<UDPpacket* (*)(int)>(dlsym(RTLD_NEXT, "SDLNet_AllocPacket"));
    if (fake::failPackets > 0 && pthread_equal(pthread_self(), mainThread) != 0) {
        fake::failPackets--;
        return nullptr;
    }
    return real(size);
}
