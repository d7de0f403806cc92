// Stateless picture helper: loads pictures in the display's format (a failed load ends the
// program), blits them whole or in part and sets colour keys.
#ifndef RAVELITH_GFX_H
#define RAVELITH_GFX_H

#include <SDL.h>

class gfx {
public:
    gfx();

    SDL_Surface* Load(const char* fileName);
    int Blit(SDL_Surface* destination, SDL_Surface* source, int x, int y);
    int BlitRect(SDL_Surface* destination, SDL_Surface* source, int dx, int dy, int w, int h, int sx, int sy);
    Uint32 MapRGB(SDL_Surface* surface, Uint8 red, Uint8 green, Uint8 blue);
    int SetColorKey(SDL_Surface* surface, Uint8 red, Uint8 green, Uint8 blue);
    void GetRGB(Uint32 pixel, SDL_PixelFormat* format, Uint8* red, Uint8* green, Uint8* blue);
};

extern gfx Gfx;

#endif
