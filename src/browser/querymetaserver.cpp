// Refresh of the server list: ask the metaserver and read its answers for a second and a half.
#include <cstdio>

#include "browser/menu.h"
#include "browser/metaserver.h"
#include "browser/serverentry.h"
#include "platform/net.h"
#include "platform/screen.h"
#include "platform/ticks.h"

namespace {

const int packetSize = 64000;
const Uint32 answerWindow = 1500;

}

void menu::QueryMetaserver(serverentry* head, int* count)
{
    metaserver::EmptyList(head);
    // Without a packet nothing can be received: the window still runs, and the list stays empty.
    UDPpacket* packet = SDLNet_AllocPacket(packetSize);

    ShowStatus("Resolving metaserver...");
    SDL_Flip(Screen.GetSurface());
    IPaddress address;
    if (SDLNet_ResolveHost(&address, metaserver::Host, metaserver::port) != 0) {
        ShowStatus("Couldn't resolve. Are you online?");
        SDL_Flip(Screen.GetSurface());
        StatusTimer = 300;
        if (packet != nullptr)
            SDLNet_FreePacket(packet);
        return;
    }
    net::SendTextTo(NetSocket, &address, "GIVELIST");
    RestoreStatus();
    SDL_Flip(Screen.GetSurface());
    std::fprintf(stderr, "Asking for server list.\n");
    ShowStatus("Contacting metaserver...");
    SDL_Flip(Screen.GetSurface());

    // The window also ends when the tick counter wraps inside it.
    const Uint32 end = SDL_GetTicks() + answerWindow;
    while (!ticks::Reached(SDL_GetTicks(), end)) {
        if (packet == nullptr)
            continue;
        int length = 0;
        char* text = net::ReceiveText(NetSocket, packet, &address, &length);
        if (text != nullptr) {
            metaserver::ReadAnswer(text, length, head, count);
            delete[] text;
        }
    }
    RestoreStatus();
    if (packet != nullptr)
        SDLNet_FreePacket(packet);
}
