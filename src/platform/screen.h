// The display surface and the video flags it was made with: sets the mode, switches between
// window and full screen keeping the picture, sets the caption and iconifies. Lives for the run.
#ifndef RAVELITH_SCREEN_H
#define RAVELITH_SCREEN_H

#include <SDL.h>

class screen {
public:
    screen();

    // Flags 0 mean "the current flags with full screen switched".
    SDL_Surface* SetMode(int width, int height, int bitsPerPixel, Uint32 newFlags);
    SDL_Surface* GetSurface();
    void ToggleFullscreen();
    SDL_Surface* LeaveFullscreen();
    void SetCaption(const char* caption);
    int Iconify();

    SDL_Surface* surface;
    Uint32 flags;
};

extern screen Screen;

#endif
