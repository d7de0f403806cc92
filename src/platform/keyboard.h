// The event pump and the keyboard: key state, key hits with auto-repeat counted in calls, typed
// characters, and the keys that work on every screen (Escape+F10, Escape+Left Ctrl, F12).
// One global instance for the run; the repeat counters are cleared by Init and ResetRepeat.
#ifndef RAVELITH_KEYBOARD_H
#define RAVELITH_KEYBOARD_H

#include <SDL.h>

class keyboard {
public:
    // One byte per SDL key symbol, 0 to 322.
    static const int keyCount = SDLK_LAST;

    keyboard();
    ~keyboard();

    // Clears the repeat and hit counters and reads the key state.
    void Init();
    // Reads the key state and clears the repeat counters: a key still held hits at once again.
    void ResetRepeat();
    // 1 while the key is held, by the state of the last pump; 0 for a key outside 0 to 322.
    int IsDown(int key);
    // Pumps, then 1 on the first call that finds the key held and, while it stays held, on the
    // 45th and every 7th call after; 0 otherwise and always for the lock keys 300 to 302.
    int KeyHit(int key);
    // Reads the key state, then takes every waiting event, checking the global keys for each.
    void Update();
    // Pumps the events and then does Update.
    void PumpAndUpdate();
    // Pumps, then takes events until a key-down and returns the character it types (the Nordic
    // letters as the fonts number them); 0 when the queue runs empty first. Checks the global
    // keys for every event taken.
    int ReadChar();
    // Leaves full screen and ends the program with exit code 1: the quit keys, the close control.
    void Quit();

    // Takes events until a key-down (1) or an empty queue (0); no global keys.
    int PollKeyDown();
    // Returns once a key has gone down, checking the global keys while it waits.
    void WaitKey();
    // On the key state without pumping: 255 when the key went down, 1 when it came up, else 0.
    // It shares the key's repeat counter with KeyHit, so a key is watched by one of them only.
    int KeyEdge(int key);
    // 1 on every second hit that KeyHit reports for the key, else 0.
    int EverySecondHit(int key);

    SDL_Event event;
    Uint8* keyState;
    Uint8 repeat[keyCount];
    Uint8 hitCount[keyCount];

private:
    void GlobalKeys();
};

extern keyboard Keyboard;

#endif
