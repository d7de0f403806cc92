/*
 * Builds a 32-bit surface over a string it owns, each row pad bytes longer than its pixels and
 * prefilled with a marker byte, so PaddingIntact can tell whether drawing wrote past a row's
 * pixels.
 */
#include "support/paddedsurface.h"

#include "platform/screen.h"

namespace {

const char paddingByte = '\x5a';

}

paddedsurface::paddedsurface(int w, int h, int pad, Uint32 redMask, Uint32 greenMask, Uint32 blueMask, Uint32 alphaMask)
    : pitch(4 * w + pad), bytes(static_cast<size_t>(pitch) * h + 64, paddingByte)
{
    surface = SDL_CreateRGBSurfaceFrom(&bytes[0], w, h, 32, pitch, redMask, greenMask, blueMask, alphaMask);
}

paddedsurface::paddedsurface(int w, int h, int pad, const std::function<rgb(int, int)>& colourAt)
    : paddedsurface(w, h, pad, Screen.GetSurface()->format->Rmask, Screen.GetSurface()->format->Gmask,
                    Screen.GetSurface()->format->Bmask, 0)
{
    for (int y = 0; y < h; y++) {
        Uint32* row = Row(y);
        for (int x = 0; x < w; x++) {
            const rgb c = colourAt(x, y);
            row[x] = SDL_MapRGB(surface->format, c.r, c.g, c.b);
        }
    }
}

paddedsurface::~paddedsurface()
{
    SDL_FreeSurface(surface);
}

Uint32* paddedsurface::Row(int y)
{
    // Rows are found by the surface's pitch, not by four times the width.
    return reinterpret_cast<Uint32*>(&bytes[static_cast<size_t>(y) * pitch]);
}

bool paddedsurface::PaddingIntact() const
{
    for (int y = 0; y < surface->h; y++)
        for (int i = 4 * surface->w; i < pitch; i++)
            if (bytes[static_cast<size_t>(y) * pitch + i] != paddingByte)
                return false;
    return true;
}
