// What the program does between its splash picture and its shutdown: it loads what the screens
// need, runs the main menu until the player quits, and gives back what must not outlive audio
// and SDL.
#ifndef RAVELITH_APPLICATION_H
#define RAVELITH_APPLICATION_H

namespace application {

// Loads the match pictures, sets up the keyboard and the menu, runs the main menu until its
// quit button is clicked, then lets the menu save "client.dat" and release its own, and releases
// the match sounds and the fonts' pictures; audio and SDL are still up when it returns. SDL_Quit
// must already be on the atexit list.
void Run();

// Releases the music and samples of the match sounds and the picture of every font. What is
// released is left empty, so a second call finds nothing.
void ReleaseSoundsAndFonts();

}

#endif
