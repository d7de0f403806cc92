// The mouse: the left button read from SDL's mouse state, and press and release edges kept
// apart for each caller slot.
#include <gtest/gtest.h>

#include "platform/mouse.h"
#include "support/fakesdl.h"

namespace {

class Pointer : public ::testing::Test {
protected:
    void SetUp() override
    {
        fake::Reset();
        fake::Mouse.on = true;
        Mouse.Reset();
    }
    void TearDown() override
    {
        fake::Reset();
        Mouse.Reset();
    }
};

}

TEST_F(Pointer, OnlyTheLeftButtonCounts)
{
    struct row {
        Uint8 buttons;
        int down;
    };
    const row rows[] = {
        {0, 0},
        {SDL_BUTTON(1), 1},
        {SDL_BUTTON(2), 0},
        {SDL_BUTTON(3), 0},
        {SDL_BUTTON(1) | SDL_BUTTON(3), 1},
        {SDL_BUTTON(2) | SDL_BUTTON(3), 0},
        {0xff, 1},
        {0xfe, 0},
    };
    for (const row& r : rows) {
        fake::Mouse.buttons = r.buttons;
        EXPECT_EQ(Mouse.LeftDown(), r.down) << "buttons " << int(r.buttons);
    }
}

TEST_F(Pointer, PositionComesFromTheMouseState)
{
    fake::Mouse.x = 799;
    fake::Mouse.y = 0;
    int x = -1;
    int y = -1;
    Mouse.GetPosition(&x, &y);
    EXPECT_EQ(x, 799);
    EXPECT_EQ(y, 0);
}

TEST_F(Pointer, EachSlotSeesItsOwnPressAndRelease)
{
    const Uint8 up = 0;
    const Uint8 down = SDL_BUTTON(1);
    struct row {
        Uint8 buttons;
        int slot;
        int edge;
    };
    const row rows[] = {
        {up, 1, 0},
        {down, 1, 2},   // first call that finds it down
        {down, 1, 0},   // still down
        {down, 0, 2},   // slot 0 has not seen this press yet
        {down, 0, 0},
        {up, 1, 1},     // first call that finds it up
        {up, 1, 0},
        {down, 2, 2},   // the spare slot too
        {up, 0, 1},
        {up, 0, 0},
        {SDL_BUTTON(3), 1, 0},  // the right button is no press
        {down | SDL_BUTTON(3), 1, 2},
        {up, 2, 1},
        {up, 1, 1},
    };
    for (size_t i = 0; i < sizeof rows / sizeof rows[0]; i++) {
        fake::Mouse.buttons = rows[i].buttons;
        EXPECT_EQ(Mouse.ButtonEdge(rows[i].slot), rows[i].edge) << "row " << i;
    }
}

TEST_F(Pointer, APressAndReleaseBetweenTwoCallsIsNotSeen)
{
    fake::Mouse.buttons = 0;
    EXPECT_EQ(Mouse.ButtonEdge(0), 0);
    fake::Mouse.buttons = SDL_BUTTON(1);
    EXPECT_EQ(Mouse.ButtonEdge(1), 2);
    fake::Mouse.buttons = 0;
    EXPECT_EQ(Mouse.ButtonEdge(0), 0);
}

TEST_F(Pointer, ResetWithTheButtonHeldGivesAFreshPress)
{
    fake::Mouse.buttons = SDL_BUTTON(1);
    for (int slot = 0; slot < 3; slot++)
        EXPECT_EQ(Mouse.ButtonEdge(slot), 2);
    for (int slot = 0; slot < 3; slot++)
        EXPECT_EQ(Mouse.ButtonEdge(slot), 0);
    Mouse.Reset();
    for (int slot = 0; slot < 3; slot++)
        EXPECT_EQ(Mouse.ButtonEdge(slot), 2) << "slot " << slot;

    // After a reset with the button up, there is no release to report.
    Mouse.Reset();
    fake::Mouse.buttons = 0;
    for (int slot = 0; slot < 3; slot++)
        EXPECT_EQ(Mouse.ButtonEdge(slot), 0) << "slot " << slot;
}
