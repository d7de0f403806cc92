// Small pictures made by the tests themselves, where a pixel must tell where it came from,
// and pixel access on 32-bit surfaces.
#ifndef RAVELITH_TEST_PICTURES_H
#define RAVELITH_TEST_PICTURES_H

#include <SDL.h>

#include <functional>
#include <string>

struct rgb {
    Uint8 r, g, b;
    bool operator==(const rgb& o) const { return r == o.r && g == o.g && b == o.b; }
};

// A 32-bit surface filled by colourAt(x, y); the caller frees it.
SDL_Surface* MakeSurface(int w, int h, const std::function<rgb(int, int)>& colourAt);

// Writes such a picture as a BMP file (SDL_image recognises pictures by content, whatever the
// file is called), making the folders on the way.
void WritePicture(const std::string& file, int w, int h, const std::function<rgb(int, int)>& colourAt);

// Writes a picture of one colour.
void WritePicture(const std::string& file, int w, int h, rgb colour);

rgb PixelAt(SDL_Surface* surface, int x, int y);
void FillSurface(SDL_Surface* surface, rgb colour);

// A copy of a surface's pixels, row by row, to compare frames.
std::string Snapshot(SDL_Surface* surface);

// Number of pixels that differ between two snapshots of the same surface, and the bounds of the
// differing area; a count of -1 when a snapshot does not have the surface's size.
struct diffarea {
    int count = 0;
    int left = 0, top = 0, right = -1, bottom = -1;
};
diffarea Difference(SDL_Surface* surface, const std::string& before, const std::string& after);

#endif
