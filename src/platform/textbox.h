// A one-line text input drawn with a font over a background picture: its text (at most 256
// characters), the rules for what may be typed, and whether it is shown masked. The text lives
// as long as the box; only typing, Backspace and SetText change it.
#ifndef RAVELITH_TEXTBOX_H
#define RAVELITH_TEXTBOX_H

#include <SDL.h>

class font;

class textbox {
public:
    static const int textSize = 257;

    // Neither the font nor the background becomes the box's own.
    textbox(::font* boxFont, SDL_Surface* boxBackground, int boxX, int boxY, int boxFlags, int boxWidth,
            int boxMaxLength);
    textbox(::font* boxFont, SDL_Surface* boxBackground, int boxX, int boxY, int boxFlags, int boxWidth,
            int boxMaxLength, Uint8 boxNoSpaces);

    void SetMasked(Uint8 flag);
    // Keeps at most the first 255 characters; neither the maximum length nor the width applies.
    void SetText(const char* newText);
    const char* GetText();

    // One input step: Backspace, or else one typed character from 32 to 132.
    void HandleInput();
    // One input step of a digits-only box: Backspace, and then one typed digit.
    void HandleDigits();

    // Prints the text (asterisks when masked), with the '_' cursor when focused.
    void Draw(int focused);
    // Restores the box's area from the background.
    void Clear();

    SDL_Surface* background;
    int flags;
    int x;
    int y;
    int width;
    int maxLength;
    ::font* font;
    char text[textSize];
    int length;
    Uint8 noSpaces;
    Uint8 masked;

private:
    void Step(bool digitsOnly);
    int ShownCharWidth(int c);
    int ShownTextWidth();
};

#endif
