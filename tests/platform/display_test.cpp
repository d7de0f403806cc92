// The display: mode switching with the picture kept, and pictures loaded, keyed and blitted.
#include <gtest/gtest.h>

#include <string>

#include "platform/gfx.h"
#include "platform/screen.h"
#include "support/fakesdl.h"
#include "support/flips.h"
#include "support/pictures.h"
#include "support/tempdir.h"

namespace {

// Flags that SetUp and TearDown give back. Tests compare Screen.flags with them, either alone or
// with SDL_FULLSCREEN added, so each test starts from a double-buffered windowed mode.
const Uint32 startFlags = SDL_HWSURFACE | SDL_DOUBLEBUF;

// TearDown calls fake::Reset before SetMode. If it ran after, a failSetVideoMode left set by a
// test would refuse the mode meant for the next test.
class Display : public ::testing::Test {
protected:
    // SetUp stops the test if no mode can be set, because every check that follows reads the
    // display surface.
    void SetUp() override { ASSERT_NE(Screen.SetMode(800, 600, 32, startFlags), nullptr); }
    void TearDown() override
    {
        fake::Reset();
        fake::ResetFlips();
        Screen.SetMode(800, 600, 32, startFlags);
    }

    // A picture on the display where every pixel differs from its neighbours.
    void DrawPattern()
    {
        // Red follows x, green follows y (each cut to 8 bits), and blue is their XOR. Pixels next
        // to each other across or down therefore never match, so a picture that is shifted or lost
        // during a mode switch changes the snapshot.
        SDL_Surface* pattern = MakeSurface(800, 600, [](int x, int y) {
            return rgb{static_cast<Uint8>(x), static_cast<Uint8>(y), static_cast<Uint8>(x ^ y)};
        });
        Gfx.Blit(Screen.GetSurface(), pattern, 0, 0);
        // The pattern is used only as a blit source and is freed once the display holds it.
        SDL_FreeSurface(pattern);
    }
};

}

TEST_F(Display, SetModeWithNoFlagsSwitchesOnlyFullScreen)
{
    // With zero flags, the expected values show that SetMode only flips SDL_FULLSCREEN on the
    // stored flags. Two calls in a row therefore give back the starting flags.
    Screen.SetMode(800, 600, 32, 0);
    EXPECT_EQ(Screen.flags, startFlags | SDL_FULLSCREEN);
    Screen.SetMode(800, 600, 32, 0);
    EXPECT_EQ(Screen.flags, startFlags);
    EXPECT_NE(Screen.GetSurface(), nullptr);
}

TEST_F(Display, FlagsAreStoredEvenWhenTheModeIsRefused)
{
    // With failSetVideoMode at 1 the fake refuses this one request. SetMode then returns null and
    // leaves no surface, but the requested flags are still stored.
    fake::failSetVideoMode = 1;
    EXPECT_EQ(Screen.SetMode(800, 600, 32, SDL_HWSURFACE), nullptr);
    EXPECT_EQ(Screen.flags, Uint32(SDL_HWSURFACE));
    EXPECT_EQ(Screen.GetSurface(), nullptr);
}

TEST_F(Display, ToggleKeepsThePictureBothWays)
{
    DrawPattern();
    const std::string before = Snapshot(Screen.GetSurface());
    // The toggle writes one status line to stderr. Capturing it lets the test compare the exact
    // text and keeps it off the console.
    testing::internal::CaptureStderr();
    Screen.ToggleFullscreen();
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_EQ(said, "Changing screen mode..\n");
    EXPECT_EQ(Screen.flags, startFlags | SDL_FULLSCREEN);
    // The surface in the new mode holds the same pixels as before the switch. The same holds on
    // the way back.
    EXPECT_EQ(Snapshot(Screen.GetSurface()), before);

    Screen.ToggleFullscreen();
    EXPECT_EQ(Screen.flags, startFlags);
    EXPECT_EQ(Snapshot(Screen.GetSurface()), before);
}

// The new mode starts blank (setting it may flip the blank surface itself): the flip that ends
// the toggle must already show the kept picture.
TEST_F(Display, TheToggleEndsWithAFlipOfThePicture)
{
    // The toggle runs once with the switch allowed and once with it refused, in which case the
    // previous mode is set again. Both paths must end on a flip of the kept picture.
    for (bool refused : {false, true}) {
        SCOPED_TRACE(refused ? "refused" : "switched");
        DrawPattern();
        const std::string before = Snapshot(Screen.GetSurface());
        fake::ResetFlips();
        // keep makes the fake record every flipped frame. The last frame can then be compared with
        // the snapshot taken before the toggle.
        fake::Flips.keep = true;
        fake::failSetVideoMode = refused ? 1 : 0;
        testing::internal::CaptureStderr();
        Screen.ToggleFullscreen();
        testing::internal::GetCapturedStderr();
        ASSERT_FALSE(fake::Flips.frames.empty());
        // Only the last flip is checked, so earlier flips of the blank new surface do not fail the
        // test.
        EXPECT_TRUE(fake::Flips.frames.back() == before) << "the flip showed another picture";
    }
}

TEST_F(Display, RefusedToggleGoesBackToThePreviousModeWithThePicture)
{
    DrawPattern();
    const std::string before = Snapshot(Screen.GetSurface());
    // With one refusal the switch to full screen fails. The checks below show that the old mode
    // comes back with its flags and its picture.
    fake::failSetVideoMode = 1;
    testing::internal::CaptureStderr();
    Screen.ToggleFullscreen();
    testing::internal::GetCapturedStderr();
    ASSERT_NE(Screen.GetSurface(), nullptr);
    EXPECT_EQ(Screen.flags, startFlags);
    EXPECT_EQ(Snapshot(Screen.GetSurface()), before);
}

TEST_F(Display, ToggleWithNoModeAtAllEndsTheProgram)
{
    // With 2, the switch and the return to the old mode are both refused. EXPECT_EXIT runs the
    // block in a child process, which must print the status line and the SDL error and then exit
    // with status 1.
    EXPECT_EXIT(
        {
            fake::failSetVideoMode = 2;
            Screen.ToggleFullscreen();
        },
        ::testing::ExitedWithCode(1), "Changing screen mode..\nCouldn't set video mode: video mode refused by the test\n");
}

TEST_F(Display, LeaveFullscreenLeavesAPlainWindow)
{
    struct row {
        int w, h, bpp;
        Uint32 from;
    };
    // Whatever the starting mode, windowed or full screen, 32-bit or 16-bit, the flags afterwards
    // are SDL_HWSURFACE alone. SDL_DOUBLEBUF is dropped along with SDL_FULLSCREEN, and the surface
    // keeps its width, height and depth.
    const row rows[] = {
        {800, 600, 32, startFlags},
        {800, 600, 32, startFlags | SDL_FULLSCREEN},
        {640, 480, 16, startFlags | SDL_FULLSCREEN},  // the current mode's size and depth are kept
    };
    for (const row& r : rows) {
        ASSERT_NE(Screen.SetMode(r.w, r.h, r.bpp, r.from), nullptr);
        SDL_Surface* s = Screen.LeaveFullscreen();
        ASSERT_NE(s, nullptr);
        EXPECT_EQ(Screen.flags, Uint32(SDL_HWSURFACE));
        EXPECT_EQ(s->w, r.w);
        EXPECT_EQ(s->h, r.h);
        EXPECT_EQ(s->format->BitsPerPixel, r.bpp);
    }
}

TEST_F(Display, ToggleKeepsTheSizeAndDepthOfTheCurrentMode)
{
    // The toggle keeps a 640x480, 16-bit mode at that size and depth, not at the fixture's
    // 800x600, 32-bit one.
    ASSERT_NE(Screen.SetMode(640, 480, 16, startFlags), nullptr);
    testing::internal::CaptureStderr();
    Screen.ToggleFullscreen();
    testing::internal::GetCapturedStderr();
    SDL_Surface* s = Screen.GetSurface();
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(Screen.flags, startFlags | SDL_FULLSCREEN);
    EXPECT_EQ(s->w, 640);
    EXPECT_EQ(s->h, 480);
    EXPECT_EQ(s->format->BitsPerPixel, 16);
}

TEST_F(Display, LeaveFullscreenWithoutASurfaceDoesNothing)
{
    // The refused SetMode leaves no surface, so LeaveFullscreen returns null and leaves the flags
    // that SetMode stored.
    fake::failSetVideoMode = 1;
    Screen.SetMode(800, 600, 32, startFlags);
    EXPECT_EQ(Screen.LeaveFullscreen(), nullptr);
    EXPECT_EQ(Screen.flags, startFlags);
}

TEST(Pictures, LoadWritesOneLineAndConvertsToTheDisplayFormat)
{
    tempdir dir;
    WritePicture("p.png", 7, 5, rgb{1, 2, 3});
    testing::internal::CaptureStderr();
    // Load prints one line that ends in " .. ". It returns a surface whose depth and red mask
    // match the display's, and the colour of the last pixel, at (6, 4), survives the conversion.
    SDL_Surface* p = Gfx.Load("p.png");
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "Loaded file \"p.png\" .. \n");
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->w, 7);
    EXPECT_EQ(p->h, 5);
    EXPECT_EQ(p->format->BitsPerPixel, Screen.GetSurface()->format->BitsPerPixel);
    EXPECT_EQ(p->format->Rmask, Screen.GetSurface()->format->Rmask);
    EXPECT_EQ(PixelAt(p, 6, 4), (rgb{1, 2, 3}));
    SDL_FreeSurface(p);
}

TEST(Pictures, MissingFileEndsTheProgram)
{
    tempdir dir;
    // A missing file and a file that is not a picture end with the same message and status 1. The
    // anchored patterns allow no other output.
    EXPECT_EXIT(Gfx.Load("data/nosuch.png"), ::testing::ExitedWithCode(1),
                "^Couldn't load file \"data/nosuch.png\" .. \n$");
    dir.Write("data/broken.png", "not a picture");
    EXPECT_EXIT(Gfx.Load("data/broken.png"), ::testing::ExitedWithCode(1),
                "^Couldn't load file \"data/broken.png\" .. \n$");
}

TEST(Pictures, ColourKeyMakesExactlyTheKeyTransparent)
{
    // The key is (255, 0, 0), and the other two pixels differ from it by one in red or in blue.
    // Only an exact match may become transparent.
    SDL_Surface* picture = MakeSurface(3, 1, [](int x, int) {
        const rgb colours[] = {{255, 0, 0}, {254, 0, 0}, {255, 0, 1}};
        return colours[x];
    });
    SDL_Surface* target = MakeSurface(3, 1, [](int, int) { return rgb{0, 0, 200}; });
    Gfx.SetColorKey(picture, 255, 0, 0);
    Gfx.Blit(target, picture, 0, 0);
    // SDL run-length encodes a keyed picture on its first blit when asked to.
    EXPECT_EQ(picture->flags & (SDL_SRCCOLORKEY | SDL_RLEACCEL), Uint32(SDL_SRCCOLORKEY | SDL_RLEACCEL));
    // The keyed pixel leaves the target's blue in place, while the two near misses are copied as
    // they are.
    EXPECT_EQ(PixelAt(target, 0, 0), (rgb{0, 0, 200}));
    EXPECT_EQ(PixelAt(target, 1, 0), (rgb{254, 0, 0}));
    EXPECT_EQ(PixelAt(target, 2, 0), (rgb{255, 0, 1}));
    SDL_FreeSurface(picture);
    SDL_FreeSurface(target);
}

TEST(Pictures, BlitsPartlyOutsideChangeOnlyTheVisiblePart)
{
    struct row {
        int x, y;
        diffarea expected;  // count, left, top, right, bottom
    };
    // A 10x10 square at (-5, -3) covers columns 0..4 and rows 0..6, which is 35 pixels. At (-20,
    // 0) it ends at column -11, so nothing changes.
    const row rows[] = {
        {-5, -3, {5 * 7, 0, 0, 4, 6}},          // 10x10 at (-5,-3): 5 by 7 visible
        {795, 595, {5 * 5, 795, 595, 799, 599}},
        {-20, 0, {0, 0, 0, -1, -1}},            // wholly outside
        {100, 200, {100, 100, 200, 109, 209}},
    };
    SDL_Surface* s = Screen.GetSurface();
    SDL_Surface* square = MakeSurface(10, 10, [](int, int) { return rgb{9, 99, 199}; });
    for (const row& r : rows) {
        FillSurface(s, rgb{0, 0, 0});
        const std::string before = Snapshot(s);
        Gfx.Blit(s, square, r.x, r.y);
        const diffarea d = Difference(s, before, Snapshot(s));
        EXPECT_EQ(d.count, r.expected.count) << r.x << "," << r.y;
        // The bounding box is compared only when something changed, because the wholly outside row
        // has no box.
        if (d.count > 0) {
            EXPECT_EQ(d.left, r.expected.left);
            EXPECT_EQ(d.top, r.expected.top);
            EXPECT_EQ(d.right, r.expected.right);
            EXPECT_EQ(d.bottom, r.expected.bottom);
        }
    }
    SDL_FreeSurface(square);
}

TEST(Pictures, BlitRectCopiesTheChosenRectangle)
{
    SDL_Surface* source = MakeSurface(20, 20, [](int x, int y) {
        return rgb{static_cast<Uint8>(x), static_cast<Uint8>(y), 7};
    });
    SDL_Surface* target = MakeSurface(30, 30, [](int, int) { return rgb{0, 0, 0}; });
    // The checks show the order of the arguments: destination x and y, then width and height, then
    // source x and y. Target (13, 14) is offset (3, 2), so it gets source (5+3, 6+2) = (8, 8).
    // Column 14 and row 15 fall outside the 4 by 3 area.
    Gfx.BlitRect(target, source, 10, 12, 4, 3, 5, 6);
    EXPECT_EQ(PixelAt(target, 10, 12), (rgb{5, 6, 7}));
    EXPECT_EQ(PixelAt(target, 13, 14), (rgb{8, 8, 7}));
    EXPECT_EQ(PixelAt(target, 14, 14), (rgb{0, 0, 0}));
    EXPECT_EQ(PixelAt(target, 13, 15), (rgb{0, 0, 0}));
    Uint8 r, g, b;
    // Mapping a colour into the target's format and reading it back gives the same three
    // components on this surface.
    Gfx.GetRGB(Gfx.MapRGB(target, 12, 34, 56), target->format, &r, &g, &b);
    EXPECT_EQ((rgb{r, g, b}), (rgb{12, 34, 56}));
    SDL_FreeSurface(source);
    SDL_FreeSurface(target);
}
