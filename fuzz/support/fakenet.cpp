/*
 * Stands in for SDL_net's receive, send and packet release by defining them under the same names;
 * each finds the library's own version through dlsym(RTLD_NEXT) on its first call. Serve and Clear
 * work a first-in, first-out queue that the receive drains. The receive and the release share the
 * record of the poisoned packet, so a packet is unpoisoned before the library frees it. Nothing
 * switches the fake off again.
 */
#include "support/fakenet.h"

#include <dlfcn.h>

#include <algorithm>
#include <cstring>
#include <deque>
#include <string>

#include <sanitizer/asan_interface.h>

namespace {

struct datagram {
    std::string bytes;
    IPaddress from;
};

bool on = false;
std::deque<datagram> waiting;
// The bytes of the last packet past its received length, poisoned until the next receive or
// until that packet is released.
UDPpacket* poisonedPacket = nullptr;
Uint8* poisoned = nullptr;
size_t poisonedBytes = 0;

// Runs before every fake receive, so at most one region is poisoned at a time.
void Unpoison()
{
    if (poisoned != nullptr)
        ASAN_UNPOISON_MEMORY_REGION(poisoned, poisonedBytes);
    poisonedPacket = nullptr;
    poisoned = nullptr;
    poisonedBytes = 0;
}

template <typename F>
F Real(const char* name)
{
    return reinterpret_cast<F>(dlsym(RTLD_NEXT, name));
}

}

namespace fakenet {

void SwitchOn()
{
    on = true;
}

void Serve(const char* bytes, int length, const IPaddress& from)
{
    waiting.push_back(datagram{std::string(bytes, static_cast<size_t>(length)), from});
}

void Clear()
{
    waiting.clear();
}

}

extern "C" {

int SDLNet_UDP_Recv(UDPsocket socket, UDPpacket* packet)
{
    static auto real = Real<int (*)(UDPsocket, UDPpacket*)>("SDLNet_UDP_Recv");
    if (!on)
        return real(socket, packet);
    Unpoison();
    if (waiting.empty())
        return 0;
    // Copied before the pop, which destroys the queued element.
    const datagram d = waiting.front();
    waiting.pop_front();
    // A negative maxlen counts as no room, and a longer datagram is cut: 700 bytes into a 640-byte
    // packet give len 640 and nothing poisoned.
    const size_t room = static_cast<size_t>(std::max(packet->maxlen, 0));
    const size_t length = std::min(d.bytes.size(), room);
    std::memcpy(packet->data, d.bytes.data(), length);
    packet->len = static_cast<int>(length);
    packet->address = d.from;
    packet->channel = -1;
    poisonedPacket = packet;
    poisoned = packet->data + length;
    poisonedBytes = room - length;
    ASAN_POISON_MEMORY_REGION(poisoned, poisonedBytes);
    return 1;
}

void SDLNet_FreePacket(UDPpacket* packet)
{
    static auto real = Real<void (*)(UDPpacket*)>("SDLNet_FreePacket");
    if (packet != nullptr && packet == poisonedPacket)
        Unpoison();
    real(packet);
}

int SDLNet_UDP_Send(UDPsocket socket, int channel, UDPpacket* packet)
{
    static auto real = Real<int (*)(UDPsocket, int, UDPpacket*)>("SDLNet_UDP_Send");
    if (!on)
        return real(socket, channel, packet);
    return 1;
}

}
