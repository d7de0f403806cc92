// A 32-bit surface over memory of the test's own whose rows are `pad` bytes longer than their
// pixels, as a full-screen or hardware surface may have them, so that a walk that assumes rows
// of width times 4 bytes lands on the wrong pixels or in the padding. In the display's format
// unless other colour masks are given.
#ifndef RAVELITH_TEST_PADDEDSURFACE_H
#define RAVELITH_TEST_PADDEDSURFACE_H

#include <SDL.h>

#include <functional>
#include <string>

#include "support/pictures.h"

struct paddedsurface {
    paddedsurface(int w, int h, int pad, const std::function<rgb(int, int)>& colourAt);
    paddedsurface(int w, int h, int pad, Uint32 redMask, Uint32 greenMask, Uint32 blueMask, Uint32 alphaMask);
    ~paddedsurface();
    paddedsurface(const paddedsurface&) = delete;
    paddedsurface& operator=(const paddedsurface&) = delete;

    // The pixel words of row y.
    Uint32* Row(int y);
    // The padding bytes after each row's pixels are untouched.
    bool PaddingIntact() const;

    int pitch;
    std::string bytes;
    SDL_Surface* surface;
};

#endif
