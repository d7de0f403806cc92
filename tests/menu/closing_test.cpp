// The window's close control ends the program from every menu screen, also while the key setup
// screen waits for a key; there the quit keys win over the Escape that they include.
#include <gtest/gtest.h>

#include <signal.h>
#include <unistd.h>

#include <functional>

#include "browser/menu.h"
#include "screenfixture.h"
#include "support/keys.h"

namespace {

class Closing : public menuscreen {};

// A wait that never ends is cut off by a signal, which the test takes for a failure.
void CutOffAfter(unsigned seconds)
{
    signal(SIGALRM, SIG_DFL);
    alarm(seconds);
}

TEST_F(Closing, EveryMenuScreenEndsTheProgram)
{
    struct row {
        const char* name;
        std::function<void()> open;
    };
    static Uint16 binding = SDLK_a;
    const row rows[] = {
        {"main menu", [] { Menu.Run(); }},
        {"options", [] { Menu.Options(); }},
        {"key setup", [] { Menu.SetKeys(); }},
        {"credits", [] { Menu.Credits(); }},
        {"waiting for a key", [] { Menu.WaitForKey(&binding); }},
    };
    for (const row& r : rows) {
        // A screen that never takes the event runs into the driver's frame limit; one that
        // never draws, into the alarm.
        OnFlip([](int, SDL_Surface*) {});
        EXPECT_EXIT(
            {
                CutOffAfter(20);
                PushEvent(SDL_QUIT);
                r.open();
            },
            ::testing::ExitedWithCode(1), "Quitting\\.\\.\n$")
            << r.name;
    }
}

TEST_F(Closing, EscapeWithF10WhileWaitingForAKeyEndsTheProgram)
{
    Uint16 binding = SDLK_a;
    EXPECT_EXIT(
        {
            CutOffAfter(20);
            HoldKey(SDLK_ESCAPE);
            HoldKey(SDLK_F10);
            PushEvent(SDL_USEREVENT);
            Menu.WaitForKey(&binding);
        },
        ::testing::ExitedWithCode(1), "Quitting\\.\\.\n$");
}

}
