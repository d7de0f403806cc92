// A recorder of the SDL_mixer calls that play, halt, fade and set volumes, linked into every
// test program in place of SDL_mixer's own. Off, it only passes through. On, it records each
// call of the main thread; with `passThrough` it still calls SDL_mixer (the default), without
// it the channel and music calls are simulated instead: nothing is heard, nothing waits, and
// a fade-out ends at once. Mix_Volume always passes through. SDL's own threads are never
// recorded. Switch it off in the test's teardown with ResetMixer().
#ifndef RAVELITH_TEST_FAKEMIXER_H
#define RAVELITH_TEST_FAKEMIXER_H

#include <string>
#include <vector>

namespace fake {

struct mixercall {
    std::string function;            // "Mix_PlayChannelTimed", "Mix_FadeInMusic", ...
    const void* object = nullptr;    // the chunk or music passed, else null
    int a = 0, b = 0, c = 0;         // the integer arguments in order; unused ones 0
    int result = 0;
};

// Recorded as: Mix_PlayChannelTimed (channel, loops, ticks), Mix_HaltChannel (channel),
// Mix_Volume (channel, volume), Mix_PlayMusic (loops), Mix_FadeInMusic (loops, ms),
// Mix_FadeOutMusic (ms), Mix_PlayingMusic (), Mix_HaltMusic (), Mix_VolumeMusic (volume).
struct mixer {
    bool on = false;
    bool passThrough = true;
    std::vector<mixercall> calls;

    // The simulated music, used when not passing through: what Mix_PlayingMusic reports, and
    // the volume Mix_VolumeMusic keeps. Mix_PlayChannelTimed gives its channel, or 0 for -1.
    int musicPlaying = 0;
    int musicVolume = 128;
    // Simulated Mix_FadeOutMusic calls that find a fade-out still running: each gives 0 and
    // leaves the music playing.
    int fadeRefusals = 0;

    // The recorded calls of one function, in order.
    std::vector<mixercall> Calls(const char* function) const;
    int Count(const char* function) const;
};
extern mixer Mixer;

void ResetMixer();

}

#endif
