#include "platform/font.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "platform/gfx.h"
#include "platform/util.h"

namespace {

struct fontfiles {
    const char* picture;
    const char* metrics;
    Uint8 keyRed, keyGreen, keyBlue;
    Sint32 spaceWidth;
    Sint32 spacing;
};

const fontfiles fontTable[3] = {
    {"fonts/font116.png", "fonts/font116.dat", 0, 0, 0, 30, 10},
    {"fonts/chatfont.png", "fonts/chatfont.dat", 255, 255, 255, 3, 1},
    {"fonts/onwood.png", "fonts/onwood.dat", 255, 255, 255, 6, 3},
};

// SDL keeps blit positions in 16 bits: a glyph beyond that range would wrap back onto the screen.
bool FitsBlitPosition(int v)
{
    return v >= -32768 && v <= 32767;
}

}

font::font() : type(-1), image(nullptr), glyphs(), spaceWidth(0), spacing(0), glyphPictures() {}

font::~font()
{
    Release();
}

void font::Initialize(int number)
{
    std::fprintf(stderr, "Inititializing font as: %d\n", number);
    if (number < 0 || number > 2) {
        std::fprintf(stderr, "No such font in font::Initialize()!\n");
        std::exit(0);
    }
    const fontfiles& files = fontTable[number];
    spacing = files.spacing;
    spaceWidth = files.spaceWidth;

    Release();
    image = Gfx.Load(files.picture);
    Gfx.SetColorKey(image, files.keyRed, files.keyGreen, files.keyBlue);

    FILE* metrics = std::fopen(files.metrics, "rb");
    if (metrics == nullptr) {
        std::fprintf(stderr, "Couldn't load file \"%s\" .. \n", files.metrics);
        std::exit(1);
    }
    // A short file leaves the records it does not reach at zero: those codes draw nothing.
    for (int i = 0; i < glyphCount; i++)
        glyphs[i] = glyph{0, 0};
    for (int i = 0; i < loadedCount; i++) {
        Sint32 x = 0;
        if (!util::ReadLE32(metrics, &x))
            break;
        glyphs[i].x = x;
        Sint32 width = 0;
        if (!util::ReadLE32(metrics, &width))
            break;
        glyphs[i].width = width;
        // A damaged record whose glyph does not lie within the strip is no glyph either, so that
        // measuring a text never adds up widths no picture can have.
        if (x < 0 || width < 0 || width > image->w - x)
            glyphs[i] = glyph{0, 0};
    }
    std::fclose(metrics);
    CutGlyphs();
    type = number;
}

void font::CutGlyphs()
{
    if (image == nullptr)
        return;
    SDL_PixelFormat* format = image->format;
    // Only a strip whose pixels copy byte for byte and whose blits depend on the colour key
    // alone is cut; any other is drawn from as it is.
    if (format->palette != nullptr || (image->flags & SDL_SRCALPHA) != 0 || image->h > 65535)
        return;
    const bool mustLock = SDL_MUSTLOCK(image);
    if (mustLock && SDL_LockSurface(image) != 0)
        return;
    const int bytes = format->BytesPerPixel;
    for (int i = 0; i < loadedCount; i++) {
        // Only a rectangle that lies within the strip and that SDL's 16-bit fields hold as it
        // is; any other glyph is drawn from the strip, which shows what SDL makes of it.
        const glyph& g = glyphs[i];
        if (g.width <= 0 || g.x < 0 || g.x > 32767 || g.width > 65535 || g.width > image->w - g.x)
            continue;
        SDL_Surface* cut = SDL_CreateRGBSurface(SDL_SWSURFACE, g.width, image->h, format->BitsPerPixel, format->Rmask,
                                                format->Gmask, format->Bmask, format->Amask);
        if (cut == nullptr)
            continue;
        const Uint8* from = static_cast<const Uint8*>(image->pixels) + g.x * bytes;
        Uint8* to = static_cast<Uint8*>(cut->pixels);
        for (int row = 0; row < image->h; row++)
            std::memcpy(to + static_cast<size_t>(row) * cut->pitch, from + static_cast<size_t>(row) * image->pitch,
                        static_cast<size_t>(g.width) * bytes);
        glyphPictures[i] = cut;
    }
    if (mustLock)
        SDL_UnlockSurface(image);

    const Uint32 keyFlags =
        (image->flags & SDL_SRCCOLORKEY) | ((image->flags & SDL_RLEACCELOK) != 0 ? SDL_RLEACCEL : 0);
    for (SDL_Surface* cut : glyphPictures)
        if (cut != nullptr)
            SDL_SetColorKey(cut, keyFlags, format->colorkey);
}

void font::Release()
{
    for (SDL_Surface*& cut : glyphPictures) {
        if (cut != nullptr)
            SDL_FreeSurface(cut);
        cut = nullptr;
    }
    if (image != nullptr) {
        SDL_FreeSurface(image);
        image = nullptr;
    }
}

int font::CharWidth(int c)
{
    if (c == ' ')
        return spaceWidth + spacing;
    if (c < firstCode || c >= firstCode + glyphCount)
        return spacing;
    return glyphs[c - firstCode].width + spacing;
}

int font::DrawChar(SDL_Surface* destination, int c, int x, int y)
{
    if (c == ' ')
        return spaceWidth + spacing;
    if (c < firstCode || c >= firstCode + glyphCount)
        return spacing;
    const int i = c - firstCode;
    const glyph& g = glyphs[i];
    if (g.width > 0 && FitsBlitPosition(x) && FitsBlitPosition(y)) {
        if (i < loadedCount && glyphPictures[i] != nullptr)
            Gfx.Blit(destination, glyphPictures[i], x, y);
        else
            Gfx.BlitRect(destination, image, x, y, g.width, Height(), g.x, 0);
    }
    return g.width + spacing;
}

void font::Print(SDL_Surface* destination, const char* text, int x, int y, int flags)
{
    if (text == nullptr) {
        std::fprintf(stderr, "String=(null)\n");
        return;
    }
    const int w = TextWidth(text);
    if (flags & centreX)
        x -= w / 2;
    if (flags & centreY)
        y -= Height() / 2;
    if (flags & alignRight)
        x -= w;
    for (const unsigned char* p = reinterpret_cast<const unsigned char*>(text); *p != 0; p++)
        x += DrawChar(destination, *p, x, y);
}

int font::TextWidth(const char* text)
{
    int w = 0;
    for (const unsigned char* p = reinterpret_cast<const unsigned char*>(text); *p != 0; p++)
        w += CharWidth(*p);
    return w;
}

int font::Height()
{
    return image != nullptr ? image->h : 0;
}
