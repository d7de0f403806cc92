// A recorder of SDL_Flip, linked into every test program: it counts the flips and, when asked,
// keeps a copy of the surface as each flip showed it, then passes the call on to SDL.
// Only the main thread's flips are recorded.
#ifndef RAVELITH_TEST_FLIPS_H
#define RAVELITH_TEST_FLIPS_H

#include <SDL.h>

#include <functional>
#include <string>
#include <vector>

namespace fake {

struct fliprecorder {
    int count = 0;
    // With `keep` on, frames gets one Snapshot (pictures.h) of the surface per flip.
    bool keep = false;
    std::vector<std::string> frames;
    // Runs before each recorded flip with the flipped surface.
    std::function<void(SDL_Surface*)> onFlip;
};
extern fliprecorder Flips;

// Forgets every flip and switches keeping off.
void ResetFlips();

}

#endif
