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

    void Init();
    void ResetRepeat();
    int IsDown(int key);
    int KeyHit(int key);
    void Update();
    void PumpAndUpdate();
    int ReadChar();
    void Quit();

    int PollKeyDown();
    void WaitKey();
    int KeyEdge(int key);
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
