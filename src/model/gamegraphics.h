// The seven pictures of the match screen and the drawing primitives that put them on the
// display. The pictures are loaded once at start-up and kept for the whole run; the primitives
// keep no state. The class has no constructor: the global starts zero (no pictures loaded).
#ifndef RAVELITH_GAMEGRAPHICS_H
#define RAVELITH_GAMEGRAPHICS_H

#include <SDL.h>

class gamegraphics {
public:
    void Initialize();
    void Uninitialize();

    // A cell's tile (value above 0), the background under it (0), or nothing (below 0).
    void DrawCell(int x, int y, int value);
    // The no (0) or yes (1) icon.
    void DrawYesNo(int x, int y, int value);
    // Shape look-ups by type index (type - 1); 0 outside the table.
    int ShapeCell(int typeIndex, int rotation, int column, int row);
    int ShapeValue(int typeIndex, int rotation, int column, int row);
    void DrawBackground();
    SDL_Surface* GetBackground();
    // Copies the rectangle with these corners, both included, from the background.
    void RestoreArea(int x1, int y1, int x2, int y2);
    // Lays the win (1) or lose (2) overlay over the screen.
    void DrawResult(int kind);
    // The filled cells of a type 1 to 7 in a rotation 0 to 3; type 0 restores the 4 by 4 grid.
    void DrawShape(int x, int y, int type, int rotation);
    // Extents by type (1 to 7); -1 for a type or rotation without a shape.
    int FirstColumn(int type, int rotation);
    int LastColumn(int type, int rotation);
    int FirstRow(int type, int rotation);
    int LastRow(int type, int rotation);
    int CenterX(int type, int rotation);
    int CenterY(int type, int rotation);
    // Frame kind 1 (may not shoot), 2 (may shoot), or 0 to restore the 90 by 90 square.
    void DrawSelection(int x, int y, int kind);
    void DrawWaiting();

    SDL_Surface* tiles;
    SDL_Surface* selectionFrames;
    SDL_Surface* background;
    SDL_Surface* yesNo;
    SDL_Surface* youWon;
    SDL_Surface* youLost;
    SDL_Surface* waiting;
};

extern gamegraphics GameGraphics;

#endif
