/*
 * Wraps SDL_mixer for the audio device, sound samples and music. Start opens the device at 44100
 * Hz, 16-bit big-endian stereo, with 4096-sample buffers, and it ends the program with exit code 2
 * on failure. The loaders end it with code 1. AllocateChannels records the count so that SetVolume
 * can walk the channels. FadeTo can block the caller while earlier music fades out.
 */
#include "platform/sound.h"

#include <cstdio>
#include <cstdlib>

#include <SDL.h>

namespace sound {

int channelCount = 0;

namespace {

const int fadeTime = 300;

}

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
    // The requested count is stored even when SDL_mixer allocates a different number. SetVolume
    // walks channels by this stored count.
    channelCount = count;
    return result;
}

Mix_Chunk* LoadSample(const char* fileName)
{
    // Mix_LoadWAV_RW closes the stream itself.
    Mix_Chunk* sample = Mix_LoadWAV_RW(SDL_RWFromFile(fileName, "rb"), 1);
    // A missing file makes SDL_RWFromFile give null, which Mix_LoadWAV_RW reports as a null
    // sample, so that case also ends here.
    if (sample == nullptr) {
        std::printf("Mix_LoadWAV: %s\n", SDL_GetError());
        std::exit(1);
    }
    std::fprintf(stderr, "Sample \"%s\" loaded.\n", fileName);
    return sample;
}

void FreeSample(Mix_Chunk* sample)
{
    Mix_FreeChunk(sample);
}

int SetChannelVolume(int channel, int volume)
{
    return Mix_Volume(channel, volume);
}

void SetVolume(int volume)
{
    for (int channel = 0; channel < channelCount; channel++)
        SetChannelVolume(channel, volume);
}

int PlaySample(int channel, Mix_Chunk* sample, int loops)
{
    // The last argument, -1, sets no time limit, so the sample plays all its loops.
    return Mix_PlayChannelTimed(channel, sample, loops, -1);
}

Mix_Music* LoadMusic(const char* fileName)
{
    Mix_Music* music = Mix_LoadMUS(fileName);
    if (music == nullptr) {
        std::fprintf(stderr, "Mix_LoadMUS(\"%s\"): %s\n", fileName, SDL_GetError());
        std::exit(1);
    }
    return music;
}

void FreeMusic(Mix_Music* music)
{
    Mix_FreeMusic(music);
}

int PlayMusic(Mix_Music* music, int loops)
{
    if (Mix_PlayMusic(music, loops) == -1) {
        std::fprintf(stderr, "Mix_PlayMusic: %s\n", SDL_GetError());
        return 0;
    }
    return 1;
}

int SetMusicVolume(int volume)
{
    return Mix_VolumeMusic(volume);
}

int HaltMusic()
{
    return Mix_HaltMusic();
}

void FadeTo(Mix_Music* music)
{
    // Mix_FadeOutMusic gives 0 when it cannot start a fade, as when a fade is already running. The
    // loop then waits until that music stops playing. With no music playing, the loop ends at
    // once.
    while (Mix_FadeOutMusic(fadeTime) == 0 && Mix_PlayingMusic() != 0)
        SDL_Delay(100);
    // Loops -1 repeats the new music for ever.
    Mix_FadeInMusic(music, -1, fadeTime);
}

}
