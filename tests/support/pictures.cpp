/*
 * Builds, saves and reads 32-bit surfaces whose pixels the test chooses, and compares frames as
 * raw bytes. Snapshot keeps only the 4*w pixel bytes of each row, dropping pitch padding.
 * Difference walks two snapshots pixel by pixel to count changes and bound them.
 */
#include "support/pictures.h"

#include <cstring>
#include <filesystem>

SDL_Surface* MakeSurface(int w, int h, const std::function<rgb(int, int)>& colourAt)
{
    // Red in bits 16 to 23, green 8 to 15, blue 0 to 7, no alpha.
    SDL_Surface* s = SDL_CreateRGBSurface(SDL_SWSURFACE, w, h, 32, 0xff0000, 0xff00, 0xff, 0);
    for (int y = 0; y < h; y++) {
        // Rows are stepped by pitch, which can exceed 4*w.
        Uint32* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) + y * s->pitch);
        for (int x = 0; x < w; x++) {
            const rgb c = colourAt(x, y);
            row[x] = SDL_MapRGB(s->format, c.r, c.g, c.b);
        }
    }
    return s;
}

void WritePicture(const std::string& file, int w, int h, const std::function<rgb(int, int)>& colourAt)
{
    const std::filesystem::path p(file);
    if (p.has_parent_path())
        std::filesystem::create_directories(p.parent_path());
    SDL_Surface* s = MakeSurface(w, h, colourAt);
    SDL_SaveBMP(s, file.c_str());
    SDL_FreeSurface(s);
}

void WritePicture(const std::string& file, int w, int h, rgb colour)
{
    WritePicture(file, w, h, [colour](int, int) { return colour; });
}

rgb PixelAt(SDL_Surface* surface, int x, int y)
{
    SDL_LockSurface(surface);
    // Reads one 32-bit word at row y, column x; x and y must lie inside the surface.
    const Uint32 p = *reinterpret_cast<Uint32*>(static_cast<Uint8*>(surface->pixels) + y * surface->pitch + 4 * x);
    SDL_UnlockSurface(surface);
    rgb c{0, 0, 0};
    SDL_GetRGB(p, surface->format, &c.r, &c.g, &c.b);
    return c;
}

void FillSurface(SDL_Surface* surface, rgb colour)
{
    SDL_FillRect(surface, nullptr, SDL_MapRGB(surface->format, colour.r, colour.g, colour.b));
}

std::string Snapshot(SDL_Surface* surface)
{
    std::string bytes;
    SDL_LockSurface(surface);
    for (int y = 0; y < surface->h; y++)
        bytes.append(static_cast<const char*>(surface->pixels) + y * surface->pitch, 4 * surface->w);
    SDL_UnlockSurface(surface);
    return bytes;
}

diffarea Difference(SDL_Surface* surface, const std::string& before, const std::string& after)
{
    diffarea d;
    const int w = surface->w;
    const size_t size = 4 * static_cast<size_t>(w) * surface->h;
    if (before.size() != size || after.size() != size) {
        // Snapshots of another surface, or of one whose size changed: no count can be right.
        d.count = -1;
        return d;
    }
    for (int y = 0; y < surface->h; y++) {
        for (int x = 0; x < w; x++) {
            const size_t at = 4 * (static_cast<size_t>(y) * w + x);
            if (std::memcmp(before.data() + at, after.data() + at, 4) == 0)
                continue;
            // The first changed pixel seeds all four bounds, replacing the -1 defaults; with no
            // change count stays 0 and right below left marks an empty area.
            if (d.count == 0) {
                d.left = d.right = x;
                d.top = d.bottom = y;
            }
            d.count++;
            d.left = std::min(d.left, x);
            d.right = std::max(d.right, x);
            d.top = std::min(d.top, y);
            d.bottom = std::max(d.bottom, y);
        }
    }
    return d;
}
