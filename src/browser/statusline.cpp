// The status line that the network game screen and the metaserver query write on.
#include "browser/menu.h"

#include "platform/font.h"
#include "platform/gfx.h"
#include "platform/screen.h"

int StatusTimer = 0;

void menu::RestoreStatus()
{
    Gfx.BlitRect(Screen.GetSurface(), networkBackground, 0, 578, 800, 22, 0, 578);
}

void menu::ShowStatus(const char* text)
{
    RestoreStatus();
    MenuFont.Print(Screen.GetSurface(), text, 3, 578, 0);
}
