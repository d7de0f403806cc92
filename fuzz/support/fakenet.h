// The program's socket without a network, for the targets that run a whole receive: once
// switched on, SDLNet_UDP_Recv hands out the datagrams queued here one per call (0 when none
// waits), each copied into the caller's packet up to its room, with the packet's bytes past the
// received length poisoned for AddressSanitizer until the next receive or the packet's release,
// so that reading them is a finding; SDLNet_UDP_Send sends nothing and reports one datagram sent. Off, both pass through.
#ifndef RAVELITH_FUZZ_FAKENET_H
#define RAVELITH_FUZZ_FAKENET_H

#include <SDL_net.h>

namespace fakenet {

void SwitchOn();

// Queues one datagram of `length` bytes from the address.
void Serve(const char* bytes, int length, const IPaddress& from);

// Drops what is still queued.
void Clear();

}

#endif
