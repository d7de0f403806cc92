// The logic step of the screens, and comparisons of SDL tick times that stay right when the
// 32-bit tick counter wraps around: times are compared by their signed difference, never by
// their absolute values. Every wait, step clock and measured time of the program goes through
// these.
#ifndef RAVELITH_TICKS_H
#define RAVELITH_TICKS_H

#include <SDL.h>

namespace ticks {

// Milliseconds of one logic step of the menu, browser and match screens: 100 steps a second.
const Uint32 stepTime = 10;

// Milliseconds from `then` to `now`; negative when `then` lies ahead of `now`.
inline Sint32 Since(Uint32 now, Uint32 then)
{
    return static_cast<Sint32>(now - then);
}

// Whether `now` has reached `target`.
inline bool Reached(Uint32 now, Uint32 target)
{
    return Since(now, target) >= 0;
}

}

#endif
