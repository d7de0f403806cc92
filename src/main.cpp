/*
 * Starts SDL, opens an 800 by 600 32-bit screen (fullscreen when the command line asks for it),
 * the network, a UDP socket on a port the system picks and eight mixer channels, shows the splash
 * picture and runs the application. SDL_Quit goes on the atexit list first, so the release that
 * application::Run registers later runs before it. If SDL, the video mode or the socket fails, the
 * program exits with status 1.
 */
#include <cstdio>
#include <cstdlib>

#include <SDL.h>

#include "menu/application.h"
#include "platform/commandline.h"
#include "platform/gfx.h"
#include "platform/net.h"
#include "platform/screen.h"
#include "platform/sound.h"

int main(int argc, char* argv[])
{
    if (SDL_Init(SDL_INIT_TIMER | SDL_INIT_AUDIO | SDL_INIT_VIDEO) != 0) {
        std::fprintf(stderr, "Couldn't init SDL: %s\n", SDL_GetError());
        std::exit(1);
    }
    std::atexit(SDL_Quit);
    SDL_EnableUNICODE(1);

    Uint32 videoFlags = SDL_HWSURFACE | SDL_DOUBLEBUF;
    if (commandline::WantsFullscreen(argc, argv))
        videoFlags |= SDL_FULLSCREEN;
    if (Screen.SetMode(800, 600, 32, videoFlags) == nullptr) {
        std::fprintf(stderr, "Couldn't set video mode: %s\n", SDL_GetError());
        std::exit(1);
    }

    net::Init();
    NetSocket = SDLNet_UDP_Open(0);
    if (NetSocket == nullptr) {
        std::fprintf(stderr, "Couldn't open socket. :(\n");
        std::fprintf(stderr, "Exiting.\n");
        std::exit(1);
    }

    sound::Start();
    sound::AllocateChannels(8);
    Screen.SetCaption("Ravelith");

    SDL_Surface* splash = Gfx.Load("data/corvalen.jpg");
    Gfx.Blit(Screen.GetSurface(), splash, 0, 0);
    SDL_Flip(Screen.GetSurface());
    SDL_FreeSurface(splash);

    application::Run();

    sound::Stop();
    net::Quit();
    return 0;
}
