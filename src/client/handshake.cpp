#include "client/handshake.h"

#include <cstdio>
#include <cstring>
#include <string>

#include <SDL.h>

#include "client/lines.h"
#include "platform/net.h"
#include "platform/settings.h"
#include "platform/ticks.h"
#include "platform/util.h"

namespace handshake {

namespace {

const char noAnswer[] = "No answer from server.";

}

int Answer(const char* bytes, int length, char** error)
{
    const std::string line = lines::Text(bytes, length);
    if (util::FieldEquals(line.c_str(), 0, "CONNECTIONACCEPTED"))
        return 1;
    if (util::FieldEquals(line.c_str(), 0, "CONNECTIONDENIED")) {
        *error = util::GetRest(line.c_str(), ' ', 1);
        return 0;
    }
    return -1;
}

int Connect(IPaddress address, const char* keyword, const char* nick, IPaddress* server, char** error)
{
    // Room for the keyword, a nick of the 21 characters "client.dat" can hold, and the NUL.
    char request[32];
    std::snprintf(request, sizeof request, "%s %.*s", keyword, settings::nickBytes, nick);

    SDLNet_UDP_Unbind(NetSocket, net::serverChannel);
    SDLNet_UDP_Bind(NetSocket, net::serverChannel, &address);
    *server = address;
    std::fprintf(stderr, "Bound address!\n");

    net::SendText(NetSocket, net::serverChannel, request);
    std::fprintf(stderr, "Trying to connect...\n");
    const Uint32 start = SDL_GetTicks();
    // Without a packet nothing can be received, and the wait simply runs out.
    UDPpacket* packet = SDLNet_AllocPacket(net::packetSize);

    int answer = -1;
    for (;;) {
        // The deadline is noted before the poll, so an answer already waiting is still taken.
        const bool late = ticks::Since(SDL_GetTicks(), start) >= static_cast<Sint32>(answerTime);
        int length = 0;
        char* text = net::ReceiveText(NetSocket, packet, server, &length);
        if (text != nullptr) {
            answer = Answer(text, length, error);
            delete[] text;
            if (answer != -1)
                break;
        }
        if (late)
            break;
    }
    if (packet != nullptr)
        SDLNet_FreePacket(packet);

    if (answer == 1) {
        std::fprintf(stderr, "Got in!\n");
        return 1;
    }
    if (answer == -1) {
        *error = util::Copy(noAnswer);
        std::printf("Err: %s\n", noAnswer);
    }
    SDLNet_UDP_Unbind(NetSocket, net::serverChannel);
    return 0;
}

}
