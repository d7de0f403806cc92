/*
 * Replaces SDL_mixer's play, halt, fade and volume calls with wrappers that find the real function
 * through dlsym(RTLD_NEXT). Each wrapper asks Simulated() whether to compute its result from the
 * music state in fake::Mixer or to call SDL_mixer, then hands the result to Record. Record appends
 * a mixercall only while the recorder is on and the caller is the thread that ran static
 * initialisation. Calls and Count filter that list by function name, and ResetMixer puts every
 * field back to its default.
 */
#include "support/fakemixer.h"

#include <SDL_mixer.h>

#include <dlfcn.h>
#include <pthread.h>

namespace fake {

mixer Mixer;

void ResetMixer()
{
    // Assigning a fresh mixer clears the recorded calls, the simulated music state and the refusal
    // count, and switches recording off and pass-through on.
    Mixer = mixer();
}

std::vector<mixercall> mixer::Calls(const char* function) const
{
    std::vector<mixercall> found;
    for (const mixercall& call : calls) {
        // A std::string compared with a const char* compares contents, so any string with the same
        // name matches, not just the same literal.
        if (call.function == function)
            found.push_back(call);
    }
    return found;
}

int mixer::Count(const char* function) const
{
    return static_cast<int>(Calls(function).size());
}

}

namespace {

// Taken during static initialisation, so calls from any other thread, such as SDL_mixer's audio
// thread, are neither recorded nor simulated.
const pthread_t mainThread = pthread_self();

bool Recording()
{
    return fake::Mixer.on && pthread_equal(pthread_self(), mainThread) != 0;
}

bool Simulated()
{
    // Simulation needs recording on: with the recorder off, every call reaches SDL_mixer whatever
    // passThrough holds.
    return Recording() && !fake::Mixer.passThrough;
}

template <typename F>
F Real(const char* name)
{
    return reinterpret_cast<F>(dlsym(RTLD_NEXT, name));
}

// Hands result back unchanged, so a wrapper can end with return Record(...). With recording off it
// stores nothing.
int Record(const char* function, const void* object, int a, int b, int c, int result)
{
    if (Recording()) {
        fake::mixercall call;
        call.function = function;
        call.object = object;
        call.a = a;
        call.b = b;
        call.c = c;
        call.result = result;
        fake::Mixer.calls.push_back(call);
    }
    return result;
}

// What a simulated start of music does: plays anything but null, as SDL_mixer does.
int StartMusic(Mix_Music* music)
{
    if (music == nullptr) {
        SDL_SetError("music parameter was NULL");
        return -1;
    }
    // Loops and fade time are ignored, so a looped start and a faded-in start look the same to
    // Mix_PlayingMusic.
    fake::Mixer.musicPlaying = 1;
    return 0;
}

}

extern "C" {

int Mix_PlayChannelTimed(int channel, Mix_Chunk* chunk, int loops, int ticks)
{
    // The static local looks the real function up once, on the first call, even when it then goes
    // unused.
    static auto real = Real<int (*)(int, Mix_Chunk*, int, int)>("Mix_PlayChannelTimed");
    // Simulated, channel 3 gives 3 and -1 (any channel) gives 0. So does any other negative
    // channel; the chunk is not looked at.
    const int result = Simulated() ? (channel >= 0 ? channel : 0) : real(channel, chunk, loops, ticks);
    return Record("Mix_PlayChannelTimed", chunk, channel, loops, ticks, result);
}

int Mix_HaltChannel(int channel)
{
    static auto real = Real<int (*)(int)>("Mix_HaltChannel");
    const int result = Simulated() ? 0 : real(channel);
    return Record("Mix_HaltChannel", nullptr, channel, 0, 0, result);
}

int Mix_Volume(int channel, int volume)
{
    static auto real = Real<int (*)(int, int)>("Mix_Volume");
    if (!Recording())
        return real(channel, volume);
    // Recorded before the real call, so that any call SDL_mixer makes on the way comes after it
    // (Mix_Volume(-1, v) is one recorded call with this SDL_mixer).
    const size_t at = fake::Mixer.calls.size();
    // Stores a placeholder result 0 and remembers its index rather than a reference, since calls
    // appended during the real call may reallocate the vector.
    Record("Mix_Volume", nullptr, channel, volume, 0, 0);
    const int result = real(channel, volume);
    // Fills in the real result on the entry recorded above; the recorder being on guarantees that
    // entry exists.
    fake::Mixer.calls[at].result = result;
    return result;
}

int Mix_PlayMusic(Mix_Music* music, int loops)
{
    static auto real = Real<int (*)(Mix_Music*, int)>("Mix_PlayMusic");
    int result;
    if (Simulated()) {
        result = StartMusic(music);
    } else {
        result = real(music, loops);
    }
    return Record("Mix_PlayMusic", music, loops, 0, 0, result);
}

int Mix_FadeInMusic(Mix_Music* music, int loops, int ms)
{
    static auto real = Real<int (*)(Mix_Music*, int, int)>("Mix_FadeInMusic");
    int result;
    if (Simulated()) {
        result = StartMusic(music);
    } else {
        result = real(music, loops, ms);
    }
    return Record("Mix_FadeInMusic", music, loops, ms, 0, result);
}

int Mix_FadeOutMusic(int ms)
{
    static auto real = Real<int (*)(int)>("Mix_FadeOutMusic");
    int result;
    // Each refusal uses up one count and leaves musicPlaying alone. With fadeRefusals 2 and music
    // playing, the first two fades give 0 and the third gives 1 and stops it.
    if (Simulated() && fake::Mixer.fadeRefusals > 0) {
        fake::Mixer.fadeRefusals--;
        result = 0;
    } else if (Simulated()) {
        // Gives 1 if music was playing, else 0, and stops it at once: no fade time passes.
        result = fake::Mixer.musicPlaying;
        fake::Mixer.musicPlaying = 0;
    } else {
        result = real(ms);
    }
    return Record("Mix_FadeOutMusic", nullptr, ms, 0, 0, result);
}

int Mix_PlayingMusic(void)
{
    static auto real = Real<int (*)(void)>("Mix_PlayingMusic");
    const int result = Simulated() ? fake::Mixer.musicPlaying : real();
    return Record("Mix_PlayingMusic", nullptr, 0, 0, 0, result);
}

int Mix_HaltMusic(void)
{
    static auto real = Real<int (*)(void)>("Mix_HaltMusic");
    int result;
    if (Simulated()) {
        fake::Mixer.musicPlaying = 0;
        result = 0;
    } else {
        result = real();
    }
    return Record("Mix_HaltMusic", nullptr, 0, 0, 0, result);
}

int Mix_VolumeMusic(int volume)
{
    static auto real = Real<int (*)(int)>("Mix_VolumeMusic");
    int result;
    if (Simulated()) {
        // Gives the volume before the change, and a negative volume only asks. Values above
        // MIX_MAX_VOLUME are clamped: 200 stores 128.
        result = fake::Mixer.musicVolume;
        if (volume >= 0)
            fake::Mixer.musicVolume = volume > MIX_MAX_VOLUME ? MIX_MAX_VOLUME : volume;
    } else {
        result = real(volume);
    }
    return Record("Mix_VolumeMusic", nullptr, volume, 0, 0, result);
}

}
