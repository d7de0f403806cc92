// The eight samples and the music of the match screen. Loaded once at start-up by the menu and
// played by the match and spectator clients; released once at the end of the program, while
// audio is still open (a released member is null, so a second release finds nothing).
#ifndef RAVELITH_GAMESOUNDS_H
#define RAVELITH_GAMESOUNDS_H

#include <SDL_mixer.h>

class gamesounds {
public:
    gamesounds();
    ~gamesounds();

    // Loads the music, then the samples 0, 1, 2, 3, 4, 6, 7 and 5; a file that cannot be
    // loaded ends the program.
    void Initialize();
    // Frees the music, then the samples in the order of loading, skipping null members and
    // leaving each one null.
    void Release();

    Mix_Chunk* browseClick;
    Mix_Chunk* rotate;
    Mix_Chunk* launch;
    Mix_Chunk* select;
    Mix_Chunk* fossil;
    Mix_Chunk* notAlone;
    Mix_Chunk* win;
    Mix_Chunk* lose;
    Mix_Music* music;
};

extern gamesounds GameSounds;

#endif
