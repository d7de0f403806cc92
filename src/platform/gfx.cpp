/*
 * Thin wrappers over SDL 1.2 surfaces, used through the one global Gfx. Load reads a picture with
 * SDL_image and converts it to the display's format, and it ends the program with exit code 1 when
 * either step fails. Blit and BlitRect copy a whole picture, or a rectangle of it, onto another
 * surface. The colour helpers map and split pixel values in a surface's format. Load needs the
 * video mode set first, because SDL_DisplayFormat converts to that mode.
 */
#include "platform/gfx.h"

#include <cstdio>
#include <cstdlib>

#include <SDL_image.h>

gfx Gfx;

gfx::gfx() {}

SDL_Surface* gfx::Load(const char* fileName)
{
    SDL_Surface* loaded = IMG_Load(fileName);
    if (loaded == nullptr) {
        std::fprintf(stderr, "Couldn't load file \"%s\" .. \n", fileName);
        std::exit(1);
    }
    // Converting once here spares a format conversion on every later blit. The loaded original is
    // freed at once, whether or not the conversion worked.
    SDL_Surface* converted = SDL_DisplayFormat(loaded);
    SDL_FreeSurface(loaded);
    if (converted == nullptr) {
        std::fprintf(stderr, "Out of memory!\n");
        std::exit(1);
    }
    std::fprintf(stderr, "Loaded file \"%s\" .. \n", fileName);
    return converted;
}

int gfx::Blit(SDL_Surface* destination, SDL_Surface* source, int x, int y)
{
    SDL_Rect to;
    to.x = static_cast<Sint16>(x);
    to.y = static_cast<Sint16>(y);
    // The blit reads only the destination's x and y. SDL writes the clipped size back into this
    // rectangle.
    to.w = 0;
    to.h = 0;
    return SDL_UpperBlit(source, nullptr, destination, &to);
}

int gfx::BlitRect(SDL_Surface* destination, SDL_Surface* source, int dx, int dy, int w, int h, int sx, int sy)
{
    SDL_Rect from;
    from.x = static_cast<Sint16>(sx);
    from.y = static_cast<Sint16>(sy);
    from.w = static_cast<Uint16>(w);
    from.h = static_cast<Uint16>(h);
    SDL_Rect to;
    to.x = static_cast<Sint16>(dx);
    to.y = static_cast<Sint16>(dy);
    to.w = 0;
    to.h = 0;
    return SDL_UpperBlit(source, &from, destination, &to);
}

Uint32 gfx::MapRGB(SDL_Surface* surface, Uint8 red, Uint8 green, Uint8 blue)
{
    return SDL_MapRGB(surface->format, red, green, blue);
}

int gfx::SetColorKey(SDL_Surface* surface, Uint8 red, Uint8 green, Uint8 blue)
{
    // RLE acceleration is set along with the key, so SDL encodes the surface into runs on its
    // first keyed blit.
    return SDL_SetColorKey(surface, SDL_SRCCOLORKEY | SDL_RLEACCEL, MapRGB(surface, red, green, blue));
}

void gfx::GetRGB(Uint32 pixel, SDL_PixelFormat* format, Uint8* red, Uint8* green, Uint8* blue)
{
    SDL_GetRGB(pixel, format, red, green, blue);
}
