// A scripted UDP peer for the network tests: a non-blocking POSIX socket bound to 127.0.0.1 (or
// another loopback address) on a port the system chooses (or a given one), which sends exact
// bytes and records every datagram it receives.
// Each wait is bounded in real time. Lives for one test.
#ifndef RAVELITH_TEST_PEER_H
#define RAVELITH_TEST_PEER_H

#include <SDL_net.h>

#include <string>
#include <vector>

struct peerdatagram {
    Uint32 at;           // SDL_GetTicks() when it was taken off the socket (the fake clock if on)
    IPaddress from;      // network order, as SDL_net holds addresses
    std::string bytes;   // exactly what arrived
};

class peer {
public:
    // A loopback address and a port in the host's order; port 0 lets the system choose.
    explicit peer(Uint32 loopbackHost = 0x7f000001, Uint16 port = 0);
    ~peer();
    peer(const peer&) = delete;
    peer& operator=(const peer&) = delete;

    // Sends the bytes as one datagram to the address.
    bool Send(const IPaddress& to, const std::string& bytes);

    // Takes every waiting datagram into `received`, first waiting up to waitMs (real time) for
    // one to arrive; returns how many were taken.
    int Receive(int waitMs = 200);

    IPaddress address;  // 127.0.0.1 and this peer's port, network order
    std::vector<peerdatagram> received;

private:
    int fd = -1;
};

// 127.0.0.1 with the local port of an SDL_net socket: where a peer reaches it.
IPaddress LoopbackAddressOf(UDPsocket socket);

// An IPv4 address and port given in the host's order, as an IPaddress in network order.
IPaddress MakeAddress(Uint8 a, Uint8 b, Uint8 c, Uint8 d, Uint16 port);

// Waits up to waitMs (real time) until a datagram is waiting on the SDL_net socket.
bool WaitForDatagram(UDPsocket socket, int waitMs = 200);

// Takes every waiting datagram off the SDL_net socket, unread.
void DrainSocket(UDPsocket socket);

#endif
