#include "menu/application.h"

#include <cstdlib>

#include "browser/menu.h"
#include "client/follower.h"
#include "client/game.h"
#include "model/gamegraphics.h"
#include "model/gamesounds.h"
#include "platform/font.h"
#include "platform/keyboard.h"

namespace application {

void ReleaseSoundsAndFonts()
{
    GameSounds.Release();
    MenuFont.Release();
    ChatFont.Release();
    for (font& f : Game.fonts)
        f.Release();
    for (font& f : Follower.fonts)
        f.Release();
}

void Run()
{
    // On every end of the program other than the quit button (the quit keys, the window's close
    // control, a failed load), this runs from the atexit list ahead of SDL_Quit, which was
    // registered before it. After the quit button it finds nothing left.
    std::atexit(ReleaseSoundsAndFonts);
    GameGraphics.Initialize();
    Keyboard.Init();
    Menu.Initialize();
    Menu.Run();
    Menu.Cleanup();
    ReleaseSoundsAndFonts();
}

}
