/*
 * Keeps the one display surface and the flags it was set with, so that a later switch can rebuild
 * the same mode. ToggleFullscreen copies the picture aside and asks SetMode, with flags 0, to flip
 * the full-screen bit. If that fails it falls back to the old flags, and if those fail too it
 * exits with code 1; then it puts the picture back. LeaveFullscreen, used on quit, resets to a
 * plain hardware surface of the same size and depth.
 */
#include "platform/screen.h"

#include <cstdio>
#include <cstdlib>

#include "platform/gfx.h"

screen Screen;

screen::screen() : surface(nullptr), flags(0) {}

SDL_Surface* screen::SetMode(int width, int height, int bitsPerPixel, Uint32 newFlags)
{
    if (newFlags == 0)
        newFlags = flags ^ SDL_FULLSCREEN;
    flags = newFlags;
    surface = SDL_SetVideoMode(width, height, bitsPerPixel, flags);
    return surface;
}

SDL_Surface* screen::GetSurface()
{
    return surface;
}

void screen::ToggleFullscreen()
{
    std::fprintf(stderr, "Changing screen mode..\n");
    SDL_Surface* old = surface;
    if (old == nullptr)
        return;
    const int w = old->w;
    const int h = old->h;
    const int bpp = old->format->BitsPerPixel;
    const Uint32 oldFlags = flags;

    // Setting the mode replaces the old surface, so its pixels are copied into a 32-bit surface
    // first. When that surface cannot be made, the switch still goes ahead without the picture.
    SDL_Surface* kept = SDL_CreateRGBSurface(SDL_HWSURFACE, w, h, 32, 0xff000000, 0xff0000, 0xff00, 0);
    if (kept != nullptr)
        Gfx.Blit(kept, old, 0, 0);

    if (SetMode(w, h, bpp, 0) == nullptr) {
        // The new mode is refused: go back to the one we had, or give up if even that fails.
        if (SetMode(w, h, bpp, oldFlags) == nullptr) {
            std::fprintf(stderr, "Couldn't set video mode: %s\n", SDL_GetError());
            std::exit(1);
        }
    }

    if (kept != nullptr) {
        // The picture is drawn, flipped and drawn again, so that on a double-buffered display the
        // buffer that becomes the drawing buffer after the flip holds it too.
        Gfx.Blit(surface, kept, 0, 0);
        SDL_Flip(surface);
        Gfx.Blit(surface, kept, 0, 0);
        SDL_FreeSurface(kept);
    } else {
        SDL_Flip(surface);
    }
}

SDL_Surface* screen::LeaveFullscreen()
{
    if (surface == nullptr)
        return nullptr;
    return SetMode(surface->w, surface->h, surface->format->BitsPerPixel, SDL_HWSURFACE);
}

void screen::SetCaption(const char* caption)
{
    SDL_WM_SetCaption(caption, nullptr);
}

int screen::Iconify()
{
    return SDL_WM_IconifyWindow() != 0 ? 1 : 0;
}
