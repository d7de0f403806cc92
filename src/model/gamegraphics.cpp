#include "model/gamegraphics.h"

#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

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

// Whether a rectangle of `source` goes onto `destination` as a plain copy of its bytes: both in
// memory of their own (no locking), in one format without a palette, the source without a
// colour key or alpha. SDL copies such a rectangle byte for byte too, but with non-temporal
// stores, which cost many times a plain copy on the short rows of a cell.
bool CopiesPlainly(SDL_Surface* destination, SDL_Surface* source)
{
    // SDL refuses to blit while either is locked; leave that answer to it.
    if (destination == nullptr || source == nullptr || destination == source || destination->locked || source->locked)
        return false;
    if (SDL_MUSTLOCK(destination) || SDL_MUSTLOCK(source) ||
        ((destination->flags | source->flags) & SDL_HWSURFACE) != 0)
        return false;
    if ((source->flags & (SDL_SRCCOLORKEY | SDL_SRCALPHA)) != 0)
        return false;
    const SDL_PixelFormat* to = destination->format;
    const SDL_PixelFormat* from = source->format;
    return to->palette == nullptr && from->palette == nullptr && to->BitsPerPixel == from->BitsPerPixel &&
           to->BytesPerPixel == from->BytesPerPixel && to->Rmask == from->Rmask && to->Gmask == from->Gmask &&
           to->Bmask == from->Bmask && to->Amask == from->Amask;
}

// One axis of a blit's rectangle as SDL cuts it: to the picture first (a start before the
// picture moves the destination on by as much), then to the screen's clip range.
void CutAxis(int& from, int& length, Sint16& to, int pictureSize, int clipStart, int clipLength)
{
    if (from < 0) {
        length += from;
        to = static_cast<Sint16>(to - from);
        from = 0;
    }
    if (pictureSize - from < length)
        length = pictureSize - from;
    int over = clipStart - to;
    if (over > 0) {
        length -= over;
        to = static_cast<Sint16>(to + over);
        from += over;
    }
    over = to + length - clipStart - clipLength;
    if (over > 0)
        length -= over;
}

// Copies a rectangle of a picture to the screen, as gfx::BlitRect does: the same rectangle, cut
// to the picture and then to the screen's clip rectangle the way SDL cuts it.
void CopyRect(SDL_Surface* source, int dx, int dy, int w, int h, int sx, int sy)
{
    SDL_Surface* destination = Screen.GetSurface();
    if (!CopiesPlainly(destination, source)) {
        Gfx.BlitRect(destination, source, dx, dy, w, h, sx, sy);
        return;
    }
    // The rectangles in SDL's 16-bit fields, as gfx::BlitRect fills them.
    int fromX = static_cast<Sint16>(sx);
    int fromY = static_cast<Sint16>(sy);
    int width = static_cast<Uint16>(w);
    int height = static_cast<Uint16>(h);
    Sint16 toX = static_cast<Sint16>(dx);
    Sint16 toY = static_cast<Sint16>(dy);
    const SDL_Rect& clip = destination->clip_rect;
    CutAxis(fromX, width, toX, source->w, clip.x, clip.w);
    CutAxis(fromY, height, toY, source->h, clip.y, clip.h);
    if (width <= 0 || height <= 0)
        return;

    const int bytes = source->format->BytesPerPixel;
    const Uint8* from =
        static_cast<const Uint8*>(source->pixels) + static_cast<size_t>(fromY) * source->pitch + fromX * bytes;
    Uint8* to = static_cast<Uint8*>(destination->pixels) + static_cast<size_t>(toY) * destination->pitch + toX * bytes;
    for (int row = 0; row < height; row++)
        std::memcpy(to + static_cast<size_t>(row) * destination->pitch, from + static_cast<size_t>(row) * source->pitch,
                    static_cast<size_t>(width) * bytes);
}

// A screen pixel under a black overlay pixel: each of its four bytes halved.
Uint32 Halved(Uint32 s)
{
    return (s >> 1) & 0x7F7F7F7F;
}

// Whether a component's mask is one whole byte of the pixel: SDL_GetRGB then gives the masked
// bits themselves, and a component of 255 is its full mask.
bool IsByte(Uint32 mask, Uint8 shift, Uint8 loss)
{
    return loss == 0 && shift <= 24 && mask == 0xFFu << shift;
}

bool HasByteChannels(const SDL_PixelFormat* format)
{
    return format->palette == nullptr && format->BytesPerPixel == 4 &&
           IsByte(format->Rmask, format->Rshift, format->Rloss) &&
           IsByte(format->Gmask, format->Gshift, format->Gloss) && IsByte(format->Bmask, format->Bshift, format->Bloss);
}

// One row of the overlay for such a picture, reading the components straight from the pixel.
// Each pixel's choice is made with masks rather than branches, four pixels at a time where the
// processor has the instructions for it; four transparent ones leave the screen's memory
// untouched, and in the shipped pictures most of the screen lies under transparent pixels.
void LayRow(Uint32* screenRow, const Uint32* pictureRow, int width, const SDL_PixelFormat* format)
{
    const Uint32 red = format->Rmask;
    const Uint32 green = format->Gmask;
    const Uint32 blue = format->Bmask;
    const Uint32 colour = red | green | blue;
    int column = 0;
#if defined(__SSE2__)
    const __m128i r = _mm_set1_epi32(static_cast<int>(red));
    const __m128i g = _mm_set1_epi32(static_cast<int>(green));
    const __m128i b = _mm_set1_epi32(static_cast<int>(blue));
    const __m128i c = _mm_set1_epi32(static_cast<int>(colour));
    const __m128i halfMask = _mm_set1_epi32(0x7F7F7F7F);
    const __m128i zero = _mm_setzero_si128();
    for (; column + 4 <= width; column += 4) {
        const __m128i p = _mm_loadu_si128(reinterpret_cast<const __m128i*>(pictureRow + column));
        const __m128i clear =
            _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi32(_mm_and_si128(p, r), r), _mm_cmpeq_epi32(_mm_and_si128(p, g), g)),
                         _mm_cmpeq_epi32(_mm_and_si128(p, b), b));
        if (_mm_movemask_epi8(clear) == 0xFFFF)
            continue;
        __m128i* to = reinterpret_cast<__m128i*>(screenRow + column);
        const __m128i s = _mm_loadu_si128(to);
        const __m128i black = _mm_cmpeq_epi32(_mm_and_si128(p, c), zero);
        const __m128i halved = _mm_and_si128(_mm_srli_epi32(s, 1), halfMask);
        const __m128i laid = _mm_or_si128(_mm_and_si128(black, halved), _mm_andnot_si128(black, p));
        _mm_storeu_si128(to, _mm_or_si128(_mm_and_si128(clear, s), _mm_andnot_si128(clear, laid)));
    }
#endif
    for (; column < width; column++) {
        const Uint32 p = pictureRow[column];
        if ((p & red) == red || (p & green) == green || (p & blue) == blue)
            continue;
        screenRow[column] = (p & colour) == 0 ? Halved(screenRow[column]) : p;
    }
}

// One row of the overlay for a picture of any other format, through SDL's reading of its pixels.
void LayRowByComponents(Uint32* screenRow, const Uint32* pictureRow, int width, SDL_PixelFormat* format)
{
    for (int column = 0; column < width; column++) {
        const Uint32 p = pictureRow[column];
        Uint8 red, green, blue;
        Gfx.GetRGB(p, format, &red, &green, &blue);
        if (red == 255 || green == 255 || blue == 255)
            continue;
        if (red == 0 && green == 0 && blue == 0)
            screenRow[column] = Halved(screenRow[column]);
        else
            screenRow[column] = p;
    }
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
        CopyRect(tiles, x, y, cellSize, cellSize, 0, cellSize * value);
    } else if (value == 0) {
        CopyRect(background, x, y, cellSize, cellSize, x, y);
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
    CopyRect(background, x1, y1, Span(x1, x2), Span(y1, y2), x1, y1);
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
    const bool direct = HasByteChannels(picture->format);
    for (int row = 0; row < height; row++) {
        Uint32* screenRow = reinterpret_cast<Uint32*>(displayPixels + static_cast<size_t>(row) * display->pitch);
        const Uint32* pictureRow =
            reinterpret_cast<const Uint32*>(picturePixels + static_cast<size_t>(row) * picture->pitch);
        if (direct)
            LayRow(screenRow, pictureRow, width, picture->format);
        else
            LayRowByComponents(screenRow, pictureRow, width, picture->format);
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
        CopyRect(background, x, y, frameSize, frameSize, x, y);
}

void gamegraphics::DrawWaiting()
{
    Gfx.Blit(Screen.GetSurface(), waiting, 0, 0);
}
