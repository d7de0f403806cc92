/*
 * SetUp brings up SDL's timer, audio and video, the display through Screen.SetMode, the mixer,
 * eight channels, SDL_net and the UDP socket in NetSocket. A failed ASSERT returns from SetUp and
 * skips the later steps. TearDown closes them in reverse.
 */
#include "support/headless.h"

#include <cstdlib>

#include <SDL.h>

#include "platform/net.h"
#include "platform/screen.h"
#include "platform/sound.h"

void UseDummyDrivers()
{
    // Overwrites any driver already set; processes started later inherit it.
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
}

void headless::SetUp()
{
    UseDummyDrivers();
    ASSERT_EQ(SDL_Init(SDL_INIT_TIMER | SDL_INIT_AUDIO | SDL_INIT_VIDEO), 0) << SDL_GetError();
    SDL_EnableUNICODE(1);
    ASSERT_NE(Screen.SetMode(800, 600, 32, SDL_HWSURFACE | SDL_DOUBLEBUF), nullptr) << SDL_GetError();
    ASSERT_EQ(Mix_OpenAudio(44100, AUDIO_S16MSB, 2, 4096), 0) << SDL_GetError();
    sound::AllocateChannels(8);
    ASSERT_EQ(SDLNet_Init(), 0) << SDLNet_GetError();
    NetSocket = SDLNet_UDP_Open(0);
    ASSERT_NE(NetSocket, nullptr) << SDLNet_GetError();
}

void headless::TearDown()
{
    SDLNet_UDP_Close(NetSocket);
    NetSocket = nullptr;
    SDLNet_Quit();
    Mix_CloseAudio();
    SDL_Quit();
}
