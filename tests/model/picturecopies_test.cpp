// How the match pictures reach the screen without SDL's blitter or SDL_GetRGB: cells, areas and
// the result overlay, each drawn both ways from the same screen (SDL's blit of the same
// rectangle, or the overlay's colour rule read through SDL_GetRGB) and compared byte for byte
// over the whole screen, row padding included.
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "model/gamegraphics.h"
#include "platform/gfx.h"
#include "platform/screen.h"
#include "support/matchpictures.h"
#include "support/paddedsurface.h"
#include "support/pictures.h"
#include "support/sidebyside.h"
#include "support/tempdir.h"

namespace {

// The screens the pictures are drawn on: the display itself, the display with a clip rectangle,
// and surfaces whose rows are longer than their pixels, as a full-screen display may have them.
struct screenkind {
    const char* name;
    int w, h, pad;
    bool clip;
};
const screenkind screens[] = {
    {"display", 0, 0, 0, false},
    {"display clipped to (100,50) 400x350", 0, 0, 0, true},
    {"padded 800x600", 800, 600, 24, false},
    {"padded 300x200", 300, 200, 8, false},
};

class PictureCopies : public ::testing::Test {
protected:
    void SetUp() override
    {
        matchpictures::Write(folder.path);
        testing::internal::CaptureStderr();
        graphics.Initialize();
        testing::internal::GetCapturedStderr();
        display = Screen.surface;
    }
    void TearDown() override
    {
        Screen.surface = display;
        SDL_SetClipRect(display, nullptr);
        graphics.Uninitialize();
    }

    // Runs `check` on each kind of screen in turn.
    void OnEachScreen(const std::function<void()>& check)
    {
        for (const screenkind& kind : screens) {
            SCOPED_TRACE(kind.name);
            std::unique_ptr<paddedsurface> padded;
            if (kind.w > 0) {
                padded.reset(new paddedsurface(kind.w, kind.h, kind.pad, [](int, int) { return rgb{0, 0, 0}; }));
                Screen.surface = padded->surface;
            }
            if (kind.clip) {
                SDL_Rect clip{100, 50, 400, 350};
                SDL_SetClipRect(Screen.surface, &clip);
            }
            check();
            if (padded) {
                EXPECT_TRUE(padded->PaddingIntact());
            }
            SDL_SetClipRect(Screen.surface, nullptr);
            Screen.surface = display;
        }
    }

    tempdir folder;
    gamegraphics graphics{};
    SDL_Surface* display = nullptr;
};

struct place {
    int x, y;
};

// Where to draw a size by size square on the present screen: inside its clip rectangle, across
// each edge and corner, just outside each edge, and at positions that SDL's 16-bit fields wrap
// back onto the screen (65536 more) or far off it (-40000 becomes 25536).
std::vector<place> Places(int size)
{
    const SDL_Rect& c = Screen.GetSurface()->clip_rect;
    const int left = c.x, top = c.y, right = c.x + c.w, bottom = c.y + c.h;
    const int midX = left + c.w / 2, midY = top + c.h / 2;
    return {
        {left + 3, top + 5},           {midX, midY},
        {left - 7, midY},              {right - 5, midY},
        {midX, top - 5},               {midX, bottom - 4},
        {left - 10, top - 10},         {right - 6, bottom - 3},
        {left - size, midY},           {right, midY},
        {midX, top - size},            {midX, bottom},
        {left + 3 + 65536, top + 5},   {left + 3, top + 5 + 65536},
        {-40000, midY},
    };
}

}

TEST_F(PictureCopies, CellsCopyWhatABlitOfTheirSquareCopies)
{
    OnEachScreen([this] {
        int drawn = 0;
        int cases = 0;
        for (const place& p : Places(19)) {
            for (int value : {0, 3, 7}) {
                SCOPED_TRACE(std::to_string(p.x) + "," + std::to_string(p.y) + " value " + std::to_string(value));
                SDL_Surface* from = value == 0 ? graphics.background : graphics.tiles;
                const int sx = value == 0 ? p.x : 0;
                const int sy = value == 0 ? p.y : 19 * value;
                EXPECT_TRUE(SameAsReference([&] { graphics.DrawCell(p.x, p.y, value); },
                                            [&] { Gfx.BlitRect(Screen.GetSurface(), from, p.x, p.y, 19, 19, sx, sy); },
                                            drawn));
                cases++;
            }
        }
        EXPECT_GT(2 * drawn, cases) << "cases that showed anything";
    });
}

TEST_F(PictureCopies, AreasCopyWhatABlitOfTheirRectangleCopies)
{
    struct area {
        int x1, y1, x2, y2;
        int w, h;  // as the rectangle is handed to the blit
    };
    const area areas[] = {
        {350, 113, 799, 205, 450, 93},       // a slot row
        {799, 205, 350, 113, 450, 93},       // corners the other way round: the first is the top left
        {0, 0, 799, 599, 800, 600},          // the whole screen
        {-20, -30, 30, 40, 51, 71},          // from left of and above the background
        {780, 580, 830, 640, 51, 61},        // past its right and bottom edges
        {100, 100, 100, 100, 1, 1},          // a single pixel
        {0, 0, 70000, 70000, 65535, 65535},  // spans beyond what a blit takes are held to 65535
        {-70000, 5, 10, 20, 65535, 16},      // a corner that SDL's 16-bit field wraps
    };
    OnEachScreen([this, &areas] {
        int drawn = 0;
        int cases = 0;
        for (const area& a : areas) {
            SCOPED_TRACE(std::to_string(a.x1) + "," + std::to_string(a.y1) + " to " + std::to_string(a.x2) + "," +
                         std::to_string(a.y2));
            EXPECT_TRUE(SameAsReference(
                [&] { graphics.RestoreArea(a.x1, a.y1, a.x2, a.y2); },
                [&] { Gfx.BlitRect(Screen.GetSurface(), graphics.background, a.x1, a.y1, a.w, a.h, a.x1, a.y1); },
                drawn));
            cases++;
        }
        // A selection frame taken away and an empty slot restore their squares the same way.
        for (const place& p : Places(90)) {
            SCOPED_TRACE(std::to_string(p.x) + "," + std::to_string(p.y));
            EXPECT_TRUE(SameAsReference(
                [&] { graphics.DrawSelection(p.x, p.y, 0); },
                [&] { Gfx.BlitRect(Screen.GetSurface(), graphics.background, p.x, p.y, 90, 90, p.x, p.y); }, drawn));
            EXPECT_TRUE(SameAsReference(
                [&] { graphics.DrawShape(p.x, p.y, 0, 1); },
                [&] {
                    for (int r = 0; r < 4; r++)
                        for (int c = 0; c < 4; c++)
                            Gfx.BlitRect(Screen.GetSurface(), graphics.background, p.x + 19 * c, p.y + 19 * r, 19, 19,
                                         p.x + 19 * c, p.y + 19 * r);
                },
                drawn));
            cases += 2;
        }
        EXPECT_GT(2 * drawn, cases) << "cases that showed anything";
    });
}

TEST_F(PictureCopies, AKeyedBackgroundIsStillBlittedThroughItsKey)
{
    // Every pixel of the fixture background has its own colour: keyed, exactly one stays unwritten.
    const rgb keyed = matchpictures::Background(60, 30);
    const Uint32 key = SDL_MapRGB(graphics.background->format, keyed.r, keyed.g, keyed.b);
    // Keyed as SDL keeps it until its first blit, then encoded as the game keys its pictures.
    for (Uint32 flags : {Uint32(SDL_SRCCOLORKEY), Uint32(SDL_SRCCOLORKEY | SDL_RLEACCEL)}) {
        SCOPED_TRACE(flags);
        SDL_SetColorKey(graphics.background, flags, key);
        int drawn = 0;
        EXPECT_TRUE(SameAsReference(
            [&] { graphics.RestoreArea(40, 20, 80, 40); },
            [&] { Gfx.BlitRect(Screen.GetSurface(), graphics.background, 40, 20, 41, 21, 40, 20); }, drawn));
        SDL_SetColorKey(graphics.background, 0, 0);
        SDL_SetColorKey(graphics.background, flags, key);
        EXPECT_TRUE(SameAsReference(
            [&] { graphics.DrawCell(46, 17, 0); },
            [&] { Gfx.BlitRect(Screen.GetSurface(), graphics.background, 46, 17, 19, 19, 46, 17); }, drawn));
        EXPECT_EQ(drawn, 2);
        SDL_SetColorKey(graphics.background, 0, 0);
    }
}

namespace {

// The overlay's rule as it reads, one SDL_GetRGB per pixel: a component at 255 leaves the screen
// pixel, black halves each of its bytes, any other colour is copied as its 32-bit word.
void LayByComponents(SDL_Surface* screen, SDL_Surface* picture)
{
    for (int y = 0; y < std::min(screen->h, picture->h); y++) {
        Uint32* to = reinterpret_cast<Uint32*>(static_cast<Uint8*>(screen->pixels) + static_cast<size_t>(y) * screen->pitch);
        const Uint32* from =
            reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(picture->pixels) + static_cast<size_t>(y) * picture->pitch);
        for (int x = 0; x < std::min(screen->w, picture->w); x++) {
            Uint8 r, g, b;
            SDL_GetRGB(from[x], picture->format, &r, &g, &b);
            if (r == 255 || g == 255 || b == 255)
                continue;
            to[x] = r == 0 && g == 0 && b == 0 ? (to[x] >> 1) & 0x7F7F7F7F : from[x];
        }
    }
}

// Overlay pixels of every kind, made from the format's masks whatever their widths, the bits
// outside them at random too: a component full among others, all full (white), all empty
// (black), one step from black or from full, and any colour.
void FillWithOverlayPixels(paddedsurface& picture, unsigned seed)
{
    std::mt19937 random(seed);
    const SDL_PixelFormat* f = picture.surface->format;
    const Uint32 masks[3] = {f->Rmask, f->Gmask, f->Bmask};
    const Uint32 colours = masks[0] | masks[1] | masks[2];
    for (int y = 0; y < picture.surface->h; y++) {
        Uint32* row = picture.Row(y);
        for (int x = 0; x < picture.surface->w; x++) {
            Uint32 p = random();
            const Uint32 m = masks[random() % 3];
            const Uint32 lowest = m & (0u - m);
            switch (random() % 6) {
            case 0: p |= m; break;
            case 1: p |= colours; break;
            case 2: p &= ~colours; break;
            case 3: p = (p & ~colours) | lowest; break;
            case 4: p = (p & ~m) | (m - lowest); break;
            default: break;
            }
            row[x] = p;
        }
    }
}

// One of the shipped overlay pictures, as the game loads it, copied into the padded surface.
void CopyShipped(paddedsurface& picture, const char* name)
{
    SDL_Surface* loaded = IMG_Load((std::string(RAVELITH_SOURCE_DIR) + "/data/" + name).c_str());
    ASSERT_NE(loaded, nullptr) << name;
    SDL_Surface* converted = SDL_DisplayFormat(loaded);
    SDL_FreeSurface(loaded);
    ASSERT_NE(converted, nullptr);
    SDL_BlitSurface(converted, nullptr, picture.surface, nullptr);
    SDL_FreeSurface(converted);
}

}

TEST_F(PictureCopies, OverlayLaysWhatTheComponentRuleLays)
{
    const SDL_PixelFormat* d = display->format;
    struct overlaycase {
        const char* name;
        const char* shipped;  // else pixels of every kind
        int w, h, pad;
        Uint32 r, g, b, a;
        int screenPad;
    };
    const overlaycase cases[] = {
        {"the win picture, padded", "youwon.png", 800, 600, 12, d->Rmask, d->Gmask, d->Bmask, 0, 0},
        {"the lose picture on a padded screen", "youlost.png", 800, 600, 0, d->Rmask, d->Gmask, d->Bmask, 0, 40},
        {"every kind of pixel, both padded", nullptr, 800, 600, 4, d->Rmask, d->Gmask, d->Bmask, 0, 8},
        {"smaller than the screen", nullptr, 523, 311, 20, d->Rmask, d->Gmask, d->Bmask, 0, 0},
        {"larger than the screen", nullptr, 830, 640, 8, d->Rmask, d->Gmask, d->Bmask, 0, 12},
        {"with an alpha byte", nullptr, 800, 600, 4, d->Rmask, d->Gmask, d->Bmask, 0xFF000000u & ~(d->Rmask | d->Gmask | d->Bmask), 0},
        {"blue, green, red", nullptr, 800, 600, 16, 0xFF, 0xFF00, 0xFF0000, 0, 4},
        {"five bits a component", nullptr, 640, 480, 0, 0x7C00, 0x3E0, 0x1F, 0, 0},
        {"ten bits a component", nullptr, 640, 480, 0, 0x3FF00000, 0xFFC00, 0x3FF, 0, 0},
    };
    SDL_Surface* const won = graphics.youWon;
    SDL_Surface* const lost = graphics.youLost;
    // The cases lay the win picture and the lose picture by turns.
    int kind = 2;
    for (const overlaycase& c : cases) {
        kind = 3 - kind;
        SCOPED_TRACE(std::string(c.name) + (kind == 1 ? ", won" : ", lost"));
        paddedsurface picture(c.w, c.h, c.pad, c.r, c.g, c.b, c.a);
        if (c.shipped != nullptr)
            CopyShipped(picture, c.shipped);
        else
            FillWithOverlayPixels(picture, kind + 2 * (&c - cases));
        std::unique_ptr<paddedsurface> screen;
        if (c.screenPad > 0) {
            screen.reset(new paddedsurface(800, 600, c.screenPad, [](int, int) { return rgb{0, 0, 0}; }));
            Screen.surface = screen->surface;
        }
        (kind == 1 ? graphics.youWon : graphics.youLost) = picture.surface;
        int drawn = 0;
        EXPECT_TRUE(SameAsReference([&] { graphics.DrawResult(kind); },
                                    [&] { LayByComponents(Screen.GetSurface(), picture.surface); }, drawn));
        EXPECT_EQ(drawn, 1);
        EXPECT_TRUE(picture.PaddingIntact());
        if (screen) {
            EXPECT_TRUE(screen->PaddingIntact());
        }
        graphics.youWon = won;
        graphics.youLost = lost;
        Screen.surface = display;
    }
}
