// The loop that every menu screen runs: logic in steps of 10 ms of the tick counter (100 a
// second, caught up when behind), and a frame drawn and flipped on every pass in which the logic
// is ahead of real time. It never sleeps.
#ifndef RAVELITH_SCREENLOOP_H
#define RAVELITH_SCREENLOOP_H

#include <SDL.h>

#include "platform/keyboard.h"
#include "platform/screen.h"
#include "platform/ticks.h"

namespace screenloop {

// `step(t)` is one logic step, run after the event pump with the step clock t, which it sets
// anew when another screen has returned (so the time spent there is not caught up); it returns
// true to close the screen, which happens right after the next frame. `draw()` draws a frame;
// the loop flips it.
template <typename Step, typename Draw>
void Run(Step step, Draw draw)
{
    Uint32 t = SDL_GetTicks();
    bool closing = false;
    for (;;) {
        if (!ticks::Reached(SDL_GetTicks(), t)) {
            draw();
            SDL_Flip(Screen.GetSurface());
            if (closing)
                return;
            continue;
        }
        t += ticks::stepTime;
        Keyboard.Update();
        if (step(t))
            closing = true;
    }
}

}

#endif
