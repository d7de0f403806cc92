// UDP text datagrams on the program's only socket, NetSocket: start and stop of SDL_net.
#ifndef RAVELITH_NET_H
#define RAVELITH_NET_H

#include <SDL_net.h>

// Opened once by main, never closed; channel 0 is the game server, channel 31 a one-shot peer.
extern UDPsocket NetSocket;

namespace net {
int Init();
int Quit();
}

#endif
