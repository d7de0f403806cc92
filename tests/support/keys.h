// Keyboard input for tests. SDL's key-state table is writable and the dummy video driver never
// rewrites it, while pushed key events keep their character but leave the table alone; so a
// held key is a written state byte, and a typed character is a pushed event.
// Mind the global keys: any event taken while Escape and F10 are both held ends the process.
#ifndef RAVELITH_TEST_KEYS_H
#define RAVELITH_TEST_KEYS_H

#include <SDL.h>

#include <vector>

// SDL's own key-state table.
Uint8* KeyStateTable();

// Holds or lets go of a key in the state table only.
void HoldKey(SDLKey key);
void LetGoKey(SDLKey key);
// Lets go of every key.
void LetGoAllKeys();

// Holds the key and pushes its key-down event with the given character.
void PressKey(SDLKey key, Uint16 unicode = 0);
// Lets go of the key and pushes its key-up event.
void ReleaseKey(SDLKey key);

// Pushes one key-down event carrying a character, without touching the state table.
void PushKeyDown(SDLKey key, Uint16 unicode);
// Pushes one key-down event per character, with the key symbol of the character itself.
void TypeChars(const char* text);
// Pushes an event of the given type with nothing else in it (SDL_USEREVENT, SDL_QUIT ...).
void PushEvent(Uint8 type);
// Pushes a mouse motion event.
void PushMotion(int x, int y);

// The events waiting in SDL's queue, oldest first, left in the queue.
std::vector<SDL_Event> QueuedEvents();
// Empties SDL's queue.
void DrainEvents();

#endif
