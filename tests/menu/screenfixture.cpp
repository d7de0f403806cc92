/*
 * Fixture for menu screen tests. Once per suite it creates one temporary folder, links the art
 * into it, and initialises the keyboard and the menu. Before each test it restores default
 * settings, starts the fake clock at 1000, turns on the fake mouse and drains pending events.
 * OnFlip installs a script that runs at every flip, counts frames, advances the clock and stops a
 * screen that never closes. EndIfDrawingStops stops a screen that keeps pumping events without
 * drawing. ClickAt spreads a press and release over two frames, and Copy with SameArea compares a
 * drawn expected frame against the display.
 */
#include "screenfixture.h"

#include <cstdio>
#include <cstdlib>

#include "browser/menu.h"
#include "platform/keyboard.h"
#include "platform/mouse.h"
#include "platform/settings.h"
#include "support/fakemixer.h"
#include "support/fakesdl.h"
#include "support/flips.h"
#include "support/keys.h"
#include "support/menuworld.h"
#include "support/pictures.h"
#include "support/tempdir.h"

// Shared by every test of the suite: created before Menu.Initialize runs and deleted only after
// UnloadMenu.
tempdir* menuscreen::folder = nullptr;

namespace {

// Compares the three low bytes of two pixels one at a time and ignores the top byte. With
// tolerance 1, 0x00807F40 and 0x00808041 match because no byte differs by more than 1, but
// 0x00807F40 and 0x00807F42 do not.
bool CloseColours(Uint32 a, Uint32 b, int tolerance)
{
    for (int shift = 0; shift < 24; shift += 8) {
        const int d = static_cast<int>((a >> shift) & 0xff) - static_cast<int>((b >> shift) & 0xff);
        if (d > tolerance || d < -tolerance)
            return false;
    }
    return true;
}

}

void menuscreen::SetUpTestSuite()
{
    // The folder and its art must exist before the menu is initialised.
    folder = new tempdir;
    LinkArt(*folder);
    Keyboard.Init();
    Menu.Initialize();
}

void menuscreen::TearDownTestSuite()
{
    // The menu is unloaded before the folder holding its art is deleted.
    UnloadMenu();
    delete folder;
    folder = nullptr;
}

void menuscreen::SetUp()
{
    Menu.settings->SetDefaults();
    fake::Clock.on = true;
    // Every test starts from the same clock value, so frame timings repeat from test to test.
    fake::Clock.now = 1000;
    fake::Clock.autoStep = 0;
    fake::Mouse.on = true;
    Keyboard.Init();
    Mouse.Reset();
    DrainEvents();
}

void menuscreen::TearDown()
{
    // Fakes are reset and held keys let go, then events are drained, so no leftover input reaches
    // the next test.
    fake::Reset();
    fake::ResetFlips();
    fake::ResetMixer();
    LetGoAllKeys();
    DrainEvents();
    Keyboard.Init();
    Mouse.Reset();
}

void menuscreen::OnFlip(std::function<void(int, SDL_Surface*)> script, Uint32 advance, int limit)
{
    frames = 0;
    // The lambda copies script, advance and limit, so it stays valid after OnFlip returns. The
    // clock moves after the script, so the script sees the time of the frame it checks. With limit
    // 20000, the script still runs on flip 20001, which then fails the test and aborts.
    fake::Flips.onFlip = [this, script, advance, limit](SDL_Surface* display) {
        frames++;
        script(frames, display);
        if (frames > limit) {
            ADD_FAILURE() << "the screen was still open after " << limit << " frames";
            std::abort();
        }
        fake::Clock.now += advance;
    };
}

void menuscreen::EndIfDrawingStops(const char* screen)
{
    // flips starts at the flip count at install time, and pumps counts pumps since the last flip.
    // mutable keeps both counters between calls. Any flip resets pumps, and pump 100001 without a
    // flip aborts.
    fake::onPumpEvents = [screen, flips = fake::Flips.count, pumps = 0]() mutable {
        if (fake::Flips.count != flips) {
            flips = fake::Flips.count;
            pumps = 0;
        } else if (++pumps > 100000) {
            std::fprintf(stderr, "The %s stopped drawing.\n", screen);
            std::abort();
        }
    };
}

void menuscreen::PointAt(int x, int y)
{
    fake::Mouse.x = x;
    fake::Mouse.y = y;
}

void menuscreen::Press()
{
    fake::Mouse.buttons = SDL_BUTTON(1);
}

void menuscreen::Release()
{
    fake::Mouse.buttons = 0;
}

void menuscreen::ClickAt(int frame, int at, int x, int y)
{
    // Frame `at` moves the mouse and presses, frame at + 1 releases, and other frames leave the
    // mouse alone. ClickAt(frame, 5, 100, 40) presses at (100, 40) on frame 5 and releases there
    // on frame 6.
    if (frame == at) {
        PointAt(x, y);
        Press();
    } else if (frame == at + 1) {
        Release();
    }
}

SDL_Surface* menuscreen::Copy(SDL_Surface* picture)
{
    SDL_Surface* display = SDL_GetVideoSurface();
    // A 32-bit copy with the display's colour masks and no alpha, so SameArea can compare its
    // words with the display's directly. The blit converts the picture into that format.
    SDL_Surface* copy = SDL_CreateRGBSurface(SDL_SWSURFACE, picture->w, picture->h, 32, display->format->Rmask,
                                             display->format->Gmask, display->format->Bmask, 0);
    SDL_BlitSurface(picture, nullptr, copy, nullptr);
    return copy;
}

::testing::AssertionResult menuscreen::SameArea(SDL_Surface* display, SDL_Surface* expected, int x, int y, int w,
                                                int h, int tolerance)
{
    // Both surfaces hold 32-bit pixels with the display's colour masks; the fourth byte is unused.
    const Uint32 colour = display->format->Rmask | display->format->Gmask | display->format->Bmask;
    int differing = 0;
    int firstX = -1;
    int firstY = -1;
    SDL_LockSurface(display);
    SDL_LockSurface(expected);
    for (int row = y; row < y + h; row++) {
        // Each surface is addressed by its own pitch. The rectangle must lie inside both surfaces.
        const Uint32* shown = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(display->pixels) + row * display->pitch);
        const Uint32* wanted = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(expected->pixels) + row * expected->pitch);
        for (int column = x; column < x + w; column++) {
            // Equal colour bits pass at once, without the per-channel check.
            if (((shown[column] ^ wanted[column]) & colour) == 0)
                continue;
            if (tolerance > 0 && CloseColours(shown[column], wanted[column], tolerance))
                continue;
            // Post-increment: only the first mismatch in row-major order sets firstX and firstY.
            if (differing++ == 0) {
                firstX = column;
                firstY = row;
            }
        }
    }
    SDL_UnlockSurface(expected);
    SDL_UnlockSurface(display);
    if (differing == 0)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << differing << " pixels of the " << w << " by " << h << " area at (" << x
                                         << ", " << y << ") differ, the first at (" << firstX << ", " << firstY
                                         << ")";
}
