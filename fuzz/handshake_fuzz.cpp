// The answers to a join: the input's datagrams wait in the socket, and both game::Connect and
// follower::Connect run on them as they do against a server, reading datagrams until the first
// that accepts or refuses, or until the wait runs out. Nothing leaves the process: the socket's
// sends and receives are the target's. After each Connect: an acceptance keeps channel 0 bound
// to the server and gives no reason; a refusal or silence leaves channel 0 empty and any reason
// a text of its own. Each datagram is also read alone, as the wait reads it: only a refusal
// gives a reason, and it is the rest of its line after the first space.
#include <cstring>
#include <string>

#include "client/follower.h"
#include "client/game.h"
#include "client/handshake.h"
#include "client/lines.h"
#include "platform/net.h"
#include "platform/settings.h"
#include "support/fakenet.h"
#include "support/fakesdl.h"
#include "support/fuzzing.h"

namespace {

settings options;
IPaddress server;

void CheckAnswers(const uint8_t* data, size_t size)
{
    fuzzing::ForEachDatagram(data, size, net::packetSize, [](const char* datagram, int length) {
        char* reason = nullptr;
        const int answer = handshake::Answer(datagram, length, &reason);
        fuzzing::Check(answer >= -1 && answer <= 1, "an answer accepts, refuses or is none");
        fuzzing::Check(answer == 0 || reason == nullptr, "only a refusal gives a reason");
        if (reason != nullptr) {
            const std::string text(datagram, strnlen(datagram, static_cast<size_t>(length)));
            const size_t space = text.find(' ');
            fuzzing::Check(space != std::string::npos && text.compare(space + 1, std::string::npos, reason) == 0 &&
                               reason[0] != '\0',
                           "a reason is the rest of its line after the first space");
        }
        delete[] reason;
        return true;
    });
}

template <typename record>
void Join(record& r, const uint8_t* data, size_t size)
{
    fakenet::Clear();
    fuzzing::ForEachDatagram(data, size, net::packetSize, [](const char* datagram, int length) {
        fakenet::Serve(datagram, length, server);
        return true;
    });
    char* reason = nullptr;
    const int result = r.Connect(server, &reason);
    fuzzing::Check(result == 0 || result == 1, "a join is accepted or not");
    fuzzing::Check(r.server.host == server.host && r.server.port == server.port, "the record keeps the server");
    const IPaddress* bound = SDLNet_UDP_GetPeerAddress(NetSocket, 0);
    if (result == 1) {
        fuzzing::Check(reason == nullptr, "an acceptance gives no reason");
        fuzzing::Check(bound != nullptr && bound->host == server.host && bound->port == server.port,
                       "an acceptance keeps channel 0 bound to the server");
    } else {
        fuzzing::Check(bound == nullptr, "a refusal or silence leaves channel 0 empty");
        fuzzing::Check(reason == nullptr || std::strlen(reason) > 0, "a reason is not empty");
    }
    delete[] reason;
}

}

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    if (SDLNet_Init() != 0 || (NetSocket = SDLNet_UDP_Open(0)) == nullptr)
        std::abort();
    fakenet::SwitchOn();
    // The wait asks the clock between polls: 100 polls to its 5000 ms.
    fake::Clock.on = true;
    fake::Clock.autoStep = 50;
    options.SetDefaults();
    Game.settings = &options;
    Follower.settings = &options;
    server.host = SDL_SwapBE32(0x7f000001);
    server.port = SDL_SwapBE16(8550);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    CheckAnswers(data, size);
    Join(Game, data, size);
    Join(Follower, data, size);
    fakenet::Clear();
    return 0;
}
