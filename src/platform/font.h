// A bitmap font: one picture strip of glyphs (owned) and the x and width of each glyph for the
// codes 33 to 132, loaded once by Initialize and kept for the whole run; Release gives the strip back.
// Glyphs are drawn from copies of their parts of the strip, cut when the font is loaded.
#ifndef RAVELITH_FONT_H
#define RAVELITH_FONT_H

#include <SDL.h>

class font {
public:
    // Alignment flags of Print, combined with OR.
    static const int centreX = 0x10;
    static const int centreY = 0x100;
    static const int alignRight = 0x1000;

    // Codes 33 onwards have a record; the metrics file fills the first 100 (33 to 132).
    static const int firstCode = 33;
    static const int glyphCount = 187;
    static const int loadedCount = 100;

    struct glyph {
        Sint32 x;
        Sint32 width;
    };

    font();
    ~font();

    // Loads font 0, 1 or 2; any other number ends the program.
    void Initialize(int number);
    // Frees the picture strip; afterwards the font holds no picture.
    void Release();

    // Advance of one character code (a text's byte taken unsigned).
    int CharWidth(int c);
    // Draws one character with its top-left corner at (x, y); returns its advance.
    int DrawChar(SDL_Surface* destination, int c, int x, int y);
    void Print(SDL_Surface* destination, const char* text, int x, int y, int flags);
    // The text must not be null.
    int TextWidth(const char* text);
    int Height();

    Sint32 type;
    SDL_Surface* image;
    glyph glyphs[glyphCount];
    Sint32 spaceWidth;
    Sint32 spacing;

    // Each glyph's rectangle of the strip, copied into a picture of its own with the strip's
    // format and colour key. SDL walks a colour-keyed strip from its left edge on every row of a
    // blit, so a glyph near the end of a long strip costs many times what the same glyph costs
    // from its own picture. Null where the strip could not be cut; such a glyph is drawn from
    // the strip itself.
    SDL_Surface* glyphPictures[loadedCount];

private:
    void CutGlyphs();
};

// The menus' font (font 2) and the chat font (font 1), loaded by the menu.
extern font MenuFont;
extern font ChatFont;

#endif
