// The match pictures and their drawing primitives, checked pixel by pixel on the display.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>

#include "model/gamegraphics.h"
#include "platform/gfx.h"
#include "platform/screen.h"
#include "support/matchpictures.h"
#include "support/paddedsurface.h"
#include "support/pictures.h"
#include "support/tempdir.h"

namespace {

// Filled over the display before each test, so any pixel a draw leaves alone, or shows through a
// key, keeps this colour.
const rgb screenFill{77, 66, 55};

// Each test writes the match pictures into its own temporary folder and loads them into a fresh
// gamegraphics. Stderr is captured during loading for the load-order test. TearDown unloads the
// pictures, so every test loads them again.
class MatchPictures : public ::testing::Test {
protected:
    void SetUp() override
    {
        matchpictures::Write(folder.path);
        // Capture covers only Initialize, so loadLines holds nothing but its messages.
        testing::internal::CaptureStderr();
        graphics.Initialize();
        loadLines = testing::internal::GetCapturedStderr();
        FillSurface(Screen.GetSurface(), screenFill);
    }
    void TearDown() override { graphics.Uninitialize(); }

    SDL_Surface* Display() { return Screen.GetSurface(); }

    // Checks every pixel of the w by h rectangle at (x, y) of the display against expected(dx, dy),
    // dx and dy counted from the rectangle's corner.
    ::testing::AssertionResult Shows(int x, int y, int w, int h, const std::function<rgb(int, int)>& expected)
    {
        // Scans row by row, stops at the first wrong pixel and reports it in display coordinates.
        for (int dy = 0; dy < h; dy++) {
            for (int dx = 0; dx < w; dx++) {
                const rgb got = PixelAt(Display(), x + dx, y + dy);
                const rgb want = expected(dx, dy);
                if (!(got == want))
                    return ::testing::AssertionFailure()
                           << "pixel (" << x + dx << ", " << y + dy << ") is " << int(got.r) << "," << int(got.g)
                           << "," << int(got.b) << ", expected " << int(want.r) << "," << int(want.g) << ","
                           << int(want.b);
            }
        }
        return ::testing::AssertionSuccess();
    }

    ::testing::AssertionResult ShowsBackground(int x, int y, int w, int h)
    {
        // Background takes display coordinates, so the offsets are added back to x and y.
        return Shows(x, y, w, h, [x, y](int dx, int dy) { return matchpictures::Background(x + dx, y + dy); });
    }

    ::testing::AssertionResult ShowsTile(int x, int y, int v)
    {
        // Tile v is 19 by 19; dx and dy are counted inside the tile.
        return Shows(x, y, 19, 19, [v](int dx, int dy) { return matchpictures::Tile(v, dx, dy); });
    }

    tempdir folder;
    gamegraphics graphics{};
    std::string loadLines;
};

// True only when colour keying is on and the key equals the given colour mapped into this
// surface's own format.
bool HasKey(SDL_Surface* s, rgb key)
{
    return (s->flags & SDL_SRCCOLORKEY) != 0 && s->format->colorkey == SDL_MapRGB(s->format, key.r, key.g, key.b);
}

}

TEST_F(MatchPictures, LoadsTheSevenPicturesInOrderWithTheirKeys)
{
    // The expected text fixes both the load order and the exact message form, including the space
    // before each newline.
    EXPECT_EQ(loadLines,
              "Loaded file \"data/background.png\" .. \n"
              "Loaded file \"data/palikat.png\" .. \n"
              "Loaded file \"data/selected.png\" .. \n"
              "Loaded file \"data/yesno.png\" .. \n"
              "Loaded file \"data/youwon.png\" .. \n"
              "Loaded file \"data/youlost.png\" .. \n"
              "Loaded file \"data/waiting.png\" .. \n");
    EXPECT_TRUE(HasKey(graphics.selectionFrames, rgb{0, 0, 0}));
    EXPECT_TRUE(HasKey(graphics.yesNo, rgb{255, 0, 0}));
    EXPECT_TRUE(HasKey(graphics.youWon, rgb{255, 255, 255}));
    EXPECT_TRUE(HasKey(graphics.youLost, rgb{255, 255, 255}));
    for (SDL_Surface* s : {graphics.background, graphics.tiles, graphics.waiting})
        EXPECT_EQ(s->flags & SDL_SRCCOLORKEY, 0u);
    EXPECT_EQ(graphics.GetBackground(), graphics.background);
    // The strip is one tile wide; the selection picture holds two 90-wide frames side by side, as
    // DrawSelection uses them.
    EXPECT_EQ(graphics.tiles->w, 19);
    EXPECT_EQ(graphics.selectionFrames->w, 180);
}

TEST_F(MatchPictures, UninitializeLeavesNoPicture)
{
    graphics.Uninitialize();
    for (SDL_Surface* s : {graphics.background, graphics.tiles, graphics.selectionFrames, graphics.yesNo,
                           graphics.youWon, graphics.youLost, graphics.waiting})
        EXPECT_EQ(s, nullptr);
    // Drawing with nothing loaded leaves the display alone.
    const std::string before = Snapshot(Display());
    graphics.DrawCell(46, 17, 3);
    graphics.DrawShape(357, 121, 0, 0);
    graphics.DrawResult(1);
    graphics.DrawWaiting();
    // The snapshot taken before the draws must match the one after; a count of 0 means no draw
    // changed any pixel.
    EXPECT_EQ(Difference(Display(), before, Snapshot(Display())).count, 0);
}

TEST(MatchPicturesLoad, AMissingTileStripEndsTheProgramAfterTheBackground)
{
    tempdir folder;
    matchpictures::Write(folder.path);
    // The strip is removed after writing, so it is the only missing file. The trailing $ requires
    // that nothing is printed after the failure line, and the exit code must be 1.
    std::remove("data/palikat.png");
    gamegraphics graphics{};
    EXPECT_EXIT(graphics.Initialize(), ::testing::ExitedWithCode(1),
                "Loaded file \"data/background.png\" .. \nCouldn't load file \"data/palikat.png\" .. \n$");
}

TEST_F(MatchPictures, DrawCell)
{
    graphics.DrawCell(46, 17, 3);
    EXPECT_TRUE(ShowsTile(46, 17, 3));

    graphics.DrawCell(46, 17, 0);
    EXPECT_TRUE(ShowsBackground(46, 17, 19, 19));

    FillSurface(Display(), screenFill);
    const std::string before = Snapshot(Display());
    for (int value : {-1, -100, 8, 255, 2147483647}) {  // below 0, or past the end of the 8-tile strip
        graphics.DrawCell(46, 17, value);
        EXPECT_EQ(Difference(Display(), before, Snapshot(Display())).count, 0) << value;
    }
    // Compared with the filled screen, exactly one 19 by 19 block changes, so DrawCell writes
    // nothing outside its cell.
    graphics.DrawCell(100, 200, 7);
    EXPECT_TRUE(ShowsTile(100, 200, 7));
    const diffarea d = Difference(Display(), before, Snapshot(Display()));
    EXPECT_EQ(d.count, 19 * 19);
}

TEST_F(MatchPictures, DrawCellShowsWhatOfATileLiesInsideAShortStrip)
{
    // Eight whole tiles and the top 10 rows of a ninth.
    SDL_Surface* const strip = graphics.tiles;
    // Strip row y holds row y % 19 of tile y / 19. A height of 8 * 19 + 10 = 162 keeps only rows 0
    // to 9 of tile 8.
    graphics.tiles = MakeSurface(19, 8 * 19 + 10, [](int x, int y) { return matchpictures::Tile(y / 19, x, y % 19); });
    FillSurface(Display(), screenFill);
    const std::string before = Snapshot(Display());
    graphics.DrawCell(46, 17, 8);
    const diffarea d = Difference(Display(), before, Snapshot(Display()));
    // Tile 8 begins at strip row 152, so only 10 rows exist: 19 * 10 = 190 pixels, on display rows
    // 17 to 26. Tile 9 would begin at row 171, past the 162-row strip, so nothing is drawn.
    EXPECT_EQ(d.count, 19 * 10);
    EXPECT_EQ(d.top, 17);
    EXPECT_EQ(d.bottom, 26);
    EXPECT_TRUE(Shows(46, 17, 19, 10, [](int dx, int dy) { return matchpictures::Tile(8, dx, dy); }));

    FillSurface(Display(), screenFill);
    graphics.DrawCell(46, 17, 9);
    EXPECT_EQ(Difference(Display(), before, Snapshot(Display())).count, 0);
    // The loaded strip is put back so TearDown frees the surface that Initialize made.
    SDL_FreeSurface(graphics.tiles);
    graphics.tiles = strip;
}

TEST_F(MatchPictures, DrawShapeTouchesExactlyItsFourCells)
{
    const struct {
        int type, rotation;
        int cells[4][2];  // column, row of each filled cell
    } cases[] = {
        {6, 1, {{0, 1}, {1, 1}, {2, 1}, {3, 1}}},
        {6, 0, {{1, 0}, {1, 1}, {1, 2}, {1, 3}}},
        {1, 0, {{0, 1}, {1, 1}, {2, 1}, {1, 2}}},
        {4, 0, {{0, 0}, {1, 0}, {1, 1}, {1, 2}}},
        {2, 3, {{0, 1}, {1, 1}, {1, 2}, {2, 2}}},
    };
    const int x = 357, y = 121;
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "type " << c.type << " rotation " << c.rotation);
        FillSurface(Display(), screenFill);
        const std::string before = Snapshot(Display());
        graphics.DrawShape(x, y, c.type, c.rotation);
        // Together with the four tile checks, a change count of 4 * 19 * 19 = 1444 proves no other
        // grid cell was touched.
        EXPECT_EQ(Difference(Display(), before, Snapshot(Display())).count, 4 * 19 * 19);
        for (const auto& cell : c.cells)
            EXPECT_TRUE(ShowsTile(x + 19 * cell[0], y + 19 * cell[1], c.type));
    }

    // The horizontal bar lies in row 1 of the grid, at y 140 and x 357 to 432.
    FillSurface(Display(), screenFill);
    const std::string before = Snapshot(Display());
    // Row 1 spans y 121 + 19 = 140 to 158. Columns 0 to 3 span x 357 to 357 + 4 * 19 - 1 = 432.
    graphics.DrawShape(x, y, 6, 1);
    const diffarea d = Difference(Display(), before, Snapshot(Display()));
    EXPECT_EQ(d.left, 357);
    EXPECT_EQ(d.right, 432);
    EXPECT_EQ(d.top, 140);
    EXPECT_EQ(d.bottom, 158);
}

TEST_F(MatchPictures, DrawShapeOfTypeZeroRestoresTheWholeGrid)
{
    const std::string before = Snapshot(Display());
    graphics.DrawShape(357, 121, 0, 7);  // whatever the rotation
    const diffarea d = Difference(Display(), before, Snapshot(Display()));
    // Type 0 redraws the background over a 4 by 4 grid of cells. 76 = 4 * 19, so the change runs
    // from 357,121 to 432,196.
    EXPECT_EQ(d.count, 76 * 76);
    EXPECT_EQ(d.left, 357);
    EXPECT_EQ(d.top, 121);
    EXPECT_EQ(d.right, 432);
    EXPECT_EQ(d.bottom, 196);
    EXPECT_TRUE(ShowsBackground(357, 121, 76, 76));
}

TEST_F(MatchPictures, DrawShapeWithoutAShapeDrawsNothing)
{
    const std::string before = Snapshot(Display());
    // Types outside 1 to 7, or rotations outside 0 to 3, draw nothing at all.
    const int cases[][2] = {{8, 0}, {-1, 0}, {9, 1}, {1, 4}, {1, -1}, {7, 100}};
    for (const auto& c : cases) {
        graphics.DrawShape(357, 121, c[0], c[1]);
        EXPECT_EQ(Difference(Display(), before, Snapshot(Display())).count, 0) << c[0] << "/" << c[1];
    }
}

TEST_F(MatchPictures, DrawSelection)
{
    // Kind 1 is the left frame, kind 2 the right one; the black inside lets the screen show through.
    for (int kind : {1, 2}) {
        FillSurface(Display(), screenFill);
        graphics.DrawSelection(440, 291, kind);
        // Kind 1 reads the picture from x 0 and kind 2 from x 90.
        const int from = kind == 1 ? 0 : 90;
        EXPECT_TRUE(Shows(440, 291, 90, 90, [from](int dx, int dy) {
            return matchpictures::SelectionInside(from + dx, dy) ? screenFill : matchpictures::Selection(from + dx, dy);
        })) << "kind " << kind;
    }

    graphics.DrawSelection(440, 291, 0);
    EXPECT_TRUE(ShowsBackground(440, 291, 90, 90));

    FillSurface(Display(), screenFill);
    const std::string before = Snapshot(Display());
    graphics.DrawSelection(440, 291, 0);
    // All 90 * 90 = 8100 pixels change, so no background pixel there equals screenFill.
    EXPECT_EQ(Difference(Display(), before, Snapshot(Display())).count, 90 * 90);
    FillSurface(Display(), screenFill);
    // The screen is filled again, so the snapshot from before still applies to these kinds.
    for (int kind : {3, -1, 255}) {
        graphics.DrawSelection(440, 291, kind);
        EXPECT_EQ(Difference(Display(), before, Snapshot(Display())).count, 0) << kind;
    }
}

TEST_F(MatchPictures, DrawYesNo)
{
    for (int value : {0, 1}) {
        FillSurface(Display(), screenFill);
        const std::string before = Snapshot(Display());
        graphics.DrawYesNo(481, 566, value);
        // Value 0 takes the left 28-pixel half of the picture, value 1 the right half.
        const int from = 28 * value;
        EXPECT_TRUE(Shows(481, 566, 28, 28, [from](int dx, int dy) {
            return matchpictures::YesNoKeyed(from + dx, dy) ? screenFill : matchpictures::YesNo(from + dx, dy);
        })) << "value " << value;
        // 28 * 28 - 16 = 768 pixels change; the 16 keyed pixels show the fill.
        EXPECT_EQ(Difference(Display(), before, Snapshot(Display())).count, 28 * 28 - 16);
    }
}

TEST_F(MatchPictures, RestoreAreaIncludesBothCorners)
{
    const struct {
        int x1, y1, x2, y2;
        int left, top, right, bottom;
    } cases[] = {
        {703, 206, 796, 239, 703, 206, 796, 239},  // 94 by 34
        {350, 113, 799, 205, 350, 113, 799, 205},  // 450 by 93
        {10, 10, 10, 10, 10, 10, 10, 10},          // one pixel
        // Given the other way round, the size is the same but the corner stays the first one
        // given; the display cuts what lies beyond it.
        {796, 239, 703, 206, 796, 239, 799, 272},
    };
    // Last case: starting at 796,239 with the same 94 by 34 size would reach 889,272. The display
    // ends at x 799, so the change covers 4 * 34 = 136 pixels.
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.x1 << "," << c.y1 << " to " << c.x2 << "," << c.y2);
        FillSurface(Display(), screenFill);
        const std::string before = Snapshot(Display());
        graphics.RestoreArea(c.x1, c.y1, c.x2, c.y2);
        const diffarea d = Difference(Display(), before, Snapshot(Display()));
        // Both corners are inclusive: 703 to 796 is 94 columns.
        EXPECT_EQ(d.count, (c.right - c.left + 1) * (c.bottom - c.top + 1));
        EXPECT_EQ(d.left, c.left);
        EXPECT_EQ(d.top, c.top);
        EXPECT_EQ(d.right, c.right);
        EXPECT_EQ(d.bottom, c.bottom);
        EXPECT_TRUE(ShowsBackground(c.left, c.top, c.right - c.left + 1, c.bottom - c.top + 1));
    }
}

TEST_F(MatchPictures, BackgroundAndWaitingCoverTheScreen)
{
    graphics.DrawBackground();
    EXPECT_TRUE(ShowsBackground(0, 0, 800, 600));
    graphics.DrawWaiting();
    EXPECT_TRUE(Shows(0, 0, 800, 600, matchpictures::Waiting));
}

namespace {

// Sets every pixel of a 32-bit surface to the same four bytes.
void FillBytes(SDL_Surface* s, const Uint8 bytes[4])
{
    // Raw pixel access needs the lock. memcpy writes the bytes in memory order, so these checks
    // work on bytes, not on colour masks.
    SDL_LockSurface(s);
    for (int y = 0; y < s->h; y++)
        for (int x = 0; x < s->w; x++)
            std::memcpy(static_cast<Uint8*>(s->pixels) + y * s->pitch + 4 * x, bytes, 4);
    SDL_UnlockSurface(s);
}

bool BytesAre(SDL_Surface* s, int x, int y, const Uint8 bytes[4])
{
    return std::memcmp(static_cast<Uint8*>(s->pixels) + y * s->pitch + 4 * x, bytes, 4) == 0;
}

const Uint8 screenBytes[4] = {0, 255, 128, 64};
// Each screen byte shifted right by one: 255 becomes 127, 128 becomes 64, 64 becomes 32.
const Uint8 halvedBytes[4] = {0, 127, 64, 32};

}

TEST_F(MatchPictures, DrawResultColourRules)
{
    FillBytes(Display(), screenBytes);
    graphics.DrawResult(1);
    const int row = matchpictures::wonRow;
    const int x0 = matchpictures::wonFirstColumn;
    // Black halves each byte; any component at 255 lets the screen show; every other colour is copied.
    EXPECT_TRUE(BytesAre(Display(), x0 + 0, row, halvedBytes));
    for (int i : {1, 2, 3, 4})
        EXPECT_TRUE(BytesAre(Display(), x0 + i, row, screenBytes)) << i;
    for (int i : {5, 6, 7, 8}) {
        const rgb want = matchpictures::wonPixels[i];
        EXPECT_EQ(PixelAt(Display(), x0 + i, row), want) << i;
    }
    // White everywhere else: only the 9 marked pixels differ from the filled screen.
    int changed = 0;
    for (int y = 0; y < 600; y++)
        for (int x = 0; x < 800; x++)
            changed += !BytesAre(Display(), x, y, screenBytes);
    // Of the nine marked pixels, the four showing the screen still match it. That leaves 1 halved
    // and 4 copied pixels: 5.
    EXPECT_EQ(changed, 5);

    // Laid again, black halves once more.
    graphics.DrawResult(1);
    // Halving again: 127 becomes 63, 64 becomes 32, 32 becomes 16.
    const Uint8 quartered[4] = {0, 63, 32, 16};
    EXPECT_TRUE(BytesAre(Display(), x0, row, quartered));
}

TEST_F(MatchPictures, DrawResultKinds)
{
    FillBytes(Display(), screenBytes);
    graphics.DrawResult(2);
    EXPECT_TRUE(BytesAre(Display(), 30, 20, halvedBytes));
    EXPECT_EQ(PixelAt(Display(), 31, 20), (rgb{100, 150, 200}));
    // Kind 2 draws the lost picture only; the won marker pixel keeps the screen bytes.
    EXPECT_TRUE(BytesAre(Display(), matchpictures::wonFirstColumn, matchpictures::wonRow, screenBytes));

    FillBytes(Display(), screenBytes);
    const std::string before = Snapshot(Display());
    // Only kinds 1 and 2 draw; every other kind leaves the display unchanged.
    for (int kind : {0, 3, 4, -1}) {
        graphics.DrawResult(kind);
        EXPECT_EQ(Difference(Display(), before, Snapshot(Display())).count, 0) << kind;
    }
}

namespace {

// Black at (x, x % 7) for every x, white elsewhere: a sheared walk lands on other pixels.
rgb Diagonal(int x, int y)
{
    // At x 9, for example, the black pixel is at y 2.
    return y == x % 7 ? rgb{0, 0, 0} : rgb{255, 255, 255};
}

}

TEST_F(MatchPictures, DrawResultAddressesEachSurfaceByItsOwnPitch)
{
    // An overlay with padded rows, smaller than the screen: only the overlap is walked.
    SDL_Surface* const won = graphics.youWon;
    SDL_Surface* const lost = graphics.youLost;
    // Only black overlay pixels at x below 37 are halved. The rest of the checked 40 by 12 block
    // keeps the screen bytes. A row stepped with the wrong pitch would put the black on other
    // pixels.
    paddedsurface overlay(37, 9, 12, Diagonal);
    graphics.youWon = overlay.surface;
    FillBytes(Display(), screenBytes);
    graphics.DrawResult(1);
    for (int y = 0; y < 12; y++)
        for (int x = 0; x < 40; x++)
            EXPECT_TRUE(BytesAre(Display(), x, y, x < 37 && y == x % 7 ? halvedBytes : screenBytes)) << x << "," << y;
    graphics.youWon = won;

    // A display with padded rows.
    paddedsurface display(800, 600, 40, [](int, int) { return rgb{0, 254, 128}; });
    paddedsurface picture(800, 600, 0, Diagonal);
    graphics.youLost = picture.surface;
    SDL_Surface* real = Screen.surface;
    // The display is swapped only for the draw and restored before any check runs.
    Screen.surface = display.surface;
    graphics.DrawResult(2);
    Screen.surface = real;
    graphics.youLost = lost;
    int wrong = 0;
    for (int y = 0; y < 600; y++) {
        for (int x = 0; x < 800; x++) {
            const rgb got = PixelAt(display.surface, x, y);
            // Black halves 254 to 127 and 128 to 64; white pixels keep the display's colour.
            const rgb want = y == x % 7 ? rgb{0, 127, 64} : rgb{0, 254, 128};
            wrong += !(got == want);
        }
    }
    EXPECT_EQ(wrong, 0);
    EXPECT_TRUE(display.PaddingIntact());
}

TEST_F(MatchPictures, DrawResultIgnoresWhatLiesBeyondTheScreen)
{
    // The overlay is black only beyond 800 by 600. No change proves that part is never drawn.
    paddedsurface overlay(830, 640, 8, [](int x, int y) {
        return x >= 800 || y >= 600 ? rgb{0, 0, 0} : rgb{255, 255, 255};
    });
    SDL_Surface* const won = graphics.youWon;
    graphics.youWon = overlay.surface;
    FillBytes(Display(), screenBytes);
    const std::string before = Snapshot(Display());
    graphics.DrawResult(1);
    graphics.youWon = won;
    EXPECT_EQ(Difference(Display(), before, Snapshot(Display())).count, 0);
}

TEST(MatchPicturesGlobal, StartsWithNoPictureLoaded)
{
    // In a fresh process, whatever other tests of this program have loaded.
    EXPECT_EXIT(
        {
            const bool empty = GameGraphics.tiles == nullptr && GameGraphics.selectionFrames == nullptr
                               && GameGraphics.background == nullptr && GameGraphics.yesNo == nullptr
                               && GameGraphics.youWon == nullptr && GameGraphics.youLost == nullptr
                               && GameGraphics.waiting == nullptr;
            std::exit(empty ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
}

TEST(MatchPicturesShapes, LookUpsTakeTheTypeIndexAndTheExtentsTheType)
{
    // Nothing is loaded; the lookups are checked without pictures.
    gamegraphics graphics{};
    // ShapeCell and ShapeValue by type index (type - 1), column before row.
    const struct {
        int typeIndex, rotation, column, row;
        int cell, value;
    } cells[] = {
        {5, 1, 0, 1, 1, 6},  // the I lying in row 1
        {5, 1, 1, 0, 0, 0},  // column and row swapped: empty
        {3, 0, 0, 0, 1, 4},  // the L's corner
        {3, 0, 0, 1, 0, 0},
        {0, 0, 1, 2, 1, 1},  // the T's stem
        {6, 3, 2, 2, 1, 7},
        {7, 0, 1, 1, 0, 0},  // type index 7: outside the table
        {-1, 0, 1, 1, 0, 0},
        {0, 4, 1, 1, 0, 0},
        {0, 0, 4, 1, 0, 0},
        {0, 0, 1, -1, 0, 0},
        {0, 0, 1, 4, 0, 0},  // row 4 would read the next rotation's filled byte 17
        {0, 0, 4, 0, 0, 0},  // column 4 would read row 1's filled first byte
        {6, 3, 1, 4, 0, 0},  // row 4 of the last shape would read past the table
    };
    // Every out-of-range index, rotation, column or row must give 0 for both lookups.
    for (const auto& c : cells) {
        SCOPED_TRACE(testing::Message() << c.typeIndex << "/" << c.rotation << " at " << c.column << "," << c.row);
        EXPECT_EQ(graphics.ShapeCell(c.typeIndex, c.rotation, c.column, c.row), c.cell);
        EXPECT_EQ(graphics.ShapeValue(c.typeIndex, c.rotation, c.column, c.row), c.value);
    }

    // Extents and centres by the type itself.
    const struct {
        int type, rotation;
        int firstColumn, lastColumn, firstRow, lastRow, centerX, centerY;
    } shapes[] = {
        {1, 0, 0, 2, 1, 2, 19, 28},
        {6, 1, 0, 3, 1, 1, 28, 19},
        {6, 0, 1, 1, 0, 3, 19, 28},
        {7, 3, 1, 2, 1, 2, 28, 28},
        {4, 1, 0, 2, 0, 1, 19, 9},
        {0, 0, -1, -1, -1, -1, -19, -19},
        {8, 1, -1, -1, -1, -1, -19, -19},
        {1, 4, -1, -1, -1, -1, -19, -19},
        {1, -1, -1, -1, -1, -1, -19, -19},
    };
    // Invalid type or rotation yields -1 for every extent and -19 for both centres.
    for (const auto& s : shapes) {
        SCOPED_TRACE(testing::Message() << "type " << s.type << " rotation " << s.rotation);
        EXPECT_EQ(graphics.FirstColumn(s.type, s.rotation), s.firstColumn);
        EXPECT_EQ(graphics.LastColumn(s.type, s.rotation), s.lastColumn);
        EXPECT_EQ(graphics.FirstRow(s.type, s.rotation), s.firstRow);
        EXPECT_EQ(graphics.LastRow(s.type, s.rotation), s.lastRow);
        EXPECT_EQ(graphics.CenterX(s.type, s.rotation), s.centerX);
        EXPECT_EQ(graphics.CenterY(s.type, s.rotation), s.centerY);
    }
}
