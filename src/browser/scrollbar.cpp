/*
 * Sizes and drags the list's scroll thumb. Geometry turns the stored position, visible and total
 * rows into pixel lengths. Update reads the mouse: a left press on the thumb starts a drag, and
 * while the button stays down the pointer's travel since the press moves the position. Draw paints
 * the bar from Geometry: background, thumb, caps, then background below.
 */
#include "browser/scrollbar.h"

#include "platform/gfx.h"
#include "platform/mouse.h"
#include "platform/screen.h"

namespace {

// part / total × height, each step rounded to single precision, then truncated: the division
// first, so a result can fall a pixel short of the exact quotient.
int Scaled(int part, int total, int height)
{
    const float quotient = static_cast<float>(part) / static_cast<float>(total);
    const float product = quotient * static_cast<float>(height);
    return static_cast<int>(product);
}

}

// total starts at 1, and Geometry returns early whenever total is at most visible, so a count of
// zero never reaches the division in Scaled.
scrollbar::scrollbar(int barX, int barY, int barHeight, int visibleRows, SDL_Surface* thumb, SDL_Surface* thumbTop,
                     SDL_Surface* thumbBottom, SDL_Surface* barBackground)
    : background(barBackground), thumbImage(thumb), thumbTopImage(thumbTop), thumbBottomImage(thumbBottom), x(barX),
      y(barY), height(barHeight), position(0), visible(visibleRows), total(1), dragging(0), dragStartY(0),
      dragStartPosition(0)
{
}

void scrollbar::SetPosition(int row)
{
    position = row;
}

void scrollbar::SetCount(int rows)
{
    total = rows;
}

scrollbar::geometry scrollbar::Geometry() const
{
    if (total <= visible)
        return geometry{0, height, 0};
    // Example: total 40, visible 10, position 5, height 200 gives offset 25, length 50 and below
    // 125.
    return geometry{Scaled(position, total, height), Scaled(visible, total, height),
                    Scaled(total - position - visible, total, height)};
}

int scrollbar::Update()
{
    int px, py;
    Mouse.GetPosition(&px, &py);
    if (!dragging && Mouse.LeftDown()) {
        const geometry g = Geometry();
        // Both ends of the thumb count as hits.
        if (px >= x && px <= x + width && py >= y + g.offset && py <= y + g.offset + g.length) {
            dragging = 1;
            dragStartY = py;
            dragStartPosition = position;
        }
    }
    if (dragging)
        position = dragStartPosition + ((py - dragStartY) * total) / height;
    if (!Mouse.LeftDown())
        dragging = 0;
    // The upper clamp runs first, so with fewer rows than visible the position ends at 0.
    if (position > total - visible)
        position = total - visible;
    if (position < 0)
        position = 0;
    return position;
}

void scrollbar::Draw()
{
    const geometry g = Geometry();
    SDL_Surface* surface = Screen.GetSurface();
    Gfx.BlitRect(surface, background, x, y, width, g.offset, x, y);
    Gfx.BlitRect(surface, thumbImage, x, y + g.offset, width, g.length, 0, g.offset);
    Gfx.Blit(surface, thumbTopImage, x, y + g.offset);
    Gfx.Blit(surface, thumbBottomImage, x, y + g.offset + g.length - 3);
    Gfx.BlitRect(surface, background, x, y + g.offset + g.length + 1, width, g.below, x, y + g.offset + g.length + 1);
}
