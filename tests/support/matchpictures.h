// Small match pictures written by the tests, where each pixel tells which picture and which
// place it came from: the background, the tile strip, the selection frames, the yes/no icons,
// the two result overlays and the waiting picture, under data/ of a folder.
#ifndef RAVELITH_TEST_MATCHPICTURES_H
#define RAVELITH_TEST_MATCHPICTURES_H

#include <string>

#include "support/pictures.h"

namespace matchpictures {

// Background and waiting picture: every pixel of the 800 by 600 picture has its own colour.
rgb Background(int x, int y);
rgb Waiting(int x, int y);
// Pixel (x, y) inside tile v (0 to 7) of the 19 by 152 strip.
rgb Tile(int v, int x, int y);
// Selection frames (180 by 90): a 6-pixel ring per frame, black (the colour key) inside.
rgb Selection(int x, int y);
bool SelectionInside(int x, int y);
// Yes/no icons (56 by 28), each with a 4 by 4 patch of the red colour key at (12..15, 12..15).
rgb YesNo(int x, int y);
bool YesNoKeyed(int x, int y);

// Overlay pixels: the win picture is white except at row 10, x 10 to 18; the lose picture is
// white except black at (30, 20) and (100, 150, 200) at (31, 20).
const int wonRow = 10;
const rgb wonPixels[] = {
    {0, 0, 0},     {255, 10, 10}, {10, 255, 10},    {10, 10, 255},   {255, 255, 255},
    {254, 254, 254}, {0, 0, 1},   {1, 0, 0},        {100, 150, 200},
};
const int wonFirstColumn = 10;
rgb Won(int x, int y);
rgb Lost(int x, int y);

// Writes the seven pictures under folder/data/.
void Write(const std::string& folder = ".");

}

#endif
