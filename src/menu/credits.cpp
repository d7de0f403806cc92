// The credits: a fixed table of lines scrolled upward over their background, for ever, until
// the player presses Escape or Return or clicks.
#include "menu/credits.h"

#include <SDL.h>

#include "browser/menu.h"
#include "platform/font.h"
#include "platform/gfx.h"
#include "platform/keyboard.h"
#include "platform/mouse.h"
#include "platform/screen.h"
#include "platform/ticks.h"

// The leading blanks are kept: the lines are centred, so they shift the text to the right.
const char* const CreditLines[creditLineCount] = {
#include "menu/creditlines.inc"
};

namespace {

// A line is drawn, and restored after the flip, while its y lies in this band.
bool LineVisible(int y)
{
    return -49 <= y && y <= 629;
}

}

void menu::Credits()
{
    const char* lines[creditLineCount];
    int offsets[creditLineCount];
    int widths[creditLineCount];
    for (int i = 0; i < creditLineCount; i++) {
        lines[i] = CreditLines[i];
        offsets[i] = 30 * i;
        widths[i] = MenuFont.TextWidth(lines[i]);
    }
    Gfx.Blit(Screen.GetSurface(), creditsBackground, 0, 0);
    int s = 600;
    Uint32 t = SDL_GetTicks();
    // The mouse's edge slots are left as they are: a press that an earlier screen saw ends the
    // credits at the release.
    for (;;) {
        if (Keyboard.KeyHit(SDLK_ESCAPE) == 1)
            return;
        if (Mouse.ButtonEdge(0) == 1)
            return;
        if (Keyboard.KeyHit(SDLK_RETURN) == 1)
            return;
        Keyboard.Update();
        // One pixel every 20 ms, caught up in whole steps; after the last line the text comes in
        // again from below.
        while (ticks::Reached(SDL_GetTicks(), t)) {
            s--;
            t += 20;
            if (s < -2000)
                s = 630;
        }
        SDL_Surface* display = Screen.GetSurface();
        for (int i = 0; i < creditLineCount; i++) {
            const int y = s + offsets[i];
            if (LineVisible(y))
                MenuFont.Print(display, lines[i], 400, y, font::centreX | font::centreY);
        }
        SDL_Flip(display);
        display = Screen.GetSurface();
        for (int i = 0; i < creditLineCount; i++) {
            const int y = s + offsets[i];
            if (LineVisible(y))
                Gfx.BlitRect(display, creditsBackground, 400 - widths[i] / 2, y - 20, widths[i], 50,
                             400 - widths[i] / 2, y - 20);
        }
    }
}
