// The pointer position and the left button from SDL's mouse state, with press and release
// edges kept for each of three caller slots. One global instance for the run; Reset clears
// the slots when a screen opens.
#ifndef RAVELITH_MOUSE_H
#define RAVELITH_MOUSE_H

#include <SDL.h>

class mouse {
public:
    // Slot 0: credits and both match clients; slot 1: network game and options; slot 2: spare.
    static const int slotCount = 3;

    mouse();
    ~mouse();

    void GetPosition(int* x, int* y);
    int LeftDown();
    void Reset();
    // 2 on a press edge, 1 on a release edge, else 0, as seen by this slot.
    int ButtonEdge(int slot);

    Uint8 edge[slotCount];
};

extern mouse Mouse;

#endif
