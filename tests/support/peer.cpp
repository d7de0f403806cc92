/*
 * A loopback UDP peer on POSIX sockets, plus helpers for SDL_net sockets. The constructor binds
 * and reads back the chosen port into address. Receive waits once, then reads until the
 * non-blocking socket is empty, stamping each datagram with SDL_GetTicks.
 */
#include "support/peer.h"

#include <arpa/inet.h>
#include <cstring>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <SDL.h>

peer::peer(Uint32 loopbackHost, Uint16 port)
{
    std::memset(&address, 0, sizeof address);
    fd = socket(AF_INET, SOCK_DGRAM, 0);
    // On a failed socket or bind, address stays all zero.
    if (fd < 0)
        return;
    sockaddr_in local{};
    local.sin_family = AF_INET;
    local.sin_addr.s_addr = htonl(loopbackHost);
    local.sin_port = htons(port);
    if (bind(fd, reinterpret_cast<sockaddr*>(&local), sizeof local) != 0)
        return;
    socklen_t size = sizeof local;
    // With port 0 the system picks one; getsockname reads it back so address holds the real port.
    getsockname(fd, reinterpret_cast<sockaddr*>(&local), &size);
    // Non-blocking, so Receive's read loop ends with an error once nothing is queued.
    fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) | O_NONBLOCK);
    address.host = local.sin_addr.s_addr;
    address.port = local.sin_port;
}

peer::~peer()
{
    if (fd >= 0)
        close(fd);
}

bool peer::Send(const IPaddress& to, const std::string& bytes)
{
    sockaddr_in target{};
    target.sin_family = AF_INET;
    target.sin_addr.s_addr = to.host;
    target.sin_port = to.port;
    return sendto(fd, bytes.data(), bytes.size(), 0, reinterpret_cast<sockaddr*>(&target),
                  sizeof target) == static_cast<ssize_t>(bytes.size());
}

int peer::Receive(int waitMs)
{
    pollfd p{fd, POLLIN, 0};
    // The poll result is ignored: after the wait, whatever is queued is taken, possibly nothing.
    poll(&p, 1, waitMs);
    int taken = 0;
    for (;;) {
        char buffer[65536];
        sockaddr_in from{};
        socklen_t size = sizeof from;
        const ssize_t n = recvfrom(fd, buffer, sizeof buffer, 0, reinterpret_cast<sockaddr*>(&from), &size);
        if (n < 0)
            break;
        peerdatagram d;
        d.at = SDL_GetTicks();
        d.from.host = from.sin_addr.s_addr;
        d.from.port = from.sin_port;
        d.bytes.assign(buffer, static_cast<size_t>(n));
        received.push_back(d);
        ++taken;
    }
    return taken;
}

IPaddress LoopbackAddressOf(UDPsocket socket)
{
    // Channel -1 gives the socket's own address; only its port is kept, and on null the port stays
    // 0.
    IPaddress a = MakeAddress(127, 0, 0, 1, 0);
    const IPaddress* local = SDLNet_UDP_GetPeerAddress(socket, -1);
    if (local != nullptr)
        a.port = local->port;
    return a;
}

IPaddress MakeAddress(Uint8 a, Uint8 b, Uint8 c, Uint8 d, Uint16 port)
{
    IPaddress address;
    const Uint8 host[4] = {a, b, c, d};
    std::memcpy(&address.host, host, 4);
    // High byte first, network order: port 0x1234 stores 0x12 then 0x34.
    const Uint8 portBytes[2] = {static_cast<Uint8>(port >> 8), static_cast<Uint8>(port & 0xff)};
    std::memcpy(&address.port, portBytes, 2);
    return address;
}

bool WaitForDatagram(UDPsocket socket, int waitMs)
{
    SDLNet_SocketSet set = SDLNet_AllocSocketSet(1);
    SDLNet_UDP_AddSocket(set, socket);
    const int ready = SDLNet_CheckSockets(set, static_cast<Uint32>(waitMs));
    SDLNet_FreeSocketSet(set);
    return ready > 0;
}

void DrainSocket(UDPsocket socket)
{
    UDPpacket* packet = SDLNet_AllocPacket(65536);
    while (SDLNet_UDP_Recv(socket, packet) == 1) {
    }
    SDLNet_FreePacket(packet);
}
