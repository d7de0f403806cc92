// A clickable rectangle of the screen over a background picture, with an optional picture
// shown while it is held. Owns neither picture; its press state lives as long as the button.
#ifndef RAVELITH_BUTTON_H
#define RAVELITH_BUTTON_H

#include <SDL.h>

class button {
public:
    button(Sint32 left, Sint32 top, Sint32 right, Sint32 bottom, SDL_Surface* pressed, SDL_Surface* back);
    ~button();

    // 1 once per click: pressed and released with the pointer inside.
    int Update();
    void Draw();

    // The hit rectangle, both edges included.
    Sint32 x1, y1, x2, y2;
    SDL_Surface* pressedImage;
    SDL_Surface* background;
    Uint8 armed;
    Uint8 pressedInside;
    Uint8 showPressed;

private:
    bool Inside(int x, int y) const;
};

#endif
