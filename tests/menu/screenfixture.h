// The menu screens under test: the menu loaded once per test program from the program's own art
// in a fresh folder, and a driver that runs a screen on the fake clock with the fake mouse.
// The driver's script acts at every flip; by default each flip moves the clock on by one logic
// step, so the screen alternates one step and one frame.
#ifndef RAVELITH_TEST_SCREENFIXTURE_H
#define RAVELITH_TEST_SCREENFIXTURE_H

#include <gtest/gtest.h>

#include <SDL.h>

#include <functional>
#include <string>

class tempdir;

class menuscreen : public ::testing::Test {
protected:
    static void SetUpTestSuite();
    static void TearDownTestSuite();
    void SetUp() override;
    void TearDown() override;

    // Runs `script` with the number of each flip (the first is 1) and the flipped surface, then
    // moves the clock on by `advance` ms. A screen still open after `limit` flips fails the test.
    void OnFlip(std::function<void(int frame, SDL_Surface* display)> script, Uint32 advance = 10, int limit = 20000);

    // Ends the test program, naming the screen, when 100000 event pumps pass without a flip:
    // a screen loop that steps without ever drawing would otherwise hang the test.
    static void EndIfDrawingStops(const char* screen);

    // The fake mouse.
    static void PointAt(int x, int y);
    static void Press();
    static void Release();
    // Press at (x, y) on one frame and release on the next: a click of a button under test.
    static void ClickAt(int frame, int at, int x, int y);

    // A copy of a picture on a surface in the display's format, to draw an expected frame on.
    static SDL_Surface* Copy(SDL_Surface* picture);
    // Whether the rectangle of the display equals the same rectangle of the expected surface.
    // The composed backgrounds carry an alpha channel, and SDL's blend of an opaque pixel can
    // still be one off depending on what lay beneath: `tolerance` allows that much per channel.
    static ::testing::AssertionResult SameArea(SDL_Surface* display, SDL_Surface* expected, int x, int y, int w,
                                               int h, int tolerance = 0);

    int frames = 0;

private:
    static tempdir* folder;
};

#endif
