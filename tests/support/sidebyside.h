// Drawing the same state two ways on the screen, a plain way and a quicker one, and comparing the
// screen's whole memory afterwards, byte for byte, the padding after its rows included. Both
// start from the same scrambled screen: every byte of every pixel at random, so that a copy
// from the wrong place, a byte left out or a write to the wrong pixel shows.
#ifndef RAVELITH_TEST_SIDEBYSIDE_H
#define RAVELITH_TEST_SIDEBYSIDE_H

#include <SDL.h>

#include <gtest/gtest.h>

#include <functional>

// Fills the pixels of every row with the same random bytes each time; the padding stays.
void Scramble(SDL_Surface* s);

// Draws with `reference` and then with `drawing`, each on the freshly scrambled screen
// (Screen.GetSurface() when each starts), and compares what the two left. Adds one to
// `drawnCases` when the reference changed the screen at all, so that a table of cases that all
// miss the screen does not pass unnoticed.
::testing::AssertionResult SameAsReference(const std::function<void()>& drawing, const std::function<void()>& reference,
                                           int& drawnCases);

#endif
