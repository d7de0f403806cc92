// The main menu: each button opens its screen and the menu comes back whole; nothing opens
// without a click; the quit button returns after one more step and one more frame.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "browser/menu.h"
#include "platform/keyboard.h"
#include "screenfixture.h"
#include "support/fakesdl.h"
#include "support/keys.h"

namespace {

// Centres of the four buttons.
const int buttonX = 394;
const int networkGameY = 349, optionsY = 409, creditsY = 469, quitY = 529;

class MainMenu : public menuscreen {
protected:
    // The first problem with a frame against the whole main menu picture, if any.
    static void CheckWhole(std::vector<std::string>& problems, int frame, SDL_Surface* display)
    {
        SDL_Surface* expected = Copy(Menu.mainBackground);
        const ::testing::AssertionResult same = SameArea(display, expected, 0, 0, 800, 600);
        if (!same)
            problems.push_back("frame " + std::to_string(frame) + ": " + same.message());
        SDL_FreeSurface(expected);
    }
};

TEST_F(MainMenu, EachButtonOpensItsScreenAndTheMenuComesBackWhole)
{
    struct row {
        const char* name;
        int y;                        // the button
        SDL_Surface* menu::*picture;  // the screen's background
        int leaveX, leaveY;           // clicked to leave it, or (0, 0) for Escape
    };
    const row rows[] = {
        {"network game", networkGameY, &menu::networkBackground, 72, 538},
        {"options", optionsY, &menu::optionsBackground, 138, 375},
        {"credits", creditsY, &menu::creditsBackground, 0, 0},
    };
    for (const row& r : rows) {
        // Click at frame 2 (released at 3): the screen opens in the step after frame 3 and draws
        // from frame 4; it is left at frame 8, and the menu draws again from frame 9 (Escape)
        // or from frame 11 (a click, whose screen returns after one more frame).
        const bool escape = r.leaveX == 0;
        const int back = escape ? 9 : 11;
        std::vector<std::string> problems;
        OnFlip([&](int frame, SDL_Surface* display) {
            ClickAt(frame, 2, buttonX, r.y);
            if (frame == 6) {
                SDL_Surface* expected = Copy(Menu.*r.picture);
                const ::testing::AssertionResult same = SameArea(display, expected, 0, 0, 800, 50, 1);
                if (!same)
                    problems.push_back(std::string("its screen: ") + same.message());
                SDL_FreeSurface(expected);
            }
            if (escape && frame == 8)
                HoldKey(SDLK_ESCAPE);
            if (!escape)
                ClickAt(frame, 8, r.leaveX, r.leaveY);
            if (frame == back) {
                LetGoAllKeys();
                CheckWhole(problems, frame, display);
            }
            ClickAt(frame, back + 2, buttonX, quitY);
        });
        Menu.Run();
        EXPECT_TRUE(problems.empty()) << r.name << ": " << problems.front();
        EXPECT_EQ(frames, back + 4) << r.name;
        Keyboard.Init();
    }
}

TEST_F(MainMenu, NothingOpensWithoutAClick)
{
    // A press on the options button released outside it, then Escape held alone for a while.
    std::vector<std::string> problems;
    OnFlip([&](int frame, SDL_Surface* display) {
        if (frame == 2) {
            PointAt(buttonX, optionsY);
            Press();
        } else if (frame == 4) {
            PointAt(buttonX, 300);
        } else if (frame == 5) {
            Release();
        } else if (frame == 8) {
            HoldKey(SDLK_ESCAPE);
        } else if (frame == 80) {
            LetGoAllKeys();
        }
        if (frame >= 6 && frame < 90)
            CheckWhole(problems, frame, display);
        ClickAt(frame, 90, buttonX, quitY);
    });
    Menu.Run();
    EXPECT_TRUE(problems.empty()) << problems.size() << " frames were not the main menu; " << problems.front();
    EXPECT_EQ(frames, 92);
}

TEST_F(MainMenu, QuitReturnsAfterOneMoreStepAndFrame)
{
    // Pressed, the button shows its pressed picture; after the click the menu polls once more,
    // which takes the pressed look away, and returns right after the next frame.
    std::vector<std::string> problems;
    OnFlip([&](int frame, SDL_Surface* display) {
        ClickAt(frame, 1, buttonX, quitY);
        if (frame == 2) {
            SDL_Surface* expected = Copy(Menu.mainBackground);
            SDL_Rect at = {314, 504, 0, 0};
            SDL_BlitSurface(Menu.quitPressed, nullptr, expected, &at);
            const ::testing::AssertionResult same = SameArea(display, expected, 314, 504, Menu.quitPressed->w,
                                                             Menu.quitPressed->h);
            if (!same)
                problems.push_back(std::string("pressed look: ") + same.message());
            SDL_FreeSurface(expected);
        }
        if (frame == 3)
            CheckWhole(problems, frame, display);
    });
    Menu.Run();
    EXPECT_TRUE(problems.empty()) << problems.front();
    EXPECT_EQ(frames, 3);
}

TEST_F(MainMenu, TimeSpentInAnotherScreenIsNotCaughtUp)
{
    // Every tick takes a millisecond here. Five seconds pass in the credits; back in the menu,
    // its first frame follows at once instead of after five hundred steps.
    fake::Clock.autoStep = 1;
    Uint32 left = 0;
    Uint32 drawn = 0;
    int leaveFrame = 0;
    OnFlip(
        [&](int frame, SDL_Surface*) {
            if (frame == 20) {
                PointAt(buttonX, creditsY);
                Press();
            } else if (frame == 80) {
                Release();
            } else if (frame == 400) {
                leaveFrame = frame;
                fake::Clock.now += 5000;
                left = fake::Clock.now;
                HoldKey(SDLK_ESCAPE);
            } else if (frame == 401) {
                drawn = fake::Clock.now;
                LetGoAllKeys();
                PointAt(buttonX, quitY);
                Press();
            } else if (frame == 460) {
                Release();
            }
        },
        0, 100000);
    Menu.Run();
    ASSERT_EQ(leaveFrame, 400);
    EXPECT_LT(drawn, left + 50) << "the menu ran the steps of the time spent in the credits";
}

TEST_F(MainMenu, KeepsSteppingWhenTheTickCounterWraps)
{
    // The menu opens 301 ms before the tick counter wraps: the wrap falls between frames 31 and
    // 32. The options are opened with a click at frame 40 and left at frame 46, the quit button
    // is clicked at frame 51: the same frames as anywhere else on the clock. The same again
    // where the counter passes half its range, as a signed number turning negative.
    for (Uint32 wrap : {0u, 0x80000000u}) {
        fake::Clock.now = wrap - 301;
        EndIfDrawingStops("main menu");
        OnFlip([&](int frame, SDL_Surface*) {
            ClickAt(frame, 40, buttonX, optionsY);
            ClickAt(frame, 46, 138, 375);
            ClickAt(frame, 51, buttonX, quitY);
        });
        Menu.Run();
        EXPECT_EQ(frames, 53) << "wrapping at " << wrap;
    }
}

TEST_F(MainMenu, MouseEdgesAreNotClearedWhenAScreenReturns)
{
    // The credits are left with Escape while the button is still held; the button is let go in
    // the main menu. Opened again, the credits see that release at their first pass and end
    // before drawing anything, so the main menu's picture is back at once.
    std::vector<std::string> problems;
    OnFlip([&](int frame, SDL_Surface* display) {
        ClickAt(frame, 2, buttonX, creditsY);  // the credits draw from frame 4
        if (frame == 5) {
            PointAt(100, 100);
            Press();
        } else if (frame == 7) {
            HoldKey(SDLK_ESCAPE);
        } else if (frame == 8) {
            LetGoAllKeys();
            Release();
        }
        ClickAt(frame, 10, buttonX, creditsY);
        if (frame == 12)
            CheckWhole(problems, frame, display);
        ClickAt(frame, 14, buttonX, quitY);
    });
    Menu.Run();
    EXPECT_TRUE(problems.empty()) << problems.front();
    EXPECT_EQ(frames, 16);
}

}
