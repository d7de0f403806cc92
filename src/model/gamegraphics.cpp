#include "model/gamegraphics.h"

#include "model/shapes.h"
#include "platform/gfx.h"
#include "platform/screen.h"

gamegraphics GameGraphics;

namespace {

const int cellSize = 19;
const int iconSize = 28;
const int frameSize = 90;

void Free(SDL_Surface*& picture)
{
    SDL_FreeSurface(picture);
    picture = nullptr;
}

// Width or height of a rectangle given by two included corners, held to what a blit can take.
int Span(int from, int to)
{
    long long span = static_cast<long long>(to) - from;
    if (span < 0)
        span = -span;
    span += 1;
    return span > 65535 ? 65535 : static_cast<int>(span);
}

}

void gamegraphics::Initialize()
{
    background = Gfx.Load("data/background.png");
    tiles = Gfx.Load("data/palikat.png");
    selectionFrames = Gfx.Load("data/selected.png");
    Gfx.SetColorKey(selectionFrames, 0, 0, 0);
    yesNo = Gfx.Load("data/yesno.png");
    Gfx.SetColorKey(yesNo, 255, 0, 0);
    youWon = Gfx.Load("data/youwon.png");
    youLost = Gfx.Load("data/youlost.png");
    Gfx.SetColorKey(youWon, 255, 255, 255);
    Gfx.SetColorKey(youLost, 255, 255, 255);
    waiting = Gfx.Load("data/waiting.png");
}

void gamegraphics::Uninitialize()
{
    Free(background);
    Free(tiles);
    Free(selectionFrames);
    Free(yesNo);
    Free(youWon);
    Free(youLost);
    Free(waiting);
}

void gamegraphics::DrawCell(int x, int y, int value)
{
    if (value > 0) {
        // A tile beyond the end of the strip has nothing inside the picture to show.
        if (tiles == nullptr || static_cast<long long>(value) * cellSize >= tiles->h)
            return;
        Gfx.BlitRect(Screen.GetSurface(), tiles, x, y, cellSize, cellSize, 0, cellSize * value);
    } else if (value == 0) {
        Gfx.BlitRect(Screen.GetSurface(), background, x, y, cellSize, cellSize, x, y);
    }
}

void gamegraphics::DrawYesNo(int x, int y, int value)
{
    Gfx.BlitRect(Screen.GetSurface(), yesNo, x, y, iconSize, iconSize, iconSize * value, 0);
}

int gamegraphics::ShapeCell(int typeIndex, int rotation, int column, int row)
{
    return shapes::Cell(typeIndex, rotation, column, row);
}

int gamegraphics::ShapeValue(int typeIndex, int rotation, int column, int row)
{
    return shapes::Value(typeIndex, rotation, column, row);
}

void gamegraphics::DrawBackground()
{
    Gfx.Blit(Screen.GetSurface(), background, 0, 0);
}

SDL_Surface* gamegraphics::GetBackground()
{
    return background;
}

void gamegraphics::RestoreArea(int x1, int y1, int x2, int y2)
{
    Gfx.BlitRect(Screen.GetSurface(), background, x1, y1, Span(x1, x2), Span(y1, y2), x1, y1);
}

void gamegraphics::DrawResult(int kind)
{
    SDL_Surface* picture = nullptr;
    if (kind == 1)
        picture = youWon;
    else if (kind == 2)
        picture = youLost;
    SDL_Surface* display = Screen.GetSurface();
    if (picture == nullptr || display == nullptr)
        return;
    // Both are 32-bit surfaces in the display format; anything else is not walked as words.
    if (picture->format->BytesPerPixel != 4 || display->format->BytesPerPixel != 4)
        return;

    const bool lockDisplay = SDL_MUSTLOCK(display);
    const bool lockPicture = SDL_MUSTLOCK(picture);
    if (lockDisplay && SDL_LockSurface(display) != 0)
        return;
    if (lockPicture && SDL_LockSurface(picture) != 0) {
        if (lockDisplay)
            SDL_UnlockSurface(display);
        return;
    }

    // Each surface is addressed by its own pitch, and only where the two overlap.
    const int width = picture->w < display->w ? picture->w : display->w;
    const int height = picture->h < display->h ? picture->h : display->h;
    Uint8* const displayPixels = static_cast<Uint8*>(display->pixels);
    const Uint8* const picturePixels = static_cast<const Uint8*>(picture->pixels);
    for (int row = 0; row < height; row++) {
        Uint32* screenRow = reinterpret_cast<Uint32*>(displayPixels + static_cast<size_t>(row) * display->pitch);
        const Uint32* pictureRow =
            reinterpret_cast<const Uint32*>(picturePixels + static_cast<size_t>(row) * picture->pitch);
        for (int column = 0; column < width; column++) {
            const Uint32 p = pictureRow[column];
            Uint8 red, green, blue;
            Gfx.GetRGB(p, picture->format, &red, &green, &blue);
            if (red == 255 || green == 255 || blue == 255)
                continue;
            if (red == 0 && green == 0 && blue == 0)
                screenRow[column] = (screenRow[column] >> 1) & 0x7F7F7F7F;
            else
                screenRow[column] = p;
        }
    }

    if (lockDisplay)
        SDL_UnlockSurface(display);
    if (lockPicture)
        SDL_UnlockSurface(picture);
}

void gamegraphics::DrawShape(int x, int y, int type, int rotation)
{
    if (type == 0) {
        for (int r = 0; r < shapes::gridSize; r++)
            for (int c = 0; c < shapes::gridSize; c++)
                DrawCell(x + cellSize * c, y + cellSize * r, 0);
        return;
    }
    if (type < 1 || type > shapes::typeCount || rotation < 0 || rotation >= shapes::rotationCount)
        return;
    for (int r = 0; r < shapes::gridSize; r++) {
        for (int c = 0; c < shapes::gridSize; c++) {
            const int value = shapes::Value(type - 1, rotation, c, r);
            if (value != 0)
                DrawCell(x + cellSize * c, y + cellSize * r, value);
        }
    }
}

int gamegraphics::FirstColumn(int type, int rotation)
{
    return shapes::FirstColumn(type, rotation);
}

int gamegraphics::LastColumn(int type, int rotation)
{
    return shapes::LastColumn(type, rotation);
}

int gamegraphics::FirstRow(int type, int rotation)
{
    return shapes::FirstRow(type, rotation);
}

int gamegraphics::LastRow(int type, int rotation)
{
    return shapes::LastRow(type, rotation);
}

int gamegraphics::CenterX(int type, int rotation)
{
    return shapes::CenterX(type, rotation);
}

int gamegraphics::CenterY(int type, int rotation)
{
    return shapes::CenterY(type, rotation);
}

void gamegraphics::DrawSelection(int x, int y, int kind)
{
    if (kind == 1)
        Gfx.BlitRect(Screen.GetSurface(), selectionFrames, x, y, frameSize, frameSize, 0, 0);
    else if (kind == 2)
        Gfx.BlitRect(Screen.GetSurface(), selectionFrames, x, y, frameSize, frameSize, frameSize, 0);
    else if (kind == 0)
        Gfx.BlitRect(Screen.GetSurface(), background, x, y, frameSize, frameSize, x, y);
}

void gamegraphics::DrawWaiting()
{
    Gfx.Blit(Screen.GetSurface(), waiting, 0, 0);
}
