#include "support/menuworld.h"

#include <filesystem>
#include <string>

#include "browser/menu.h"
#include "client/follower.h"
#include "client/game.h"
#include "model/gamesounds.h"
#include "platform/font.h"

void LinkArt(const tempdir& folder)
{
    for (const char* name : {"data", "fonts"})
        std::filesystem::create_directory_symlink(std::string(RAVELITH_SOURCE_DIR) + "/" + name, folder.File(name));
}

void UnloadMenu()
{
    Menu.Cleanup();
    GameSounds.Release();
    MenuFont.Release();
    ChatFont.Release();
    for (font& f : Game.fonts)
        f.Release();
    for (font& f : Follower.fonts)
        f.Release();
}
