// A font metrics file as any bytes, for font 0, 1 or 2 (the input's length modulo 3, so that
// bytes after the 800 the reader takes choose the font): font::Initialize reads it, and then
// every character code is measured and drawn, alone and in texts printed with each alignment
// the program uses, onto the display.
#include <string>

#include "platform/font.h"
#include "platform/screen.h"
#include "support/fuzzing.h"
#include "support/pictures.h"

namespace {

const char* const pictures[3] = {"fonts/font116.png", "fonts/chatfont.png", "fonts/onwood.png"};
const char* const metrics[3] = {"fonts/font116.dat", "fonts/chatfont.dat", "fonts/onwood.dat"};
const int alignments[] = {0, font::centreX, font::centreY, font::centreX | font::centreY, font::alignRight,
                          font::alignRight | font::centreY};

// Global, as every font of the program is.
font fonts[3];

// Every code from 1 to 255 once, the longest text a received line gives a font at a time.
std::string everyCode;

}

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    fuzzing::EnterScratchFolder();
    fuzzing::StartVideo();
    // Strips of one colour as high as the program's own but narrower, to keep each input cheap;
    // where the glyphs lie in them is the input's.
    WritePicture(pictures[0], 300, 60, rgb{200, 200, 200});
    WritePicture(pictures[1], 300, 14, rgb{0, 0, 0});
    WritePicture(pictures[2], 300, 19, rgb{0, 0, 0});
    for (int c = 1; c < 256; c++)
        everyCode.push_back(static_cast<char>(c));
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const int number = static_cast<int>(size % 3);
    fuzzing::WriteFile(metrics[number], data, size);
    font& f = fonts[number];
    f.Initialize(number);
    fuzzing::Check(f.type == number, "the font takes its number");

    SDL_Surface* display = Screen.GetSurface();
    for (int c = 0; c < 256; c++) {
        f.CharWidth(c);
        f.DrawChar(display, c, 10, 10);
    }
    for (int flags : alignments) {
        f.Print(display, everyCode.c_str(), 400, 300, flags);
        f.Print(display, everyCode.c_str() + 200, 0, 590, flags);
    }
    f.TextWidth(everyCode.c_str());
    return 0;
}
