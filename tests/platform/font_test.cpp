// Bitmap fonts: loading, measuring, and drawing glyphs from the right place of the strip to the
// right place of the screen, for every alignment and for codes that have no glyph.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "platform/font.h"
#include "platform/screen.h"
#include "support/fontfiles.h"
#include "support/pictures.h"
#include "support/tempdir.h"

namespace {

// Pixels that a glyph leaves transparent must still read as this colour after drawing.
const rgb backdrop{7, 7, 7};

class Fonts : public ::testing::Test {
protected:
    // The backdrop is repainted before each test so that ExpectGlyphAt can tell transparent pixels
    // from drawn ones.
    void SetUp() override { FillSurface(Screen.GetSurface(), backdrop); }

    // Loads a font and returns what it wrote to the error stream.
    std::string Load(font& f, int number)
    {
        // Initialize reports its progress on stderr. The capture hands that text back for
        // comparison and keeps it off the console.
        testing::internal::CaptureStderr();
        f.Initialize(number);
        return testing::internal::GetCapturedStderr();
    }

    // Checks that the glyph of a code was copied whole, from its own strip rectangle, to (x, y),
    // with the key-coloured row left transparent.
    void ExpectGlyphAt(const fontstrip& strip, int code, int x, int y)
    {
        SDL_Surface* s = Screen.GetSurface();
        // The walk covers the glyph's whole width and height. The last row must still show the
        // backdrop because it is the key colour. Every other pixel must equal the strip's colour
        // for that code, and ASSERT ends the walk at the first mismatch.
        for (int dy = 0; dy < strip.height; dy++) {
            for (int dx = 0; dx < strip.Width(code); dx++) {
                const rgb want = dy == strip.height - 1 ? backdrop : strip.Colour(code, dx, dy);
                ASSERT_EQ(PixelAt(s, x + dx, y + dy), want) << "code " << code << " at " << dx << "," << dy;
            }
        }
    }

    tempdir dir;
};

// Glyph widths chosen so that "A B" is 41 pixels wide in font 2 (12+3 + 6+3 + 14+3).
int AlignmentWidths(int code)
{
    // Only 'A' and 'B' are given new widths. Every other code keeps its fixture width.
    return code == 'A' ? 12 : code == 'B' ? 14 : FixtureWidth(code);
}

}

TEST_F(Fonts, EachFontHasItsSpaceSpacingAndKeyColour)
{
    struct row {
        int number;
        int spaceAdvance;
        int spacing;
        const char* picture;
    };
    // TextWidth of one space gives that font's whole space advance, spacing included. Each glyph
    // advances by its strip width plus spacing, so "A!" adds two widths and two spacings.
    const row rows[] = {
        {0, 40, 10, "fonts/font116.png"},
        {1, 4, 1, "fonts/chatfont.png"},
        {2, 9, 3, "fonts/onwood.png"},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(r.number);
        const fontstrip strip = WriteFontFiles(r.number);
        font f;
        // type is -1 before Initialize and holds the font number afterwards.
        EXPECT_EQ(f.type, -1);
        // The expected stderr is the "Inititializing" line, spelled as the code prints it,
        // followed by the Load line for that font's picture.
        EXPECT_EQ(Load(f, r.number),
                  "Inititializing font as: " + std::to_string(r.number) + "\nLoaded file \"" + r.picture + "\" .. \n");
        EXPECT_EQ(f.type, r.number);
        EXPECT_EQ(f.Height(), 25);
        EXPECT_EQ(f.TextWidth(""), 0);
        EXPECT_EQ(f.TextWidth(" "), r.spaceAdvance);
        EXPECT_EQ(f.TextWidth("  "), 2 * r.spaceAdvance);
        EXPECT_EQ(f.CharWidth('!'), strip.Width('!') + r.spacing);
        EXPECT_EQ(f.TextWidth("A!"), strip.Width('A') + strip.Width('!') + 2 * r.spacing);

        // The last glyph row is the font's key colour and stays transparent; the other of black
        // and white, in the row above, is drawn.
        FillSurface(Screen.GetSurface(), backdrop);
        // DrawChar returns the advance, that is the glyph width plus spacing, not only the columns
        // it painted.
        EXPECT_EQ(f.DrawChar(Screen.GetSurface(), 'A', 10, 10), strip.Width('A') + r.spacing);
        ExpectGlyphAt(strip, 'A', 10, 10);
    }
}

TEST_F(Fonts, GlyphsComeFromTheirOwnStripRectangle)
{
    const fontstrip strip = WriteFontFiles(2);
    font f;
    Load(f, 2);
    // The first and last records of the file, the Nordic letters and a few in between.
    for (int code : {33, int('A'), int('z'), 126, 127, 128, 131, 132}) {
        SCOPED_TRACE(code);
        FillSurface(Screen.GetSurface(), backdrop);
        const std::string before = Snapshot(Screen.GetSurface());
        // Font 2 has a spacing of 3. Each code must come from its own strip rectangle, not from a
        // neighbour's.
        EXPECT_EQ(f.DrawChar(Screen.GetSurface(), code, 200, 300), strip.Width(code) + 3);
        ExpectGlyphAt(strip, code, 200, 300);
        const diffarea d = Difference(Screen.GetSurface(), before, Snapshot(Screen.GetSurface()));
        // The pixels that change are width times (height - 1), because the key row stays
        // transparent. Their box is the glyph's rectangle at (200, 300) without its last row.
        EXPECT_EQ(d.count, strip.Width(code) * (strip.height - 1));
        EXPECT_EQ(d.left, 200);
        EXPECT_EQ(d.right, 200 + strip.Width(code) - 1);
        EXPECT_EQ(d.top, 300);
        EXPECT_EQ(d.bottom, 300 + strip.height - 2);
    }
}

TEST_F(Fonts, SpaceAdvancesBetweenGlyphsAndDrawsNothing)
{
    const fontstrip strip = WriteFontFiles(1);
    font f;
    Load(f, 1);
    const std::string before = Snapshot(Screen.GetSurface());
    // In font 1 a space advances 4, which is 3 plus the spacing of 1, and paints no pixel.
    EXPECT_EQ(f.DrawChar(Screen.GetSurface(), ' ', 50, 50), 4);
    EXPECT_EQ(Snapshot(Screen.GetSurface()), before);

    f.Print(Screen.GetSurface(), "A B", 50, 60, 0);
    ExpectGlyphAt(strip, 'A', 50, 60);
    // 'B' starts after A's width and A's spacing of 1, then the space's 3 plus its spacing of 1.
    const int bAt = 50 + strip.Width('A') + 1 + 3 + 1;
    ExpectGlyphAt(strip, 'B', bAt, 60);
    const diffarea d = Difference(Screen.GetSurface(), before, Snapshot(Screen.GetSurface()));
    EXPECT_EQ(d.count, (strip.Width('A') + strip.Width('B')) * (strip.height - 1));
}

TEST_F(Fonts, AlignmentFlagsPlaceTheWholeAdvance)
{
    const fontstrip strip = WriteFontFiles(2, AlignmentWidths);
    font f;
    Load(f, 2);
    // From the widths: 12+3 + 6+3 + 14+3 = 41.
    ASSERT_EQ(f.TextWidth("A B"), 41);
    struct row {
        int flags;
        int left;
        int top;
    };
    // Printed at (100, 100); halves drop their remainder: 41 / 2 = 20 and 25 / 2 = 12.
    const row rows[] = {
        {0, 100, 100},     {0x10, 80, 100},  {0x1000, 59, 100}, {0x1010, 39, 100},
        {0x100, 100, 88}, {0x110, 80, 88}, {0x1100, 59, 88},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(r.flags);
        FillSurface(Screen.GetSurface(), backdrop);
        const std::string before = Snapshot(Screen.GetSurface());
        f.Print(Screen.GetSurface(), "A B", 100, 100, r.flags);
        ExpectGlyphAt(strip, 'A', r.left, r.top);
        // 'B' lies one A advance (15) plus one space advance (9) to the right of 'A'.
        ExpectGlyphAt(strip, 'B', r.left + 12 + 3 + 6 + 3, r.top);
        const diffarea d = Difference(Screen.GetSurface(), before, Snapshot(Screen.GetSurface()));
        EXPECT_EQ(d.left, r.left);
        // The box ends on the last column of 'B', so trailing spacing paints nothing. The count 24
        // is the height of 25 without the key row.
        EXPECT_EQ(d.right, r.left + 24 + 14 - 1);
        EXPECT_EQ(d.top, r.top);
        EXPECT_EQ(d.count, (12 + 14) * 24);
    }
}

TEST_F(Fonts, CodesWithoutAGlyphAdvanceBySpacingAlone)
{
    const fontstrip strip = WriteFontFiles(2);
    font f;
    Load(f, 2);
    const int wA = strip.Width('A');
    const int wB = strip.Width('B');
    // Bytes above 127 come in a char array, as texts from the network do.
    for (int code : {1, 9, 10, 13, 31, 133, 160, 200, 219, 220, 254, 255}) {
        SCOPED_TRACE(code);
        const char text[] = {'A', static_cast<char>(code), 'B', 0};
        EXPECT_EQ(f.CharWidth(code), 3);
        EXPECT_EQ(f.TextWidth(text), wA + wB + 3 * 3);

        FillSurface(Screen.GetSurface(), backdrop);
        const std::string before = Snapshot(Screen.GetSurface());
        // The byte goes through unsigned char, so DrawChar sees 0..255 even where char is signed.
        EXPECT_EQ(f.DrawChar(Screen.GetSurface(), static_cast<unsigned char>(text[1]), 300, 300), 3);
        EXPECT_EQ(Snapshot(Screen.GetSurface()), before);

        f.Print(Screen.GetSurface(), text, 20, 40, 0);
        ExpectGlyphAt(strip, 'A', 20, 40);
        // 'B' starts after A's width, A's spacing of 3, and the glyphless code's advance of 3.
        ExpectGlyphAt(strip, 'B', 20 + wA + 3 + 3, 40);
        const diffarea d = Difference(Screen.GetSurface(), before, Snapshot(Screen.GetSurface()));
        EXPECT_EQ(d.count, (wA + wB) * (strip.height - 1));
    }
}

TEST_F(Fonts, ANullTextIsReportedAndDrawsNothing)
{
    WriteFontFiles(2);
    font f;
    Load(f, 2);
    const std::string before = Snapshot(Screen.GetSurface());
    // Both with no flags and with the alignment flags set, a null text prints "String=(null)" once
    // per call and leaves the display unchanged.
    for (int flags : {0, 0x1110}) {
        testing::internal::CaptureStderr();
        f.Print(Screen.GetSurface(), nullptr, 100, 100, flags);
        EXPECT_EQ(testing::internal::GetCapturedStderr(), "String=(null)\n");
    }
    EXPECT_EQ(Snapshot(Screen.GetSurface()), before);
}

TEST_F(Fonts, GlyphsBeyondSixteenBitPositionsAreNotDrawn)
{
    const fontstrip strip = WriteFontFiles(2, AlignmentWidths);
    font f;
    Load(f, 2);
    const std::string before = Snapshot(Screen.GetSurface());
    // 65636 and 65636 - 2 * 65536 would both land on x 100 once cut to 16 bits.
    for (int x : {65636, 32768, -32769, -65436}) {
        SCOPED_TRACE(x);
        // Even when nothing is drawn, DrawChar still returns the advance of 'A', which is 12 + 3 =
        // 15. Of the x values, 32768 and -32769 lie just outside the signed 16-bit range.
        EXPECT_EQ(f.DrawChar(Screen.GetSurface(), 'A', x, 100), 15);
        EXPECT_EQ(f.DrawChar(Screen.GetSurface(), 'A', 100, x), 15);
    }
    EXPECT_EQ(Snapshot(Screen.GetSurface()), before);

    // A right-aligned text of 75000 pixels starts far left of -32768; only its end may show.
    const std::string longText(5000, 'A');
    // 5000 x 15 = 75000, so right-aligned at 521 the text starts at -74479. Sixty A's take 900
    // pixels and start at -379. Equal snapshots show that no glyph before those 60 appears on the
    // display.
    f.Print(Screen.GetSurface(), longText.c_str(), 521, 200, 0x1000);
    const std::string drawn = Snapshot(Screen.GetSurface());
    FillSurface(Screen.GetSurface(), backdrop);
    f.Print(Screen.GetSurface(), std::string(60, 'A').c_str(), 521, 200, 0x1000);
    EXPECT_EQ(drawn, Snapshot(Screen.GetSurface()));
    // The last 'A' ends at the aligned point, 521 - 15 = 506.
    ExpectGlyphAt(strip, 'A', 521 - 15, 200);
}

TEST_F(Fonts, MetricsFileShorterOrLongerThanItsRecords)
{
    struct row {
        int bytes;
        int lastWithWidth;  // last code whose record was read whole
    };
    // Records are 8 bytes each, so 404 bytes give 50 whole records (codes 33..82) plus 4 bytes of
    // the next. Files of 3 or 0 bytes give no whole record.
    const row rows[] = {
        {816, 132},  // bytes after the 100 records are not read
        {800, 132},
        {404, 82},   // record 50 (code 83) has its x but not its width
        {3, 32},
        {0, 32},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(r.bytes);
        const fontstrip strip = WriteFontFiles(1, FixtureWidth, 25, r.bytes);
        font f;
        Load(f, 1);
        for (int code = 33; code <= 219; code++) {
            // Codes past the last whole record, and every code from 133 to 219, measure as the
            // spacing of 1 alone.
            const int want = code <= r.lastWithWidth ? strip.Width(code) + 1 : 1;
            ASSERT_EQ(f.CharWidth(code), want) << code;
        }
        // 'A' is code 65, so it is drawn only when its record was read whole.
        if (r.lastWithWidth >= 'A') {
            FillSurface(Screen.GetSurface(), backdrop);
            f.DrawChar(Screen.GetSurface(), 'A', 0, 0);
            ExpectGlyphAt(strip, 'A', 0, 0);
        }
    }
}

TEST_F(Fonts, DamagedRecordOutsideTheStripIsNoGlyph)
{
    struct row {
        const char* what;
        int x;       // from the strip's right edge when fromRight
        bool fromRight;
        int width;
        bool kept;
    };
    const row rows[] = {
        {"its own place", 0, false, 0, true},
        {"ends on the strip's last column", 7, true, 7, true},
        {"one column past the strip", 7, true, 8, false},
        {"left of the strip", -1, false, 5, false},
        {"negative width", 10, false, -5, false},
        {"widest number", 0, false, 0x7fffffff, false},
        {"x and width adding up past 32 bits", 0x7fffffff, false, 1, false},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(r.what);
        const fontstrip strip = WriteFontFiles(2, AlignmentWidths);
        // The strip's width is taken as the last record's x plus its width plus one column.
        const int stripWidth = strip.x[99] + strip.width[99] + 1;
        // A width of 0 in the row means A's own x and width are written back unchanged.
        const int x = r.width == 0 ? strip.X('A') : r.fromRight ? stripWidth - r.x : r.x;
        const int width = r.width == 0 ? strip.Width('A') : r.width;
        {
            std::FILE* file = std::fopen("fonts/onwood.dat", "r+b");
            ASSERT_NE(file, nullptr);
            // A's record starts at 8 x (65 - 33) = 256. It is written as two little-endian 32-bit
            // numbers, x first and then width.
            std::fseek(file, 8 * ('A' - 33), SEEK_SET);
            const unsigned char record[8] = {
                static_cast<unsigned char>(x), static_cast<unsigned char>(x >> 8), static_cast<unsigned char>(x >> 16),
                static_cast<unsigned char>(x >> 24), static_cast<unsigned char>(width),
                static_cast<unsigned char>(width >> 8), static_cast<unsigned char>(width >> 16),
                static_cast<unsigned char>(width >> 24)};
            ASSERT_EQ(std::fwrite(record, 1, 8, file), 8u);
            std::fclose(file);
        }
        font f;
        Load(f, 2);
        // A rejected record leaves 'A' without a glyph, so its advance is the spacing of 3 alone.
        // 'B' is not affected.
        EXPECT_EQ(f.CharWidth('A'), r.kept ? width + 3 : 3);
        EXPECT_EQ(f.CharWidth('B'), strip.Width('B') + 3);
        // Measured many times over, as a long received line would be.
        EXPECT_EQ(f.TextWidth(std::string(300, 'A').c_str()), 300 * f.CharWidth('A'));
        const std::string before = Snapshot(Screen.GetSurface());
        EXPECT_EQ(f.DrawChar(Screen.GetSurface(), 'A', 10, 10), f.CharWidth('A'));
        // Only a kept record changes pixels.
        EXPECT_EQ(Snapshot(Screen.GetSurface()) != before, r.kept);
    }
}

TEST_F(Fonts, MissingMetricsFileEndsTheProgramLikeAMissingPicture)
{
    WriteFontFiles(0);
    // Removing the .dat file after it was written leaves only the picture in place.
    std::remove("fonts/font116.dat");
    font f;
    // The picture loads and prints its line first. The missing metrics then end the program with
    // status 1 and the same message form as a missing picture.
    EXPECT_EXIT(f.Initialize(0), ::testing::ExitedWithCode(1),
                "^Inititializing font as: 0\nLoaded file \"fonts/font116.png\" .. \n"
                "Couldn't load file \"fonts/font116.dat\" .. \n$");
}

TEST_F(Fonts, MissingPictureEndsTheProgram)
{
    WriteFontFiles(2);
    std::remove("fonts/onwood.png");
    font f;
    // With the picture missing the program ends before the metrics are read, so only the picture's
    // line appears.
    EXPECT_EXIT(f.Initialize(2), ::testing::ExitedWithCode(1),
                "^Inititializing font as: 2\nCouldn't load file \"fonts/onwood.png\" .. \n$");
}

TEST_F(Fonts, UnknownFontNumberEndsTheProgramWithStatusZero)
{
    for (int number : {3, -1, 1000}) {
        SCOPED_TRACE(number);
        font f;
        // Unknown numbers, including -1 and 1000, end the program with status 0 after the number
        // is printed. The parentheses are escaped because the pattern is a regular expression.
        EXPECT_EXIT(f.Initialize(number), ::testing::ExitedWithCode(0),
                    "^Inititializing font as: " + std::to_string(number) +
                        "\nNo such font in font::Initialize\\(\\)!\n$");
    }
}

TEST_F(Fonts, ReleaseGivesThePictureBack)
{
    WriteFontFiles(1);
    font f;
    Load(f, 1);
    ASSERT_NE(f.image, nullptr);
    // Release sets image to null. A second call with image already null keeps it null and must not
    // fail.
    f.Release();
    EXPECT_EQ(f.image, nullptr);
    f.Release();
    EXPECT_EQ(f.image, nullptr);
}
