#include "platform/keyboard.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "platform/screen.h"

keyboard Keyboard;

namespace {

// A key binding read from a damaged settings file can hold any 16-bit value.
bool KnownKey(int key)
{
    return key >= 0 && key < keyboard::keyCount;
}

bool LockKey(int key)
{
    return key == SDLK_NUMLOCK || key == SDLK_CAPSLOCK || key == SDLK_SCROLLOCK;
}

// The fonts carry the six Nordic letters at 127 to 132.
int CharacterCode(Uint16 unicode)
{
    if (unicode < 128)
        return unicode;
    // clang-format off
    switch (unicode) {
    case 0xC5: return 127;  // Å
    case 0xC4: return 128;  // Ä
    case 0xD6: return 129;  // Ö
    case 0xE5: return 130;  // å
    case 0xE4: return 131;  // ä
    case 0xF6: return 132;  // ö
    default: return 0;
    }
    // clang-format on
}

}

// The global instance lives in static storage, so its counters start at zero.
keyboard::keyboard() {}

keyboard::~keyboard() {}

void keyboard::Init()
{
    ResetRepeat();
    std::memset(hitCount, 0, sizeof hitCount);
}

void keyboard::ResetRepeat()
{
    keyState = SDL_GetKeyState(nullptr);
    std::memset(repeat, 0, sizeof repeat);
}

int keyboard::IsDown(int key)
{
    if (!KnownKey(key))
        return 0;
    keyState = SDL_GetKeyState(nullptr);
    return keyState[key] != 0 ? 1 : 0;
}

int keyboard::KeyHit(int key)
{
    SDL_PumpEvents();
    if (!KnownKey(key) || LockKey(key))
        return 0;
    Uint8& count = repeat[key];
    if (keyState[key] == 0) {
        count = 0;
        return 0;
    }
    if (count == 0) {
        count = 1;
        return 1;
    }
    count++;
    // With one call a 10 ms step, a held key hits at once, again after 440 ms and then every
    // 70 ms: the 45th call, then back to 38 so that every 7th call after it hits. The counter so
    // stays below 45 and fits its byte however long the key is held.
    if (count >= 45) {
        count -= 7;
        return 1;
    }
    return 0;
}

void keyboard::GlobalKeys()
{
    if (event.type == SDL_QUIT)
        Quit();
    if (keyState[SDLK_ESCAPE] != 0 && keyState[SDLK_F10] != 0)
        Quit();
    if (keyState[SDLK_ESCAPE] != 0 && keyState[SDLK_LCTRL] != 0)
        Screen.Iconify();
    if (KeyHit(SDLK_F12) == 1)
        Screen.ToggleFullscreen();
}

void keyboard::Update()
{
    keyState = SDL_GetKeyState(nullptr);
    while (SDL_PollEvent(&event) != 0)
        GlobalKeys();
}

void keyboard::PumpAndUpdate()
{
    SDL_PumpEvents();
    Update();
}

int keyboard::ReadChar()
{
    SDL_PumpEvents();
    while (SDL_PollEvent(&event) != 0) {
        GlobalKeys();
        if (event.type == SDL_KEYDOWN)
            return CharacterCode(event.key.keysym.unicode);
    }
    return 0;
}

void keyboard::Quit()
{
    std::fprintf(stderr, "Quitting..\n");
    Screen.LeaveFullscreen();
    std::exit(1);
}

int keyboard::PollKeyDown()
{
    while (SDL_PollEvent(&event) != 0) {
        if (event.type == SDL_KEYDOWN)
            return 1;
    }
    return 0;
}

void keyboard::WaitKey()
{
    while (PollKeyDown() == 0)
        Update();
}

int keyboard::KeyEdge(int key)
{
    if (!KnownKey(key))
        return 0;
    if (keyState[key] != 0 && repeat[key] == 0) {
        repeat[key] = 1;
        return 255;
    }
    if (keyState[key] == 0 && repeat[key] == 1) {
        repeat[key] = 0;
        return 1;
    }
    return 0;
}

int keyboard::EverySecondHit(int key)
{
    if (!KnownKey(key))
        return 0;
    if (KeyHit(key) != 1)
        return 0;
    hitCount[key]++;
    if (hitCount[key] >= 2) {
        hitCount[key] = 0;
        return 1;
    }
    return 0;
}
