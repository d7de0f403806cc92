/*
 * Wraps five SDL calls, each calling SDL's own function unless its fake in namespace fake is on
 * and the caller is the thread that ran static initialisation. The fake clock moves only through
 * Advance, which SDL_Delay calls and SDL_GetTicks calls with autoStep; every move runs onTick.
 */
#include "support/fakesdl.h"

#include <dlfcn.h>
#include <pthread.h>

namespace fake {

clock Clock;
mousestate Mouse;
int failSetVideoMode = 0;
std::function<void()> onPumpEvents;

void Reset()
{
    Clock = clock();
    Mouse = mousestate();
    failSetVideoMode = 0;
    // No pump hook survives into the next test.
    onPumpEvents = nullptr;
}

void Advance(Uint32 ms)
{
    Clock.now += ms;
    // onTick runs after now has moved, so a scripted peer sees the new time.
    if (Clock.onTick)
        Clock.onTick();
}

}

namespace {

const pthread_t mainThread = pthread_self();

bool OnMainThread()
{
    return pthread_equal(pthread_self(), mainThread) != 0;
}

template <typename F>
F Real(const char* name)
{
    return reinterpret_cast<F>(dlsym(RTLD_NEXT, name));
}

}

extern "C" {

Uint32 SDL_GetTicks(void)
{
    static auto real = Real<Uint32 (*)(void)>("SDL_GetTicks");
    if (!fake::Clock.on || !OnMainThread())
        return real();
    // Gives the time before the step: with now 10 and autoStep 1 it returns 10 and leaves 11, and
    // onTick runs inside this call. With autoStep 0 only SDL_Delay moves the clock.
    const Uint32 t = fake::Clock.now;
    if (fake::Clock.autoStep != 0)
        fake::Advance(fake::Clock.autoStep);
    return t;
}

void SDL_Delay(Uint32 ms)
{
    static auto real = Real<void (*)(Uint32)>("SDL_Delay");
    if (!fake::Clock.on || !OnMainThread()) {
        real(ms);
        return;
    }
    // The total asked for is kept for tests to check; nothing sleeps.
    fake::Clock.delayCalls++;
    fake::Clock.delayed += ms;
    fake::Advance(ms);
}

Uint8 SDL_GetMouseState(int* x, int* y)
{
    static auto real = Real<Uint8 (*)(int*, int*)>("SDL_GetMouseState");
    if (!fake::Mouse.on || !OnMainThread())
        return real(x, y);
    if (x != nullptr)
        *x = fake::Mouse.x;
    if (y != nullptr)
        *y = fake::Mouse.y;
    return fake::Mouse.buttons;
}

void SDL_PumpEvents(void)
{
    static auto real = Real<void (*)(void)>("SDL_PumpEvents");
    // The hook runs whether or not any other fake is on, and SDL's own pump always follows.
    if (fake::onPumpEvents && OnMainThread())
        fake::onPumpEvents();
    real();
}

SDL_Surface* SDL_SetVideoMode(int width, int height, int bpp, Uint32 flags)
{
    static auto real = Real<SDL_Surface* (*)(int, int, int, Uint32)>("SDL_SetVideoMode");
    // Counts down: with 2, the next two calls are refused and the third reaches SDL.
    if (fake::failSetVideoMode > 0 && OnMainThread()) {
        fake::failSetVideoMode--;
        SDL_SetError("video mode refused by the test");
        return nullptr;
    }
    return real(width, height, bpp, flags);
}

}
