/*
 * Fakes input by writing SDL's key-state table and pushing events onto SDL's queue. PressKey and
 * ReleaseKey do both, so code reading the table and code reading events agree; TypeChars only
 * pushes key-downs.
 */
#include "support/keys.h"

#include <cstring>

Uint8* KeyStateTable()
{
    return SDL_GetKeyState(nullptr);
}

void HoldKey(SDLKey key)
{
    // Writes into SDL's own table, one byte per key, so the key must lie below SDLK_LAST.
    KeyStateTable()[key] = 1;
}

void LetGoKey(SDLKey key)
{
    KeyStateTable()[key] = 0;
}

void LetGoAllKeys()
{
    // SDLK_LAST bytes is the whole table.
    std::memset(KeyStateTable(), 0, SDLK_LAST);
}

void PushKeyDown(SDLKey key, Uint16 unicode)
{
    SDL_Event e;
    std::memset(&e, 0, sizeof e);
    e.type = SDL_KEYDOWN;
    e.key.type = SDL_KEYDOWN;
    e.key.state = SDL_PRESSED;
    e.key.keysym.sym = key;
    e.key.keysym.unicode = unicode;
    SDL_PushEvent(&e);
}

void PressKey(SDLKey key, Uint16 unicode)
{
    HoldKey(key);
    PushKeyDown(key, unicode);
}

void ReleaseKey(SDLKey key)
{
    LetGoKey(key);
    SDL_Event e;
    std::memset(&e, 0, sizeof e);
    e.type = SDL_KEYUP;
    e.key.type = SDL_KEYUP;
    e.key.state = SDL_RELEASED;
    e.key.keysym.sym = key;
    SDL_PushEvent(&e);
}

void TypeChars(const char* text)
{
    for (const unsigned char* c = reinterpret_cast<const unsigned char*>(text); *c != 0; c++)
        PushKeyDown(static_cast<SDLKey>(*c), *c);
}

void PushEvent(Uint8 type)
{
    SDL_Event e;
    std::memset(&e, 0, sizeof e);
    e.type = type;
    SDL_PushEvent(&e);
}

void PushMotion(int x, int y)
{
    SDL_Event e;
    std::memset(&e, 0, sizeof e);
    e.type = SDL_MOUSEMOTION;
    e.motion.type = SDL_MOUSEMOTION;
    e.motion.x = static_cast<Uint16>(x);
    e.motion.y = static_cast<Uint16>(y);
    SDL_PushEvent(&e);
}

std::vector<SDL_Event> QueuedEvents()
{
    SDL_Event events[128];
    // Peeking leaves the events queued; at most 128 come back, and an error (-1) gives an empty
    // vector.
    const int n = SDL_PeepEvents(events, 128, SDL_PEEKEVENT, SDL_ALLEVENTS);
    return std::vector<SDL_Event>(events, events + (n > 0 ? n : 0));
}

void DrainEvents()
{
    SDL_Event e;
    // Throws every queued event away.
    while (SDL_PollEvent(&e) != 0) {
    }
}
