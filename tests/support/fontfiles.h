// Fixture fonts written by the tests: a picture strip whose every glyph pixel tells which code
// and which strip column and row it came from, and a metrics file describing that strip.
#ifndef RAVELITH_TEST_FONTFILES_H
#define RAVELITH_TEST_FONTFILES_H

#include <functional>
#include <string>

#include "support/pictures.h"

// Where the glyphs of codes 33 to 132 lie in a fixture strip.
struct fontstrip {
    int number = 0;
    int height = 0;
    int x[100] = {};
    int width[100] = {};

    int X(int code) const { return x[code - 33]; }
    int Width(int code) const { return width[code - 33]; }
    // Colour of the pixel (dx, dy) of a code's glyph. The last row holds the font's key
    // colour (transparent when drawn) and the row above it the other of black and white.
    rgb Colour(int code, int dx, int dy) const;
};

rgb KeyColour(int fontNumber);

// Glyph widths of the fixture when a test does not choose them: 2 to 6 pixels.
int FixtureWidth(int code);

// Writes the picture and the metrics file of font 0, 1 or 2 under fonts/ in the working folder.
// metricsBytes cuts the metrics file short (or, above 800, adds bytes that are not records).
fontstrip WriteFontFiles(int number, const std::function<int(int)>& widthOf = FixtureWidth, int height = 25,
                         int metricsBytes = 800);

#endif
