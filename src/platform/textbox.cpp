/*
 * A one-line text entry drawn with a font over a background picture. Each call of HandleInput or
 * HandleDigits takes at most a backspace and one typed character from the keyboard. A character is
 * kept only if it fits the maximum length, the buffer, and the box's pixel width together with the
 * cursor. Draw prints the text, as stars when masked, with an underscore cursor when focused.
 * Clear copies the box's rectangle back from the background picture, erasing old text before it is
 * drawn again.
 */
#include "platform/textbox.h"

#include <cstdio>
#include <cstring>

#include "platform/font.h"
#include "platform/gfx.h"
#include "platform/keyboard.h"
#include "platform/screen.h"

textbox::textbox(::font* boxFont, SDL_Surface* boxBackground, int boxX, int boxY, int boxFlags, int boxWidth,
                 int boxMaxLength)
    : textbox(boxFont, boxBackground, boxX, boxY, boxFlags, boxWidth, boxMaxLength, 0)
{
}

textbox::textbox(::font* boxFont, SDL_Surface* boxBackground, int boxX, int boxY, int boxFlags, int boxWidth,
                 int boxMaxLength, Uint8 boxNoSpaces)
    : background(boxBackground), flags(boxFlags), x(boxX), y(boxY), width(boxWidth), maxLength(boxMaxLength),
      font(boxFont), length(0), noSpaces(boxNoSpaces), masked(0)
{
    // Zeroed so that GetText and Draw see an empty string before any input.
    std::memset(text, 0, sizeof text);
}

void textbox::SetMasked(Uint8 flag)
{
    masked = flag;
}

void textbox::SetText(const char* newText)
{
    size_t n = std::strlen(newText);
    // Longer text is cut to textSize - 2 characters. The owner's maxLength is not applied here.
    if (n > textSize - 2)
        n = textSize - 2;
    std::memcpy(text, newText, n);
    text[n] = 0;
    length = static_cast<int>(n);
}

const char* textbox::GetText()
{
    return text;
}

void textbox::HandleInput()
{
    Step(false);
}

void textbox::HandleDigits()
{
    Step(true);
}

void textbox::Step(bool digitsOnly)
{
    if (Keyboard.KeyHit(SDLK_BACKSPACE) == 1) {
        // A backspace on an empty box only rewrites the NUL at 0.
        if (length > 0)
            length--;
        text[length] = 0;
        // A digits box still takes a typed digit in the same step.
        if (!digitsOnly)
            return;
    }
    // ReadChar gives 0 when no key was typed, and both filters below reject 0.
    const int c = static_cast<unsigned char>(Keyboard.ReadChar());
    if (digitsOnly) {
        if (c < '0' || c > '9')
            return;
    } else {
        // Codes 32 to 132 are the space, printable ASCII, and the six Nordic letters the fonts
        // carry at 127 to 132.
        if (c < 32 || c > 132)
            return;
        if (c == ' ' && noSpaces != 0)
            return;
    }
    // The buffer's own room bounds the length, whatever maximum the owner chose.
    if (length >= maxLength || length >= textSize - 1)
        return;
    // Text, cursor and the new character must fit; equal is accepted.
    if (ShownTextWidth() + font->CharWidth('_') + ShownCharWidth(c) > width)
        return;
    text[length] = static_cast<char>(c);
    length++;
    text[length] = 0;
}

int textbox::ShownCharWidth(int c)
{
    return font->CharWidth(masked != 0 ? '*' : c);
}

int textbox::ShownTextWidth()
{
    if (masked != 0)
        return font->CharWidth('*') * length;
    return font->TextWidth(text);
}

void textbox::Draw(int focused)
{
    // Room for the whole text, the cursor and the NUL.
    char shown[textSize + 1];
    if (masked != 0) {
        std::memset(shown, '*', length);
        int n = length;
        if (focused != 0)
            shown[n++] = '_';
        shown[n] = 0;
    } else if (focused != 0) {
        std::snprintf(shown, sizeof shown, "%s%c", text, '_');
    } else {
        font->Print(Screen.GetSurface(), text, x, y, flags);
        return;
    }
    font->Print(Screen.GetSurface(), shown, x, y, flags);
}

void textbox::Clear()
{
    const int h = font->Height();
    int left = x;
    int top = y;
    // Cover where font::Print puts a text as wide as the box.
    if (flags & font::centreX)
        left -= width / 2;
    if (flags & font::alignRight)
        left -= width;
    if (flags & font::centreY)
        top -= h / 2;
    // The background is read at the same place it is drawn, as a picture laid over the whole
    // screen. For example, x 320, width 200 and centreX copy the strip from 220 to 420.
    Gfx.BlitRect(Screen.GetSurface(), background, left, top, width, h, left, top);
}
