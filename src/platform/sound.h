// Audio device, samples, channel volumes and music, over SDL_mixer.
#ifndef RAVELITH_SOUND_H
#define RAVELITH_SOUND_H

#include <SDL_mixer.h>

namespace sound {

// Mixing channels last allocated; 8 once the program is up.
extern int channelCount;

int Start();
int Stop();
int AllocateChannels(int count);

}

#endif
