// The client settings record: the nick, the eight game keys and the two volumes, kept between
// runs in "client.dat". One live record exists for the whole run; Load and SetDefaults reset it.
#ifndef RAVELITH_SETTINGS_H
#define RAVELITH_SETTINGS_H

#include <SDL.h>

#include <cstdio>

class settings {
public:
    settings();

    void SetDefaults();
    // Reads "client.dat" from the current folder, or takes the defaults when there is none.
    void Load();
    // Writes "client.dat" in the current folder; the old file stays whole when that fails.
    void Save();

    char nick[22];
    // Left, right, shoot, selection left, selection right, rotate, new game, chat.
    Uint16 keys[8];
    int soundVolume;
    int musicVolume;
    FILE* file;
};

#endif
