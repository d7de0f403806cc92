// Makes SDLNet_AllocPacket fail for the client tests: while `failPackets` is above 0, each call
// on the main thread gives null and counts it down; otherwise SDL_net's own function runs.
#ifndef RAVELITH_TEST_PACKETFAIL_H
#define RAVELITH_TEST_PACKETFAIL_H

namespace fake {
extern int failPackets;
}

#endif
