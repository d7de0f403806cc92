#include "platform/mouse.h"

mouse Mouse;

// The global instance lives in static storage, so its slots start at zero.
mouse::mouse() {}

mouse::~mouse() {}

void mouse::GetPosition(int* x, int* y)
{
    SDL_GetMouseState(x, y);
}

int mouse::LeftDown()
{
    return (SDL_GetMouseState(nullptr, nullptr) & SDL_BUTTON(1)) != 0 ? 1 : 0;
}

void mouse::Reset()
{
    for (int i = 0; i < slotCount; i++)
        edge[i] = 0;
}

int mouse::ButtonEdge(int slot)
{
    if (LeftDown() == 1) {
        if (edge[slot] == 0) {
            edge[slot] = 1;
            return 2;
        }
        return 0;
    }
    if (edge[slot] == 1) {
        edge[slot] = 0;
        return 1;
    }
    return 0;
}
