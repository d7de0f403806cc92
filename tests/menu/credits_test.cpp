// The credits: their fixed lines, the scroll drawn frame by frame with what it leaves behind
// restored, the jump back to the bottom, and what ends them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "browser/menu.h"
#include "menu/credits.h"
#include "platform/font.h"
#include "platform/keyboard.h"
#include "platform/mouse.h"
#include "screenfixture.h"
#include "support/fakesdl.h"
#include "support/keys.h"

namespace {

class Credits : public menuscreen {
protected:
    // The credits as they should look with line 0 at y = s: every line whose centre lies within
    // the drawn band, over the whole background.
    static SDL_Surface* Expected(int s)
    {
        SDL_Surface* expected = Copy(Menu.creditsBackground);
        for (int i = 0; i < creditLineCount; i++) {
            const int y = s + 30 * i;
            if (y >= -49 && y <= 629)
                MenuFont.Print(expected, CreditLines[i], 400, y, 0x110);
        }
        return expected;
    }

    // Checks the frame against the credits at scroll position s.
    void Check(std::vector<std::string>& problems, int frame, SDL_Surface* display, int s)
    {
        SDL_Surface* expected = Expected(s);
        const ::testing::AssertionResult same = SameArea(display, expected, 0, 0, 800, 600);
        if (!same)
            problems.push_back("frame " + std::to_string(frame) + " (line 0 at " + std::to_string(s) +
                               "): " + same.message());
        SDL_FreeSurface(expected);
    }

    void Leave(int frame, int at)
    {
        if (frame == at)
            HoldKey(SDLK_ESCAPE);
    }
};

TEST_F(Credits, FixedLinesAndTheProjectsOwn)
{
    const std::vector<std::pair<int, const char*>> fixed = {
        {0, "Ravelith 1.3.1"}, {1, "By Corvalen"},    {3, "Code:"},
        {7, "Arts:"},          {12, "Corvalen:"},     {23, "Special thanks to"},
        {24, "    You"},       {25, "    Me"},        {26, "    Everyone"},
        {30, "    And you too!"}, {33, " - - - "},   {35, "    (read \"README\" for details)"},
        {37, " - - - "},       {57, "And you"},
    };
    const std::vector<int> blank = {2,  6,  11, 22, 27, 28, 29, 31, 32, 34, 36, 38, 39, 40, 46, 47,
                                    48, 49, 50, 51, 54, 55, 56, 58, 59, 60, 61, 62};
    std::vector<bool> checked(creditLineCount, false);
    for (const auto& [i, text] : fixed) {
        EXPECT_STREQ(CreditLines[i], text) << "line " << i;
        checked[i] = true;
    }
    for (int i : blank) {
        ASSERT_NE(CreditLines[i], nullptr) << "line " << i;
        EXPECT_STREQ(CreditLines[i], "") << "line " << i;
        checked[i] = true;
    }
    // The rest are the project's own credits: each a real line that fits on the screen.
    for (int i = 0; i < creditLineCount; i++) {
        if (checked[i])
            continue;
        ASSERT_NE(CreditLines[i], nullptr) << "line " << i;
        EXPECT_STRNE(CreditLines[i], "") << "line " << i;
        EXPECT_LE(MenuFont.TextWidth(CreditLines[i]), 780) << "line " << i << ": " << CreditLines[i];
    }
}

TEST_F(Credits, ScrollOnePixelEvery20MsWithNothingLeftBehind)
{
    // Each frame moves the clock on by one scroll step; frame n shows line 0 at 600 - n. Frame
    // 40 is slow: 200 ms pass, and the next frame is ten pixels further up.
    std::vector<std::string> problems;
    int s = 600;
    OnFlip(
        [&](int frame, SDL_Surface* display) {
            s--;
            if (frame <= 3 || frame % 50 == 0 || frame == 41 || frame == 42)
                Check(problems, frame, display, s);
            if (frame == 40) {
                fake::Clock.now += 180;
                s -= 9;
            }
            Leave(frame, 700);
        },
        20);
    Menu.Credits();
    EXPECT_TRUE(problems.empty()) << problems.size() << " frames differ; " << problems.front();
    EXPECT_EQ(frames, 700);
}

TEST_F(Credits, KeepScrollingWhenTheTickCounterWraps)
{
    // The credits open 291 ms before the tick counter wraps, which falls between frames 15 and
    // 16; every frame still moves line 0 one pixel up, before the wrap and after it. The same
    // again where the counter passes half its range, as a signed number turning negative.
    for (Uint32 wrap : {0u, 0x80000000u}) {
        fake::Clock.now = wrap - 291;
        std::vector<std::string> problems;
        OnFlip(
            [&](int frame, SDL_Surface* display) {
                if (frame <= 2 || (frame >= 13 && frame <= 18) || frame % 50 == 0)
                    Check(problems, frame, display, 600 - frame);
                Leave(frame, 200);
            },
            20);
        Menu.Credits();
        LetGoAllKeys();
        EXPECT_TRUE(problems.empty()) << "wrapping at " << wrap << ": " << problems.size() << " frames differ; "
                                      << problems.front();
        EXPECT_EQ(frames, 200) << "wrapping at " << wrap;
    }
}

TEST_F(Credits, AfterTheLastLineTheTextComesInAgainFromBelow)
{
    // Line 0 runs from 599 down to -2000; the next step puts it at 630, and 31 steps later it
    // shows at 599 again.
    std::vector<std::string> problems;
    int at = 0;
    OnFlip(
        [&](int frame, SDL_Surface* display) {
            at = frame;
            if (frame == 1) {
                Check(problems, frame, display, 599);
                fake::Clock.now += 20 * (599 - (-1990) - 1);
            } else if (frame == 2) {
                Check(problems, frame, display, -1990);
                fake::Clock.now += 20 * 10;
            } else if (frame == 3) {
                Check(problems, frame, display, 630);
                fake::Clock.now += 20 * 30;
            } else if (frame == 4) {
                Check(problems, frame, display, 599);
                HoldKey(SDLK_ESCAPE);
            }
        },
        20);
    Menu.Credits();
    EXPECT_EQ(at, 4);
    EXPECT_TRUE(problems.empty()) << problems.front();
}

TEST_F(Credits, WhatEndsThem)
{
    struct row {
        const char* name;
        bool stalePress;    // an earlier screen left slot 0 with a press, the button since let go
        SDLKey key;         // held from frame 3, or SDLK_UNKNOWN
        int press, release; // mouse frames, or 0
        int flips;          // frames drawn before the credits returned
    };
    const row rows[] = {
        {"Escape", false, SDLK_ESCAPE, 0, 0, 3},
        {"Return", false, SDLK_RETURN, 0, 0, 3},
        {"other keys do nothing", false, SDLK_SPACE, 0, 0, 40},
        {"a press alone does nothing; its release ends them", false, SDLK_UNKNOWN, 3, 20, 20},
        {"a press from an earlier screen ends them at once", true, SDLK_UNKNOWN, 0, 0, 0},
    };
    for (const row& r : rows) {
        Mouse.Reset();
        Mouse.edge[0] = r.stalePress ? 1 : 0;
        OnFlip([&](int frame, SDL_Surface*) {
            if (frame == 3 && r.key != SDLK_UNKNOWN)
                HoldKey(r.key);
            if (frame == r.press) {
                PointAt(100, 100);
                Press();
            }
            if (frame == r.release)
                Release();
            if (frame == 40) {
                LetGoAllKeys();
                HoldKey(SDLK_ESCAPE);
            }
        });
        Menu.Credits();
        EXPECT_EQ(frames, r.flips) << r.name;
        LetGoAllKeys();
        Keyboard.Init();
    }
}

}
