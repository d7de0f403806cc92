/*
 * Links the source tree's art into a test folder and releases the loaded menu with its sounds and
 * fonts.
 */
#include "support/menuworld.h"

#include <filesystem>
#include <string>

#include "browser/menu.h"
#include "menu/application.h"

void LinkArt(const tempdir& folder)
{
    for (const char* name : {"data", "fonts"})
        std::filesystem::create_directory_symlink(std::string(RAVELITH_SOURCE_DIR) + "/" + name, folder.File(name));
}

void UnloadMenu()
{
    Menu.Cleanup();
    application::ReleaseSoundsAndFonts();
}
