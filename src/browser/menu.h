// The menus: everything the menu screens draw and play (the live settings record, the menu music
// and click sample, the text boxes, the buttons and every picture, three backgrounds composed
// here), and the screens themselves as members. One global instance; every member is null until
// Initialize, valid from then until Cleanup, and unusable after it.
//
// The header lives here and not beside menu/menu.cpp, which makes, loads and releases the
// object: the browser's own files (networkgame.cpp, querymetaserver.cpp, statusline.cpp) define
// its network screen, metaserver query and status line, and a folder includes only its own and
// lower ones, so moved to menu/ this header would make the browser include upward.
#ifndef RAVELITH_MENU_H
#define RAVELITH_MENU_H

#include <SDL.h>
#include <SDL_mixer.h>

class button;
class serverentry;
class settings;
class textbox;

class menu {
public:
    menu();

    // Loads the settings, every picture, the fonts, the click and the music (started at the
    // saved volumes), the match sounds, and hands the settings to both clients.
    void Initialize();
    // Saves "client.dat" and releases everything Initialize made; audio must still be open.
    void Cleanup();
    // A new 800 by 600 surface (the caller's): the base background with the named picture over
    // it, pure red in the picture letting the base show through.
    SDL_Surface* ComposeBackground(const char* fileName);

    // Empties the list after head, asks the metaserver and links one entry per listed server.
    void QueryMetaserver(serverentry* head, int* count);
    // The network game screen; returns when the player clicks Back.
    void NetworkGame();

    // The main menu; returns when the quit button has been clicked.
    void Run();
    // The options screen and the key setup screen it calls.
    void Options();
    void SetKeys();
    // Waits for a key hit and stores it in the binding, unless it is Escape.
    void WaitForKey(Uint16* key);
    // The scrolling credits.
    void Credits();

    // The network game screen's status line, 800 by 22 at (0, 578): restore it from the
    // network background, or restore it and print a message there (neither flips).
    void RestoreStatus();
    void ShowStatus(const char* text);

    SDL_Surface* creditsBackground;
    ::settings* settings;
    Mix_Music* music;
    Mix_Chunk* click;
    textbox* nickBox;
    textbox* hostBox;
    textbox* portBox;
    textbox* maskedBox;
    SDL_Surface* networkBackground;
    SDL_Surface* refreshPressed;
    SDL_Surface* pingAllPressed;
    SDL_Surface* networkBackPressed;
    SDL_Surface* joinPressed;
    SDL_Surface* followPressed;
    SDL_Surface* dedicatedIcon;
    SDL_Surface* lightningIcon;
    SDL_Surface* followersIcon;
    button* refreshButton;
    button* pingAllButton;
    button* networkBackButton;
    button* joinButton;
    button* followButton;
    SDL_Surface* thumbImage;
    SDL_Surface* selectionImage;
    SDL_Surface* mainBackground;
    SDL_Surface* networkGamePressed;
    SDL_Surface* optionsPressed;
    SDL_Surface* creditsPressed;
    SDL_Surface* quitPressed;
    button* networkGameButton;
    button* optionsButton;
    button* creditsButton;
    button* quitButton;
    SDL_Surface* optionsBackground;
    SDL_Surface* setKeysPressed;
    SDL_Surface* musicVolumePressed;
    SDL_Surface* soundVolumePressed;
    SDL_Surface* optionsBackPressed;
    button* setKeysButton;
    button* musicVolumeButton;
    button* soundVolumeButton;
    button* optionsBackButton;
    SDL_Surface* volumeKnob;
    SDL_Surface* keysBackground;
    SDL_Surface* keyPressed[8];
    SDL_Surface* keysBackPressed;
    button* keyButtons[8];
    button* keysBackButton;
    SDL_Surface* baseBackground;
    SDL_Surface* thumbTopImage;
    SDL_Surface* thumbBottomImage;
};

extern menu Menu;

// Logic steps of the network game screen until its status line is wiped; 0 when none runs.
extern int StatusTimer;

#endif
