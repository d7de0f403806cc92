#include "platform/sound.h"

#include <cstdio>
#include <cstdlib>

namespace sound {

int channelCount = 0;

int Start()
{
    if (Mix_OpenAudio(44100, AUDIO_S16MSB, 2, 4096) == -1) {
        std::fprintf(stderr, "Mix_OpenAudio: %s\n", SDL_GetError());
        std::exit(2);
    }
    std::fprintf(stderr, "Started sound system.\n");
    return 1;
}

int Stop()
{
    Mix_CloseAudio();
    std::fprintf(stderr, "Stopped sound system.\n");
    return 1;
}

int AllocateChannels(int count)
{
    const int result = Mix_AllocateChannels(count);
    channelCount = count;
    return result;
}

}
