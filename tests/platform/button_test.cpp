// Buttons: a click is a press and a release both inside the rectangle; while held inside the
// button shows its pressed picture, otherwise its area is restored from the background.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/button.h"
#include "platform/screen.h"
#include "support/fakesdl.h"
#include "support/pictures.h"

namespace {

// One poll of the button: where the pointer is, whether the left button is held, and what
// the poll should give.
struct poll {
    int x, y;
    bool down;
    int result;
    int showPressed;
};

class Button : public ::testing::Test {
protected:
    void SetUp() override
    {
        fake::Reset();
        fake::Mouse.on = true;
    }
    void TearDown() override { fake::Reset(); }

    static void Run(button& b, const std::vector<poll>& polls)
    {
        for (size_t i = 0; i < polls.size(); i++) {
            fake::Mouse.x = polls[i].x;
            fake::Mouse.y = polls[i].y;
            fake::Mouse.buttons = polls[i].down ? SDL_BUTTON(1) : 0;
            EXPECT_EQ(b.Update(), polls[i].result) << "poll " << i;
            EXPECT_EQ(b.showPressed, polls[i].showPressed) << "poll " << i;
        }
    }
};

}

TEST_F(Button, ClickTable)
{
    struct scenario {
        const char* name;
        std::vector<poll> polls;
    };
    // The rectangle is (100, 50) to (200, 80), both edges included.
    const scenario scenarios[] = {
        {"press and release inside",
         {{150, 60, false, 0, 0}, {150, 60, true, 0, 1}, {150, 60, true, 0, 1}, {150, 60, false, 1, 1},
          {150, 60, false, 0, 0}}},
        {"top left to bottom right corner", {{100, 50, true, 0, 1}, {200, 80, false, 1, 1}}},
        {"bottom right to top left corner", {{200, 80, true, 0, 1}, {100, 50, false, 1, 1}}},
        {"pressed just left of it", {{99, 60, true, 0, 0}, {150, 60, false, 0, 0}}},
        {"pressed just above it", {{150, 49, true, 0, 0}, {150, 60, false, 0, 0}}},
        {"released just right of it", {{150, 60, true, 0, 1}, {201, 60, false, 0, 0}}},
        {"released just below it", {{150, 60, true, 0, 1}, {150, 81, false, 0, 0}}},
        {"in, out, released out",
         {{150, 60, true, 0, 1}, {300, 60, true, 0, 0}, {300, 60, false, 0, 0}, {150, 60, false, 0, 0}}},
        {"in, out and back in, released in",
         {{150, 60, true, 0, 1}, {300, 60, true, 0, 0}, {160, 70, true, 0, 1}, {160, 70, false, 1, 1},
          {160, 70, false, 0, 0}}},
        {"out, moved in, released in",
         {{10, 10, true, 0, 0}, {150, 60, true, 0, 0}, {150, 60, false, 0, 0}, {150, 60, false, 0, 0}}},
        {"a press elsewhere, then a click",
         {{10, 10, true, 0, 0}, {150, 60, false, 0, 0}, {150, 60, true, 0, 1}, {150, 60, false, 1, 1}}},
        {"two clicks in a row",
         {{150, 60, true, 0, 1}, {150, 60, false, 1, 1}, {150, 60, true, 0, 1}, {150, 60, false, 1, 1}}},
    };
    for (const scenario& s : scenarios) {
        SCOPED_TRACE(s.name);
        button b(100, 50, 200, 80, nullptr, nullptr);
        Run(b, s.polls);
    }

    // The right or middle button neither arms nor clicks.
    button b(100, 50, 200, 80, nullptr, nullptr);
    fake::Mouse.x = 150;
    fake::Mouse.y = 60;
    fake::Mouse.buttons = SDL_BUTTON(3);
    EXPECT_EQ(b.Update(), 0);
    EXPECT_EQ(b.armed, 0);
    fake::Mouse.buttons = 0;
    EXPECT_EQ(b.Update(), 0);
}

TEST_F(Button, PressAndReleaseBetweenTwoPollsIsNotSeen)
{
    button b(0, 0, 10, 10, nullptr, nullptr);
    Run(b, {{5, 5, false, 0, 0}, {5, 5, false, 0, 0}});
    EXPECT_EQ(b.armed, 0);
}

TEST_F(Button, EveryPolledButtonIsArmedByAnyPress)
{
    button left(0, 0, 99, 99, nullptr, nullptr);
    button right(200, 0, 299, 99, nullptr, nullptr);
    fake::Mouse.buttons = SDL_BUTTON(1);
    fake::Mouse.x = 50;
    fake::Mouse.y = 50;
    left.Update();
    right.Update();
    EXPECT_EQ(left.armed, 1);
    EXPECT_EQ(left.pressedInside, 1);
    EXPECT_EQ(right.armed, 1);
    EXPECT_EQ(right.pressedInside, 0);

    // Released over the right one: it was pressed elsewhere, so neither clicks.
    fake::Mouse.buttons = 0;
    fake::Mouse.x = 250;
    EXPECT_EQ(left.Update(), 0);
    EXPECT_EQ(right.Update(), 0);
    EXPECT_EQ(right.armed, 0);
    EXPECT_EQ(right.pressedInside, 0);
}

namespace {

class ButtonDrawing : public Button {
protected:
    void SetUp() override
    {
        Button::SetUp();
        // Each background pixel tells where it is; the display starts a colour of its own.
        background = MakeSurface(800, 600, [](int x, int y) {
            return rgb{static_cast<Uint8>(100 + x % 100), static_cast<Uint8>(x / 100), static_cast<Uint8>(y)};
        });
        pressed = MakeSurface(30, 20, [](int, int) { return rgb{9, 200, 9}; });
        FillSurface(Screen.GetSurface(), rgb{1, 1, 1});
    }
    void TearDown() override
    {
        SDL_FreeSurface(background);
        SDL_FreeSurface(pressed);
        Button::TearDown();
    }

    // Whether the display shows the background exactly over the rectangle.
    bool ShowsBackground(int x, int y, int w, int h)
    {
        for (int j = y; j < y + h; j++)
            for (int i = x; i < x + w; i++)
                if (!(PixelAt(Screen.GetSurface(), i, j) == PixelAt(background, i, j)))
                    return false;
        return true;
    }

    SDL_Surface* background = nullptr;
    SDL_Surface* pressed = nullptr;
};

}

TEST_F(ButtonDrawing, PressedPictureWhileHeldThenItsAreaRestored)
{
    button b(100, 50, 200, 80, pressed, background);
    SDL_Surface* display = Screen.GetSurface();
    const std::string start = Snapshot(display);

    // Not pressed: the area of the pressed picture's size comes back from the background.
    b.Draw();
    diffarea d = Difference(display, start, Snapshot(display));
    EXPECT_EQ(d.count, 30 * 20);
    EXPECT_EQ(d.left, 100);
    EXPECT_EQ(d.top, 50);
    EXPECT_EQ(d.right, 129);
    EXPECT_EQ(d.bottom, 69);
    EXPECT_TRUE(ShowsBackground(100, 50, 30, 20));

    // Held inside: the picture is shown, and nothing else changes.
    FillSurface(display, rgb{1, 1, 1});
    fake::Mouse.x = 190;
    fake::Mouse.y = 75;
    fake::Mouse.buttons = SDL_BUTTON(1);
    b.Update();
    b.Draw();
    d = Difference(display, start, Snapshot(display));
    EXPECT_EQ(d.count, 30 * 20);
    EXPECT_EQ(d.left, 100);
    EXPECT_EQ(d.top, 50);
    EXPECT_EQ(d.right, 129);
    EXPECT_EQ(d.bottom, 69);
    EXPECT_EQ(PixelAt(display, 100, 50), (rgb{9, 200, 9}));
    EXPECT_EQ(PixelAt(display, 129, 69), (rgb{9, 200, 9}));

    // The poll that reports the click still shows it pressed.
    fake::Mouse.buttons = 0;
    EXPECT_EQ(b.Update(), 1);
    b.Draw();
    EXPECT_EQ(PixelAt(display, 115, 60), (rgb{9, 200, 9}));

    // The next poll clears it, and drawing restores the background.
    EXPECT_EQ(b.Update(), 0);
    b.Draw();
    EXPECT_TRUE(ShowsBackground(100, 50, 30, 20));
    d = Difference(display, start, Snapshot(display));
    EXPECT_EQ(d.count, 30 * 20);
}

TEST_F(ButtonDrawing, PressedPictureHiddenWhileThePointerIsOutside)
{
    button b(100, 50, 200, 80, pressed, background);
    SDL_Surface* display = Screen.GetSurface();
    fake::Mouse.x = 150;
    fake::Mouse.y = 60;
    fake::Mouse.buttons = SDL_BUTTON(1);
    b.Update();
    b.Draw();
    EXPECT_EQ(PixelAt(display, 110, 55), (rgb{9, 200, 9}));

    fake::Mouse.x = 400;
    b.Update();
    b.Draw();
    EXPECT_TRUE(ShowsBackground(100, 50, 30, 20));
}

TEST_F(ButtonDrawing, WithoutAPictureItOnlyRestoresOneColumnAndRowLessThanItsRectangle)
{
    button b(100, 50, 200, 80, nullptr, background);
    SDL_Surface* display = Screen.GetSurface();
    const std::string start = Snapshot(display);
    for (bool down : {false, true}) {
        SCOPED_TRACE(down);
        FillSurface(display, rgb{1, 1, 1});
        fake::Mouse.x = 150;
        fake::Mouse.y = 60;
        fake::Mouse.buttons = down ? SDL_BUTTON(1) : 0;
        b.Update();
        b.Draw();
        const diffarea d = Difference(display, start, Snapshot(display));
        EXPECT_EQ(d.count, 100 * 30);
        EXPECT_EQ(d.left, 100);
        EXPECT_EQ(d.top, 50);
        EXPECT_EQ(d.right, 199);
        EXPECT_EQ(d.bottom, 79);
        EXPECT_TRUE(ShowsBackground(100, 50, 100, 30));
    }
}
