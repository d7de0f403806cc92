// Pictures and fonts of the match screen made by the client tests, so that every pixel tells
// where it came from, and reference renderings of the texts a frame should print.
#ifndef RAVELITH_TEST_MATCHFIXTURE_H
#define RAVELITH_TEST_MATCHFIXTURE_H

#include <SDL.h>

#include <gtest/gtest.h>

#include <string>
#include <type_traits>

#include "client/follower.h"
#include "client/game.h"
#include "support/pictures.h"

class font;

// The colours of the fixture pictures.
rgb BackgroundColour(int x, int y);
rgb WaitingColour(int x, int y);
rgb TileColour(int tile);
// The ring colours of the two selection frames (kind 1 on the left of the picture, kind 2).
rgb FrameColour(int kind);
// The new-game icons: 0 no, 1 yes.
rgb IconColour(int value);
// Each overlay picture is transparent white but for a black square over the board cells of
// columns 0-1 and rows 0-1, and an opaque marker square at the bottom left of the screen.
rgb MarkerColour(int kind);
const int markerX = 5;
const int markerY = 590;
// Inside the black square of the overlays.
bool UnderShade(int x, int y);
rgb Halved(rgb c);

// Writes the seven match pictures into a fresh folder and loads them into GameGraphics.
void LoadMatchPictures();

// Writes fixture files of the three fonts (clock 40 pixels high, chat 12, labels 25) under fonts/
// in the working folder.
void WriteMatchFonts();

// Writes fixture files of the three fonts (clock 40 pixels high, chat 12, labels 25) into a fresh
// folder and calls Initialize on the record there, which loads its three fonts.
template <typename record>
void LoadFonts(record& r);

// The pixels of a rectangle, both corners included, from a Snapshot of an 800-pixel-wide
// surface or from a surface.
std::string Area(const std::string& snapshot, int x1, int y1, int x2, int y2);
std::string Area(SDL_Surface* surface, int x1, int y1, int x2, int y2);
rgb PixelOf(const std::string& snapshot, int x, int y);

// Whether two areas of the same rectangle hold the same pixels; on a difference it tells how many
// pixels differ and where the first one lies within the rectangle.
::testing::AssertionResult SameArea(const std::string& got, const std::string& want, int x1, int x2);

// A copy of the match background in the display's format, for drawing what a frame should show.
class reference {
public:
    reference();
    ~reference();
    reference(const reference&) = delete;
    reference& operator=(const reference&) = delete;

    reference& Print(font& f, const char* text, int x, int y, int flags);
    std::string Area(int x1, int y1, int x2, int y2);

    SDL_Surface* surface;
};

// Whether a rectangle (both corners included) of a frame's Snapshot holds what the reference holds
// there.
::testing::AssertionResult Shows(const std::string& frame, reference& want, int x1, int y1, int x2, int y2);

// Both records run every typed test, named by their class.
class recordNames {
public:
    template <typename T>
    static std::string GetName(int)
    {
        return std::is_same<T, game>::value ? "game" : "follower";
    }
};

using recordTypes = ::testing::Types<game, follower>;

#endif
