#include "platform/font.h"

#include <cstdio>
#include <cstdlib>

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

font::font() : type(-1), image(nullptr), glyphs(), spaceWidth(0), spacing(0) {}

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
    type = number;
}

void font::Release()
{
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
    const glyph& g = glyphs[c - firstCode];
    if (g.width > 0 && FitsBlitPosition(x) && FitsBlitPosition(y))
        Gfx.BlitRect(destination, image, x, y, g.width, Height(), g.x, 0);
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
