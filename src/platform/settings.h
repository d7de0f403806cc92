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
    // Writes "client.dat" in the current folder through a temporary file, so the old one stays
    // whole when that fails; the new file keeps the old one's permission bits. A "client.dat"
    // that can't be opened for writing is left as it is. Where the temporary file can't be made
    // (a read-only folder), "client.dat" is written in place, and a write that fails there leaves
    // it cut short.
    void Save();

    // Which game key each place of `keys` binds.
    enum binding {
        leftKey,
        rightKey,
        shootKey,
        selectLeftKey,
        selectRightKey,
        rotateKey,
        newGameKey,
        chatKey,
        bindingCount
    };

    // The nick's bytes in "client.dat"; the array has one more, so a nick of all 21 still ends.
    static const int nickBytes = 21;
    char nick[nickBytes + 1];
    Uint16 keys[bindingCount];
    int soundVolume;
    int musicVolume;
    FILE* file;
};

#endif
