/*
 * Colour functions for the match pictures, each pixel's colour computed from its place so a
 * read-back pixel tells which picture and position it came from; Write saves all seven under
 * folder/data/.
 */
#include "support/matchpictures.h"

namespace matchpictures {

rgb Background(int x, int y)
{
    // Red marks the 256-pixel block of x and y, green and blue the place inside it: (300, 10)
    // gives red 44, green 44, blue 10.
    return rgb{static_cast<Uint8>(40 + (x >> 8) * 4 + (y >> 8)), static_cast<Uint8>(x & 255),
               static_cast<Uint8>(y & 255)};
}

rgb Waiting(int x, int y)
{
    // Red starts at 180, above any Background red, with green and blue swapped.
    return rgb{static_cast<Uint8>(180 + (x >> 8) * 4 + (y >> 8)), static_cast<Uint8>(y & 255),
               static_cast<Uint8>(x & 255)};
}

rgb Tile(int v, int x, int y)
{
    return rgb{static_cast<Uint8>(100 + 16 * v), static_cast<Uint8>(10 * x + 1), static_cast<Uint8>(10 * y + 1)};
}

bool SelectionInside(int x, int y)
{
    // Frames repeat every 90 pixels in x; the inside runs 6 to 83 both ways.
    const int fx = x % 90;
    return fx >= 6 && fx < 84 && y >= 6 && y < 84;
}

rgb Selection(int x, int y)
{
    if (SelectionInside(x, y))
        return rgb{0, 0, 0};
    return x < 90 ? rgb{210, static_cast<Uint8>(x + 1), static_cast<Uint8>(y + 1)}
                  : rgb{90, static_cast<Uint8>(x - 89), static_cast<Uint8>(y + 1)};
}

bool YesNoKeyed(int x, int y)
{
    const int ix = x % 28;
    return ix >= 12 && ix < 16 && y >= 12 && y < 16;
}

rgb YesNo(int x, int y)
{
    if (YesNoKeyed(x, y))
        return rgb{255, 0, 0};
    return x < 28 ? rgb{30, 200, static_cast<Uint8>(x * 4 + y)} : rgb{200, 30, static_cast<Uint8>(x * 4 + y)};
}

rgb Won(int x, int y)
{
    const int count = sizeof wonPixels / sizeof wonPixels[0];
    if (y == wonRow && x >= wonFirstColumn && x < wonFirstColumn + count)
        return wonPixels[x - wonFirstColumn];
    return rgb{255, 255, 255};
}

rgb Lost(int x, int y)
{
    if (y == 20 && x == 30)
        return rgb{0, 0, 0};
    if (y == 20 && x == 31)
        return rgb{100, 150, 200};
    return rgb{255, 255, 255};
}

void Write(const std::string& folder)
{
    const std::string data = folder + "/data/";
    WritePicture(data + "background.png", 800, 600, Background);
    // Eight 19-pixel tiles stacked down: row y is tile y / 19, row y % 19.
    WritePicture(data + "palikat.png", 19, 152, [](int x, int y) { return Tile(y / 19, x, y % 19); });
    WritePicture(data + "selected.png", 180, 90, Selection);
    WritePicture(data + "yesno.png", 56, 28, YesNo);
    WritePicture(data + "youwon.png", 800, 600, Won);
    WritePicture(data + "youlost.png", 800, 600, Lost);
    WritePicture(data + "waiting.png", 800, 600, Waiting);
}

}
