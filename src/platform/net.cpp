/*
 * Sends and receives NUL-terminated text lines as single UDP datagrams through SDL_net, on the
 * global NetSocket that main opens. Init must come before any socket use, and it ends the program
 * with exit code 0 when SDL_net cannot start. SendTextTo reuses SendText on channel 31, which
 * stays bound only for one send. ReceiveText polls once and copies the text out, cut by
 * TextLength, so the caller's packet buffer can be reused at once.
 */
#include "platform/net.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

UDPsocket NetSocket = nullptr;

namespace net {

namespace {

// The channel that SendTextTo borrows for its single datagram.
const int oneShotChannel = 31;

}

int Init()
{
    if (SDLNet_Init() == -1) {
        std::printf("Couldn't initialize network.\n");
        std::exit(0);
    }
    std::printf("Network initialized.\n");
    return 1;
}

int Quit()
{
    SDLNet_Quit();
    return 1;
}

int SendText(UDPsocket socket, int channel, const char* text)
{
    // The packet lives on the stack and points at the caller's text instead of owning a buffer.
    // The memset leaves every other field zero.
    UDPpacket packet;
    std::memset(&packet, 0, sizeof packet);
    packet.channel = channel;
    // SDL_net only reads the payload; the caller's text is sent as it stands.
    packet.data = reinterpret_cast<Uint8*>(const_cast<char*>(text));
    // The length counts the NUL, so "hi" goes out as 3 bytes and a receiver can cut at it.
    packet.len = static_cast<int>(std::strlen(text)) + 1;
    packet.maxlen = packet.len;
    return SDLNet_UDP_Send(socket, channel, &packet) > 0 ? 1 : 0;
}

int SendTextTo(UDPsocket socket, const IPaddress* address, const char* text)
{
    // A local copy is made because SDLNet_UDP_Bind takes a non-const address.
    const IPaddress copy = *address;
    SDLNet_UDP_Bind(socket, oneShotChannel, &copy);
    const int sent = SendText(socket, oneShotChannel, text);
    SDLNet_UDP_Unbind(socket, oneShotChannel);
    return sent;
}

void SplitAddress(Uint32 host, Uint8* a, Uint8* b, Uint8* c, Uint8* d)
{
    // Network order is the order in memory, whatever the host's own order is.
    Uint8 bytes[4];
    std::memcpy(bytes, &host, 4);
    *a = bytes[0];
    *b = bytes[1];
    *c = bytes[2];
    *d = bytes[3];
}

Uint16 NetToHost16(Uint16 value)
{
    Uint8 bytes[2];
    std::memcpy(bytes, &value, 2);
    // Byte 0 is the high byte in network order. A port stored as the bytes 0x1F 0x90 gives 0x1F90,
    // which is 8080, on any host.
    return static_cast<Uint16>(bytes[0] << 8 | bytes[1]);
}

int TextLength(const char* bytes, int length)
{
    if (bytes == nullptr || length <= 0)
        return 0;
    // For the bytes "ab\0c" with length 4, the NUL at offset 2 gives 2. For "abcd" with no NUL,
    // the result is 4.
    const void* nul = std::memchr(bytes, 0, static_cast<size_t>(length));
    return nul != nullptr ? static_cast<int>(static_cast<const char*>(nul) - bytes) : length;
}

char* ReceiveText(UDPsocket socket, UDPpacket* packet, const IPaddress* peer, int* length)
{
    if (socket == nullptr || packet == nullptr)
        return nullptr;
    if (SDLNet_UDP_Recv(socket, packet) != 1)
        return nullptr;
    if (peer != nullptr && (packet->address.host != peer->host || packet->address.port != peer->port))
        return nullptr;
    // The received length is clamped to maxlen, so TextLength and the copy stay within the buffer
    // the receiver allocated.
    const int received = packet->len > packet->maxlen ? packet->maxlen : packet->len;
    const int textLength = TextLength(reinterpret_cast<const char*>(packet->data), received);
    // A datagram holding only a NUL gives a one-byte array with an empty string, and a stored
    // length of 0.
    char* text = new char[textLength + 1];
    std::memcpy(text, packet->data, static_cast<size_t>(textLength));
    text[textLength] = '\0';
    if (length != nullptr)
        *length = textLength;
    return text;
}

}
