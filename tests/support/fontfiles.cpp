/*
 * Writes fixture fonts. WriteFontFiles sets glyphs for codes 33 to 132 side by side, one gap
 * column before each, paints them through WritePicture with fontstrip::Colour, and writes the
 * metrics as little-endian 32-bit x and width pairs. The returned fontstrip lets a test tell which
 * pixel of which glyph was drawn.
 */
#include "support/fontfiles.h"

#include <filesystem>
#include <fstream>

namespace {

const char* const pictureNames[3] = {"fonts/font116.png", "fonts/chatfont.png", "fonts/onwood.png"};
const char* const metricsNames[3] = {"fonts/font116.dat", "fonts/chatfont.dat", "fonts/onwood.dat"};

// Matches no glyph pixel: glyph reds are codes 33 to 132, and the key rows are black or white.
const rgb gapColour{1, 2, 3};

void PutLE32(std::string& bytes, int v)
{
    const unsigned u = static_cast<unsigned>(v);
    for (int i = 0; i < 4; i++)
        bytes.push_back(static_cast<char>((u >> (8 * i)) & 0xff));
}

}

rgb KeyColour(int fontNumber)
{
    return fontNumber == 0 ? rgb{0, 0, 0} : rgb{255, 255, 255};
}

int FixtureWidth(int code)
{
    // Code 33 gives 2 + 3 = 5; code 35 gives 2.
    return 2 + code % 5;
}

rgb fontstrip::Colour(int code, int dx, int dy) const
{
    if (dy == height - 1)
        return KeyColour(number);
    if (dy == height - 2)
        return number == 0 ? rgb{255, 255, 255} : rgb{0, 0, 0};
    // Green wraps at 256, so in strips wider than 256 columns greens repeat.
    return rgb{static_cast<Uint8>(code), static_cast<Uint8>((X(code) + dx) & 0xff), static_cast<Uint8>(100 + dy)};
}

fontstrip WriteFontFiles(int number, const std::function<int(int)>& widthOf, int height, int metricsBytes)
{
    fontstrip strip;
    strip.number = number;
    strip.height = height;
    // One gap column before every glyph, so that a rectangle one column too wide shows it.
    int at = 0;
    for (int i = 0; i < 100; i++) {
        at += 1;
        strip.x[i] = at;
        strip.width[i] = widthOf(33 + i);
        at += strip.width[i];
    }
    // The +1 leaves a gap after the last glyph: with every width 2 the strip is 100 × 3 + 1 = 301
    // columns.
    const int stripWidth = at + 1;
    WritePicture(pictureNames[number], stripWidth, height, [&strip](int sx, int sy) {
        for (int i = 0; i < 100; i++) {
            if (sx >= strip.x[i] && sx < strip.x[i] + strip.width[i])
                return strip.Colour(33 + i, sx - strip.x[i], sy);
        }
        return gapColour;
    });

    std::string bytes;
    for (int i = 0; i < 100; i++) {
        PutLE32(bytes, strip.x[i]);
        PutLE32(bytes, strip.width[i]);
    }
    // Pads past 800 bytes with 0x7777 words, then resize trims to the exact size, cutting
    // mid-record if needed: 10 bytes keep one record and half an x.
    while (static_cast<int>(bytes.size()) < metricsBytes)
        PutLE32(bytes, 0x7777);
    bytes.resize(metricsBytes);
    std::ofstream(metricsNames[number], std::ios::binary) << bytes;
    return strip;
}
