// The main menu: the home screen with its four buttons, which runs the screen picked and comes
// back to it until the quit button is clicked.
#include "browser/menu.h"

#include <SDL.h>

#include "menu/screenloop.h"
#include "platform/button.h"
#include "platform/gfx.h"
#include "platform/mouse.h"
#include "platform/screen.h"

void menu::Run()
{
    Mouse.Reset();
    Gfx.Blit(Screen.GetSurface(), mainBackground, 0, 0);
    // Every button is polled in every step, also right after another one's screen returned;
    // the time spent in that screen is not caught up.
    auto step = [this](Uint32& t) {
        // The whole picture again, and the step clock from now.
        auto back = [this, &t] {
            Gfx.Blit(Screen.GetSurface(), mainBackground, 0, 0);
            t = SDL_GetTicks();
        };
        bool quit = false;
        if (networkGameButton->Update() == 1) {
            NetworkGame();
            back();
        }
        if (optionsButton->Update() == 1) {
            Options();
            back();
        }
        if (creditsButton->Update() == 1) {
            Credits();
            back();
        }
        if (quitButton->Update() == 1) {
            quit = true;
            back();
        }
        return quit;
    };
    auto draw = [this] {
        networkGameButton->Draw();
        optionsButton->Draw();
        creditsButton->Draw();
        quitButton->Draw();
    };
    screenloop::Run(step, draw);
}
