// Test doubles for a few SDL calls, linked into every test program in place of SDL's own.
// Each one passes through to SDL until a test switches it on, and serves only the main thread:
// SDL's own threads always get the real function.
#ifndef RAVELITH_TEST_FAKESDL_H
#define RAVELITH_TEST_FAKESDL_H

#include <SDL.h>

#include <functional>

namespace fake {

// The tick counter. With the fake clock on, SDL_GetTicks returns `now` and then advances it
// by `autoStep` (so that busy waits end), and SDL_Delay(ms) adds ms without sleeping.
// `onTick` runs after every change of `now`: scripted peers act from it.
struct clock {
    bool on = false;
    Uint32 now = 0;
    Uint32 autoStep = 1;
    int delayCalls = 0;
    Uint32 delayed = 0;
    std::function<void()> onTick;
};
extern clock Clock;

// Moves the fake clock on by ms and runs its onTick, as SDL_Delay(ms) does.
void Advance(Uint32 ms);

// The mouse as SDL_GetMouseState reports it; the dummy video driver cannot press buttons.
struct mousestate {
    bool on = false;
    int x = 0;
    int y = 0;
    Uint8 buttons = 0;
};
extern mousestate Mouse;

// The next `failSetVideoMode` calls of SDL_SetVideoMode fail (return null) without calling SDL.
extern int failSetVideoMode;

// Runs in each SDL_PumpEvents of the main thread, before SDL's own pump: there a test acts as
// the window system, whose news (a key going down, say) only a pump brings in.
extern std::function<void()> onPumpEvents;

// Puts every fake back to pass-through.
void Reset();

}

#endif
