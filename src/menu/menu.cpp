/*
 * Owns the menu's shared resources. Initialize loads the settings, pictures, sounds and fonts,
 * builds every button and text box over its screen's background, and then hands the settings to
 * the game and follower clients before initializing them. Cleanup saves the settings and releases
 * what Initialize made, deleting the settings last. The screens (Run, Options, SetKeys) use these
 * members, so Initialize must run before any screen and Cleanup after the last one.
 */
#include "browser/menu.h"

#include <cstdio>

#include "client/follower.h"
#include "client/game.h"
#include "model/gamesounds.h"
#include "platform/button.h"
#include "platform/font.h"
#include "platform/gfx.h"
#include "platform/screen.h"
#include "platform/settings.h"
#include "platform/sound.h"
#include "platform/textbox.h"

// Built here in this order and destroyed in the reverse one: the menu fonts go first, then the
// clients' fonts, each client's last font first.
game Game;
follower Follower;
font MenuFont;
font ChatFont;

menu Menu;

// Every member has static storage and starts null; Initialize fills them.
menu::menu() {}

// Lays a screen picture over baseBackground into a new 800 by 600 surface that the caller owns;
// pure red in the picture is left transparent, and the loaded picture itself is freed.
// baseBackground must already be loaded.
SDL_Surface* menu::ComposeBackground(const char* fileName)
{
    SDL_Surface* picture = Gfx.Load(fileName);
    Gfx.SetColorKey(picture, 255, 0, 0);
    // These 32-bit masks put red in the top byte and alpha in the lowest.
    SDL_Surface* composed =
        SDL_CreateRGBSurface(SDL_HWSURFACE, 800, 600, 32, 0xff000000, 0x00ff0000, 0x0000ff00, 0x000000ff);
    Gfx.Blit(composed, baseBackground, 0, 0);
    Gfx.Blit(composed, picture, 0, 0);
    SDL_FreeSurface(picture);
    return composed;
}

void menu::Initialize()
{
    // The one settings object is allocated here and deleted as the last step of Cleanup; Game and
    // Follower are given the same pointer below.
    settings = new ::settings();
    settings->Load();

    creditsBackground = Gfx.Load("data/back02c.png");
    baseBackground = Gfx.Load("data/back02a.png");

    MenuFont.Initialize(2);
    ChatFont.Initialize(1);

    click = sound::LoadSample("data/klik.wav");
    music = sound::LoadMusic("data/kvstmenu.ogg");
    // The loaded volumes take effect before the music starts.
    sound::SetVolume(settings->soundVolume);
    sound::SetMusicVolume(settings->musicVolume);
    sound::PlayMusic(music, -1);

    mainBackground = Gfx.Load("data/mainmenu.png");
    networkGamePressed = Gfx.Load("data/md_networkgame.png");
    optionsPressed = Gfx.Load("data/md_options.png");
    creditsPressed = Gfx.Load("data/md_credits.png");
    quitPressed = Gfx.Load("data/md_quit.png");
    // The four main buttons share one column 160 pixels wide; each is 50 tall, and their tops are
    // 60 apart: 324, 384, 444 and 504.
    networkGameButton = new button(314, 324, 474, 374, networkGamePressed, mainBackground);
    optionsButton = new button(314, 384, 474, 434, optionsPressed, mainBackground);
    creditsButton = new button(314, 444, 474, 494, creditsPressed, mainBackground);
    quitButton = new button(314, 504, 474, 554, quitPressed, mainBackground);

    volumeKnob = Gfx.Load("data/barblock.png");
    thumbTopImage = Gfx.Load("data/bar_up.png");
    thumbBottomImage = Gfx.Load("data/bar_down.png");

    // This comes after baseBackground is loaded near the top. Each composed background is the one
    // its screen's buttons and text boxes are built over.
    networkBackground = ComposeBackground("data/network.png");
    selectionImage = Gfx.Load("data/nd_selection.png");
    refreshPressed = Gfx.Load("data/nd_refresh.png");
    pingAllPressed = Gfx.Load("data/nd_pingall.png");
    networkBackPressed = Gfx.Load("data/nd_backtomain.png");
    joinPressed = Gfx.Load("data/nd_join.png");
    followPressed = Gfx.Load("data/nd_follow.png");
    refreshButton = new button(523, 514, 642, 563, refreshPressed, networkBackground);
    pingAllButton = new button(653, 514, 772, 563, pingAllPressed, networkBackground);
    networkBackButton = new button(13, 514, 132, 563, networkBackPressed, networkBackground);
    joinButton = new button(673, 92, 772, 142, joinPressed, networkBackground);
    followButton = new button(564, 92, 666, 142, followPressed, networkBackground);

    dedicatedIcon = Gfx.Load("data/i_dedicated.png");
    lightningIcon = Gfx.Load("data/i_lightning.png");
    followersIcon = Gfx.Load("data/i_followers.png");
    thumbImage = Gfx.Load("data/nd_bar.png");

    hostBox = new textbox(&MenuFont, networkBackground, 158, 58, 0, 606, 255);
    nickBox = new textbox(&MenuFont, networkBackground, 158, 113, 0, 160, 20, 1);
    portBox = new textbox(&MenuFont, networkBackground, 471, 113, 0, 79, 5);
    maskedBox = new textbox(&MenuFont, networkBackground, 339, 113, 0, 109, 65);
    maskedBox->SetMasked(1);
    // The nick box starts out holding the saved nick.
    nickBox->SetText(settings->nick);

    optionsBackground = ComposeBackground("data/options.png");
    setKeysPressed = Gfx.Load("data/od_setkeys.png");
    musicVolumePressed = Gfx.Load("data/od_musicvolume.png");
    soundVolumePressed = Gfx.Load("data/od_soundvolume.png");
    optionsBackPressed = Gfx.Load("data/od_backtomain.png");
    setKeysButton = new button(71, 171, 206, 220, setKeysPressed, optionsBackground);
    musicVolumeButton = new button(71, 231, 206, 280, musicVolumePressed, optionsBackground);
    soundVolumeButton = new button(71, 291, 206, 340, soundVolumePressed, optionsBackground);
    optionsBackButton = new button(71, 351, 206, 400, optionsBackPressed, optionsBackground);

    keysBackground = ComposeBackground("data/setkeys.png");
    // File numbers 1 to 8 go into slots 0 to 7, and the 32-byte buffer holds the longest name with
    // room to spare.
    for (int n = 1; n <= 8; n++) {
        char name[32];
        std::snprintf(name, sizeof name, "data/sd_key%d.png", n);
        keyPressed[n - 1] = Gfx.Load(name);
    }
    keysBackPressed = Gfx.Load("data/sd_backtooptions.png");
    // Slots 0 to 5 stack in the left column 60 pixels apart, so slot 5 covers rows 426 to 476;
    // slots 6 and 7 start the right column at 126 and 186.
    for (int j = 0; j < 6; j++)
        keyButtons[j] = new button(126, 126 + 60 * j, 245, 176 + 60 * j, keyPressed[j], keysBackground);
    for (int k = 0; k < 2; k++)
        keyButtons[6 + k] = new button(445, 126 + 60 * k, 564, 176 + 60 * k, keyPressed[6 + k], keysBackground);
    keysBackButton = new button(446, 426, 565, 475, keysBackPressed, keysBackground);

    GameSounds.Initialize();

    // Both clients need the settings pointer before their Initialize runs.
    Game.settings = settings;
    Follower.settings = settings;
    Game.Initialize();
    Follower.Initialize();
}

void menu::Cleanup()
{
    // The settings are saved first, while they still exist, because they are deleted as the last
    // step.
    settings->Save();

    SDL_FreeSurface(creditsBackground);
    sound::FreeSample(click);
    sound::FreeMusic(music);
    sound::HaltMusic();

    SDL_FreeSurface(thumbTopImage);
    SDL_FreeSurface(thumbBottomImage);
    SDL_FreeSurface(volumeKnob);
    SDL_FreeSurface(networkBackground);
    SDL_FreeSurface(selectionImage);
    SDL_FreeSurface(refreshPressed);
    SDL_FreeSurface(pingAllPressed);
    SDL_FreeSurface(networkBackPressed);
    SDL_FreeSurface(joinPressed);
    SDL_FreeSurface(followPressed);
    delete refreshButton;
    delete pingAllButton;
    delete networkBackButton;
    delete joinButton;
    delete followButton;
    SDL_FreeSurface(dedicatedIcon);
    SDL_FreeSurface(lightningIcon);
    SDL_FreeSurface(followersIcon);
    SDL_FreeSurface(thumbImage);
    SDL_FreeSurface(mainBackground);
    SDL_FreeSurface(networkGamePressed);
    SDL_FreeSurface(optionsPressed);
    SDL_FreeSurface(creditsPressed);
    SDL_FreeSurface(quitPressed);
    delete networkGameButton;
    delete optionsButton;
    delete creditsButton;
    delete quitButton;
    SDL_FreeSurface(optionsBackground);
    SDL_FreeSurface(setKeysPressed);
    SDL_FreeSurface(musicVolumePressed);
    SDL_FreeSurface(soundVolumePressed);
    SDL_FreeSurface(optionsBackPressed);
    delete setKeysButton;
    delete musicVolumeButton;
    delete soundVolumeButton;
    delete optionsBackButton;
    SDL_FreeSurface(keysBackground);
    // These loops walk all eight key pictures and key buttons that Initialize filled.
    for (SDL_Surface* picture : keyPressed)
        SDL_FreeSurface(picture);
    SDL_FreeSurface(keysBackPressed);
    for (button* key : keyButtons)
        delete key;
    delete keysBackButton;

    SDL_FreeSurface(baseBackground);
    delete hostBox;
    delete nickBox;
    delete portBox;
    delete maskedBox;
    delete settings;
}
