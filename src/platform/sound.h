// Audio device, samples, channel volumes and music, over SDL_mixer.
// Samples and music belong to whoever loaded them and are freed while audio is still open.
#ifndef RAVELITH_SOUND_H
#define RAVELITH_SOUND_H

#include <SDL_mixer.h>

namespace sound {

// Mixing channels last allocated; 8 once the program is up.
extern int channelCount;

int Start();
int Stop();
int AllocateChannels(int count);

// A sample that cannot be loaded ends the program.
Mix_Chunk* LoadSample(const char* fileName);
void FreeSample(Mix_Chunk* sample);
int SetChannelVolume(int channel, int volume);
// Every allocated channel; nothing before the channels are allocated.
void SetVolume(int volume);
// Channel -1 takes the first free one; loops 0 plays once, -1 for ever. The channel used, or -1.
int PlaySample(int channel, Mix_Chunk* sample, int loops);

// Music that cannot be loaded ends the program.
Mix_Music* LoadMusic(const char* fileName);
void FreeMusic(Mix_Music* music);
// 1 when the music started, 0 when it could not (the program goes on without it).
int PlayMusic(Mix_Music* music, int loops);
int SetMusicVolume(int volume);
int HaltMusic();
// The switch between the menu music and the match music: fades whatever music plays out and
// the given music in, looping for ever, over 300 ms each. A fade-out that cannot begin while
// music still plays is tried again every 100 ms; SDL_mixer brings the new music in only after
// the old one has faded out.
void FadeTo(Mix_Music* music);

}

#endif
