#include "platform/net.h"

#include <cstdio>
#include <cstdlib>

UDPsocket NetSocket = nullptr;

namespace net {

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

}
