// Glyphs drawn from the pictures a font cuts from its strip when it loads, against the same
// glyphs blitted straight from the strip's rectangle, compared over the whole screen: every
// glyph of the shipped fonts, glyphs across the screen's edges and off it, and metrics that
// reach outside the strip.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/font.h"
#include "platform/gfx.h"
#include "platform/screen.h"
#include "support/fontfiles.h"
#include "support/sidebyside.h"
#include "support/tempdir.h"

namespace {

struct place {
    int x, y;
};

// Where a glyph goes on one sheet: the middle of the screen, across each edge and corner, and
// just off each edge. None overlaps another for glyphs up to 60 pixels wide and high.
std::vector<place> Sheet(const font& f, int code)
{
    const int w = f.glyphs[code - font::firstCode].width;
    const int h = f.image->h;
    return {
        {400, 300},      {-w / 2, 300},  {800 - w / 2, 300}, {200, -h / 2}, {200, 600 - h / 2},
        {-w / 2, -h / 2}, {800 - w / 2, 600 - h / 2}, {-w, 150}, {800, 150}, {600, -h}, {600, 600},
    };
}

// The glyph's rectangle of the strip, blitted where the glyph goes.
void BlitFromStrip(font& f, int code, int x, int y)
{
    const font::glyph& g = f.glyphs[code - font::firstCode];
    if (g.width > 0)
        Gfx.BlitRect(Screen.GetSurface(), f.image, x, y, g.width, f.Height(), g.x, 0);
}

// Every loaded code of the font drawn on its own sheet both ways; returns how many sheets
// showed anything.
int CompareEveryGlyph(font& f)
{
    int drawn = 0;
    for (int code = font::firstCode; code < font::firstCode + font::loadedCount; code++) {
        SCOPED_TRACE(code);
        const std::vector<place> sheet = Sheet(f, code);
        EXPECT_TRUE(SameAsReference(
            [&] {
                for (const place& p : sheet)
                    f.DrawChar(Screen.GetSurface(), code, p.x, p.y);
            },
            [&] {
                for (const place& p : sheet)
                    BlitFromStrip(f, code, p.x, p.y);
            },
            drawn));
    }
    return drawn;
}

void PutLE32(std::string& bytes, int v)
{
    const unsigned u = static_cast<unsigned>(v);
    for (int i = 0; i < 4; i++)
        bytes.push_back(static_cast<char>((u >> (8 * i)) & 0xff));
}

}

TEST(GlyphPictures, EveryGlyphOfTheShippedFontsLooksAsFromTheStrip)
{
    tempdir dir;
    std::filesystem::create_directory_symlink(std::string(RAVELITH_SOURCE_DIR) + "/fonts", "fonts");
    for (int number : {0, 1, 2}) {
        SCOPED_TRACE("font " + std::to_string(number));
        font f;
        testing::internal::CaptureStderr();
        f.Initialize(number);
        testing::internal::GetCapturedStderr();
        EXPECT_EQ(CompareEveryGlyph(f), int(font::loadedCount));
    }
}

TEST(GlyphPictures, GlyphsAtTheEndsOfTheStripShowWhatTheStripRectangleShows)
{
    tempdir dir;
    const fontstrip strip = WriteFontFiles(2);
    const int stripWidth = strip.X(132) + strip.Width(132) + 1;
    struct record {
        int x, width;
    };
    // In code order from '!'; the codes after them keep the fixture's own records.
    const record ends[] = {
        {0, 5},                  // from the strip's first column
        {stripWidth - 4, 4},     // up to its last
        {stripWidth - 1, 1},     // its last column alone
        {0, stripWidth},         // the whole strip
        {9, 0},                  // no width
        {-3, 8},                 // reaching outside it: no glyph
        {stripWidth - 4, 9},
    };
    const int count = sizeof ends / sizeof ends[0];
    std::string metrics;
    for (int i = 0; i < font::loadedCount; i++) {
        PutLE32(metrics, i < count ? ends[i].x : strip.x[i]);
        PutLE32(metrics, i < count ? ends[i].width : strip.width[i]);
    }
    dir.Write("fonts/onwood.dat", metrics);
    font f;
    testing::internal::CaptureStderr();
    f.Initialize(2);
    testing::internal::GetCapturedStderr();
    EXPECT_EQ(CompareEveryGlyph(f), font::loadedCount - 3);
}

TEST(GlyphPictures, AFontLoadedAgainDrawsFromItsNewStrip)
{
    tempdir dir;
    font f;
    WriteFontFiles(1, FixtureWidth, 12);
    testing::internal::CaptureStderr();
    f.Initialize(1);
    // Other glyphs, other widths, another height.
    WriteFontFiles(1, [](int code) { return 7 - code % 4; }, 20);
    f.Initialize(1);
    testing::internal::GetCapturedStderr();
    ASSERT_EQ(f.Height(), 20);
    EXPECT_EQ(CompareEveryGlyph(f), int(font::loadedCount));
}
