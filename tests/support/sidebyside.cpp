/*
 * Checks that a drawing leaves the screen surface byte for byte as a reference does. The surface
 * is filled with fixed seeded noise before each, so bytes neither draws still match. Scrambled
 * tells whether the reference drew anything at all.
 */
#include "support/sidebyside.h"

#include <cstring>
#include <random>
#include <string>

#include "platform/screen.h"

namespace {

const std::string& Noise(size_t bytes)
{
    // With a fixed seed, regrowing yields the same prefix, so every size sees the same noise.
    static std::string noise;
    if (noise.size() < bytes) {
        std::mt19937 random(11);
        noise.resize(bytes);
        for (char& c : noise)
            c = static_cast<char>(random());
    }
    return noise;
}

Uint8* RowOf(SDL_Surface* s, int y)
{
    return static_cast<Uint8*>(s->pixels) + static_cast<size_t>(y) * s->pitch;
}

bool Scrambled(SDL_Surface* s)
{
    // Noise covers pixel bytes only, w times bytes per pixel per row, leaving padding as it was.
    const size_t row = static_cast<size_t>(s->w) * s->format->BytesPerPixel;
    const std::string& noise = Noise(row * s->h);
    for (int y = 0; y < s->h; y++)
        if (std::memcmp(RowOf(s, y), noise.data() + y * row, row) != 0)
            return false;
    return true;
}

::testing::AssertionResult Holds(SDL_Surface* s, const std::string& want)
{
    const char* got = static_cast<const char*>(s->pixels);
    if (std::memcmp(got, want.data(), want.size()) == 0)
        return ::testing::AssertionSuccess();
    int differ = 0;
    size_t first = 0;
    for (size_t i = 0; i < want.size(); i++)
        if (got[i] != want[i] && differ++ == 0)
            first = i;
    return ::testing::AssertionFailure() << differ << " bytes differ, the first in row " << first / s->pitch
                                         << " at byte " << first % s->pitch;
}

}

void Scramble(SDL_Surface* s)
{
    const size_t row = static_cast<size_t>(s->w) * s->format->BytesPerPixel;
    const std::string& noise = Noise(row * s->h);
    SDL_LockSurface(s);
    for (int y = 0; y < s->h; y++)
        std::memcpy(RowOf(s, y), noise.data() + y * row, row);
    SDL_UnlockSurface(s);
}

::testing::AssertionResult SameAsReference(const std::function<void()>& drawing, const std::function<void()>& reference,
                                           int& drawnCases)
{
    static std::string want;
    SDL_Surface* s = Screen.GetSurface();
    Scramble(s);
    reference();
    s = Screen.GetSurface();
    SDL_LockSurface(s);
    // A case counts as drawn when the reference changed at least one pixel byte.
    drawnCases += !Scrambled(s);
    // The whole pitch*h block is kept, padding included, and Holds compares all of it.
    want.assign(static_cast<const char*>(s->pixels), static_cast<size_t>(s->pitch) * s->h);
    SDL_UnlockSurface(s);
    Scramble(s);
    drawing();
    SDL_LockSurface(s);
    const ::testing::AssertionResult same = Holds(s, want);
    SDL_UnlockSurface(s);
    return same;
}
