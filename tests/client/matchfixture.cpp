/*
 * Builds the match-screen fixture: colour functions that tie each picture pixel to its position or
 * tile, writers that put the pictures and three fonts on disk and load them, and helpers that cut
 * rectangles from 4-byte-per-pixel snapshots of an 800-pixel-wide surface and compare them. A
 * reference copies the loaded background, so LoadMatchPictures and an open Screen must come first.
 */
#include "matchfixture.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>

#include "client/follower.h"
#include "client/game.h"
#include "model/gamegraphics.h"
#include "platform/font.h"
#include "platform/screen.h"
#include "support/fontfiles.h"
#include "support/tempdir.h"

// Red and green follow the position: (400, 300) gives {100, 100, 40}, and (799, 599) still fits a
// byte at 199.
rgb BackgroundColour(int x, int y)
{
    return rgb{static_cast<Uint8>(x / 4), static_cast<Uint8>(y / 3), 40};
}

rgb WaitingColour(int x, int y)
{
    return rgb{222, static_cast<Uint8>(x / 4), static_cast<Uint8>(y / 3)};
}

rgb TileColour(int tile)
{
    // Tile 0 gives {10, 220, 0} and tile 7 gives {220, 220, 140}, so each tile differs in red and
    // blue.
    return rgb{static_cast<Uint8>(30 * tile + 10), 220, static_cast<Uint8>(20 * tile)};
}

rgb FrameColour(int kind)
{
    return kind == 1 ? rgb{250, 120, 10} : rgb{10, 120, 250};
}

rgb IconColour(int value)
{
    return value == 0 ? rgb{120, 30, 30} : rgb{30, 120, 30};
}

rgb MarkerColour(int kind)
{
    return kind == 1 ? rgb{60, 70, 80} : rgb{80, 70, 60};
}

bool UnderShade(int x, int y)
{
    // Both bounds are included, so the square is 38 by 38 pixels.
    return x >= 46 && x <= 83 && y >= 17 && y <= 54;
}

rgb Halved(rgb c)
{
    return rgb{static_cast<Uint8>(c.r >> 1), static_cast<Uint8>(c.g >> 1), static_cast<Uint8>(c.b >> 1)};
}

namespace {

rgb Overlay(int kind, int x, int y)
{
    // The shade is tested before the marker, so it wins wherever both could match.
    if (UnderShade(x, y))
        return rgb{0, 0, 0};
    if (x >= markerX && x < markerX + 10 && y >= markerY && y < markerY + 10)
        return MarkerColour(kind);
    return rgb{255, 255, 255};
}

}

void LoadMatchPictures()
{
    tempdir dir;
    WritePicture("data/background.png", 800, 600, BackgroundColour);
    // Row y belongs to tile y / 19, so rows 19 to 37 hold tile 1 and the 152 rows hold eight
    // tiles.
    WritePicture("data/palikat.png", 19, 152, [](int, int y) { return TileColour(y / 19); });
    WritePicture("data/selected.png", 180, 90, [](int x, int y) {
        // Both 90-pixel frames share one 3-pixel ring test through x % 90; x below 90 picks kind
        // 1.
        const int inner = x % 90;
        const bool ring = inner < 3 || inner >= 87 || y < 3 || y >= 87;
        return ring ? FrameColour(x < 90 ? 1 : 2) : rgb{0, 0, 0};
    });
    WritePicture("data/yesno.png", 56, 28, [](int x, int) { return IconColour(x < 28 ? 0 : 1); });
    WritePicture("data/youwon.png", 800, 600, [](int x, int y) { return Overlay(1, x, y); });
    WritePicture("data/youlost.png", 800, 600, [](int x, int y) { return Overlay(2, x, y); });
    WritePicture("data/waiting.png", 800, 600, WaitingColour);
    // The loader's messages are captured and dropped to keep test output quiet.
    testing::internal::CaptureStderr();
    GameGraphics.Initialize();
    testing::internal::GetCapturedStderr();
}

void WriteMatchFonts()
{
    std::filesystem::create_directories("fonts");
    WriteFontFiles(0, FixtureWidth, 40);
    WriteFontFiles(1, FixtureWidth, 12);
    WriteFontFiles(2, FixtureWidth, 25);
}

template <typename record>
void LoadFonts(record& r)
{
    tempdir dir;
    WriteMatchFonts();
    testing::internal::CaptureStderr();
    r.Initialize();
    testing::internal::GetCapturedStderr();
}

// Explicit instantiations, since the template body lives here rather than in the header.
template void LoadFonts<game>(game&);
template void LoadFonts<follower>(follower&);

std::string Area(const std::string& snapshot, int x1, int y1, int x2, int y2)
{
    std::string bytes;
    // Each row is a run of 4-byte pixels from byte 4*(y*800 + x1): x1 = 10, y = 2 starts at 6440,
    // and x2 = 14 takes 20 bytes.
    for (int y = y1; y <= y2; y++)
        bytes.append(snapshot, 4 * (static_cast<size_t>(y) * 800 + x1), 4 * static_cast<size_t>(x2 - x1 + 1));
    return bytes;
}

std::string Area(SDL_Surface* surface, int x1, int y1, int x2, int y2)
{
    return Area(Snapshot(surface), x1, y1, x2, y2);
}

rgb PixelOf(const std::string& snapshot, int x, int y)
{
    Uint32 p = 0;
    std::memcpy(&p, snapshot.data() + 4 * (static_cast<size_t>(y) * 800 + x), 4);
    rgb c{0, 0, 0};
    // The pixel is split with the display's format, so the snapshot must be in that format.
    SDL_GetRGB(p, Screen.GetSurface()->format, &c.r, &c.g, &c.b);
    return c;
}

::testing::AssertionResult SameArea(const std::string& got, const std::string& want, int x1, int x2)
{
    if (got.size() != want.size())
        return ::testing::AssertionFailure() << "areas of " << got.size() << " and " << want.size() << " bytes";
    const size_t width = static_cast<size_t>(x2 - x1 + 1);
    int count = 0;
    size_t first = 0;
    // With width 5, a first difference at pixel index 7 is reported as column x1 + 2 in row 1.
    for (size_t at = 0; at + 4 <= got.size(); at += 4) {
        if (std::memcmp(got.data() + at, want.data() + at, 4) == 0)
            continue;
        if (count == 0)
            first = at / 4;
        count++;
    }
    if (count == 0)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << count << " pixels differ, the first at (" << x1 + first % width << ", row "
                                         << first / width << " of the area)";
}

// Converted to the display's format so its bytes line up with a frame's snapshot; the destructor
// frees it, hence no copying.
reference::reference()
    : surface(SDL_ConvertSurface(GameGraphics.GetBackground(), Screen.GetSurface()->format, SDL_SWSURFACE))
{
}

reference::~reference()
{
    SDL_FreeSurface(surface);
}

reference& reference::Print(font& f, const char* text, int x, int y, int flags)
{
    f.Print(surface, text, x, y, flags);
    return *this;
}

std::string reference::Area(int x1, int y1, int x2, int y2)
{
    return ::Area(surface, x1, y1, x2, y2);
}

::testing::AssertionResult Shows(const std::string& frame, reference& want, int x1, int y1, int x2, int y2)
{
    return SameArea(Area(frame, x1, y1, x2, y2), want.Area(x1, y1, x2, y2), x1, x2);
}
