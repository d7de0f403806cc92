// The volumes that the mute buttons of the options screen took away, kept for the whole run
// (never saved) so that a second click gives them back.
#ifndef RAVELITH_OPTIONS_H
#define RAVELITH_OPTIONS_H

extern int SavedMusicVolume;
extern int SavedSoundVolume;

#endif
