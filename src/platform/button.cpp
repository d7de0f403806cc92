/*
 * Turns the left mouse button's state, polled once per frame by Update, into single clicks on a
 * rectangle. Draw paints the rectangle pressed or as its background, going by the showPressed that
 * the latest Update left.
 */
#include "platform/button.h"

#include "platform/gfx.h"
#include "platform/mouse.h"
#include "platform/screen.h"

button::button(Sint32 left, Sint32 top, Sint32 right, Sint32 bottom, SDL_Surface* pressed, SDL_Surface* back)
    : x1(left), y1(top), x2(right), y2(bottom), pressedImage(pressed), background(back), armed(0), pressedInside(0),
      showPressed(0)
{
}

button::~button() {}

bool button::Inside(int x, int y) const
{
    return x1 <= x && x <= x2 && y1 <= y && y <= y2;
}

int button::Update()
{
    int x = 0;
    int y = 0;
    Mouse.GetPosition(&x, &y);
    // Any press arms the button, wherever it happens; only one inside can become a click.
    if (armed == 0 && Mouse.LeftDown() == 1) {
        armed = 1;
        pressedInside = Inside(x, y) ? 1 : 0;
    }
    // The pressed look follows the pointer. It shows only while a press that began inside is held
    // over the rectangle, and it goes when the pointer is dragged out.
    showPressed = (pressedInside != 0 && Inside(x, y)) ? 1 : 0;
    if (armed == 0)
        return 0;
    if (Mouse.LeftDown() == 1)
        return 0;
    // On release, a click needs the press and the release both inside. Pressing inside and letting
    // go outside gives 0 and disarms the button.
    const int clicked = (pressedInside != 0 && Inside(x, y)) ? 1 : 0;
    armed = 0;
    pressedInside = 0;
    return clicked;
}

void button::Draw()
{
    SDL_Surface* display = Screen.GetSurface();
    if (pressedImage != nullptr) {
        if (showPressed != 0)
            Gfx.Blit(display, pressedImage, x1, y1);
        else
            Gfx.BlitRect(display, background, x1, y1, pressedImage->w, pressedImage->h, x1, y1);
    } else {
        Gfx.BlitRect(display, background, x1, y1, x2 - x1, y2 - y1, x1, y1);
    }
}
