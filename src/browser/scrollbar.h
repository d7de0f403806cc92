// The vertical scroll bar beside the server list: a thumb in a 20-pixel-wide bar that shows which
// rows are visible and can be dragged with the mouse. The pictures belong to the menu; the bar
// holds no resources and lives as long as the network game screen is open.
#ifndef RAVELITH_SCROLLBAR_H
#define RAVELITH_SCROLLBAR_H

#include <SDL.h>

class scrollbar {
public:
    static const int width = 20;

    // The thumb's offset from the bar's top, its length and the empty length below it, in pixels.
    struct geometry {
        int offset;
        int length;
        int below;
    };

    scrollbar(int barX, int barY, int barHeight, int visibleRows, SDL_Surface* thumb, SDL_Surface* thumbTop,
              SDL_Surface* thumbBottom, SDL_Surface* barBackground);

    // Unchecked: the next Update clamps it.
    void SetPosition(int row);
    void SetCount(int rows);
    // One logic step of dragging; the first visible row, clamped to 0 .. total - visible.
    int Update();
    void Draw();

    // For the stored position and total.
    geometry Geometry() const;

    SDL_Surface* background;
    SDL_Surface* thumbImage;
    SDL_Surface* thumbTopImage;
    SDL_Surface* thumbBottomImage;
    int x;
    int y;
    int height;
    int position;
    int visible;
    int total;
    Uint8 dragging;
    int dragStartY;
    int dragStartPosition;
};

#endif
