// The options screen (two volume sliders with their mute buttons) and the key setup screen,
// where each of the eight game keys is bound by hitting a key.
#include "menu/options.h"

#include <SDL.h>

#include <initializer_list>

#include "browser/menu.h"
#include "menu/screenloop.h"
#include "platform/button.h"
#include "platform/font.h"
#include "platform/gfx.h"
#include "platform/keyboard.h"
#include "platform/mouse.h"
#include "platform/screen.h"
#include "platform/settings.h"
#include "platform/sound.h"

int SavedMusicVolume = 0;
int SavedSoundVolume = 0;

namespace {

enum class slider { none, music, sound };

// Both tracks start at x 234 and are 266 pixels wide; the knob stands at 2 x volume + 234.
const int trackLeft = 234;
const int trackWidth = 266;
const int trackHeight = 29;
const int musicTrackTop = 242;
const int soundTrackTop = 302;

bool InTrack(int x, int y, int top)
{
    return trackLeft - 1 < x && x <= trackLeft + trackWidth && top - 1 < y && y <= top + trackHeight;
}

int VolumeAt(int x)
{
    // 242 is an x, the track's left edge and 8: a pointer there or left of it gives 0, and each
    // 2 pixels to the right one more, keeping it over the 12 pixels of the knob at 2v + 234. That
    // the music track's top is also 242 is chance.
    const int v = (x - 242) / 2;
    return v < 0 ? 0 : (v > 127 ? 127 : v);
}

// A mute button: takes the volume away and keeps it, or gives back the one kept.
void ToggleMute(int& volume, int& saved)
{
    if (volume != 0) {
        saved = volume;
        volume = 0;
    } else {
        volume = saved;
    }
}

// A binding read from a damaged "client.dat" can hold any 16-bit value; SDL's name table ends
// at SDLK_LAST, so such a key gets the name SDL gives to a key it does not know.
const char* KeyName(Uint16 key)
{
    if (key >= SDLK_LAST)
        return "unknown key";
    return SDL_GetKeyName(static_cast<SDLKey>(key));
}

}

void menu::Options()
{
    Mouse.Reset();
    Gfx.Blit(Screen.GetSurface(), optionsBackground, 0, 0);
    slider dragged = slider::none;
    auto step = [this, &dragged](Uint32& t) {
        int x = 0;
        int y = 0;
        Mouse.GetPosition(&x, &y);
        if (Mouse.ButtonEdge(1) == 2) {
            if (InTrack(x, y, musicTrackTop))
                dragged = slider::music;
            if (InTrack(x, y, soundTrackTop))
                dragged = slider::sound;
        }
        // Once a drag has started only x matters, until the button is let go.
        if (Mouse.LeftDown() == 0) {
            dragged = slider::none;
        } else if (dragged == slider::music) {
            settings->musicVolume = VolumeAt(x);
            sound::SetMusicVolume(settings->musicVolume);
        } else if (dragged == slider::sound) {
            settings->soundVolume = VolumeAt(x);
            sound::SetVolume(settings->soundVolume);
            // The click starts again on every step of the drag, so the player hears the volume.
            Mix_HaltChannel(0);
            sound::PlaySample(0, click, 0);
        }
        if (setKeysButton->Update() == 1) {
            SetKeys();
            Gfx.Blit(Screen.GetSurface(), optionsBackground, 0, 0);
            t = SDL_GetTicks();
        }
        if (musicVolumeButton->Update() == 1) {
            ToggleMute(settings->musicVolume, SavedMusicVolume);
            sound::SetMusicVolume(settings->musicVolume);
        }
        if (soundVolumeButton->Update() == 1) {
            ToggleMute(settings->soundVolume, SavedSoundVolume);
            sound::SetVolume(settings->soundVolume);
        }
        return optionsBackButton->Update() == 1;
    };
    auto draw = [this] {
        SDL_Surface* display = Screen.GetSurface();
        setKeysButton->Draw();
        musicVolumeButton->Draw();
        soundVolumeButton->Draw();
        optionsBackButton->Draw();
        for (int top : {musicTrackTop, soundTrackTop})
            Gfx.BlitRect(display, optionsBackground, trackLeft, top, trackWidth, trackHeight, trackLeft, top);
        Gfx.Blit(display, volumeKnob, 2 * settings->musicVolume + trackLeft, musicTrackTop);
        Gfx.Blit(display, volumeKnob, 2 * settings->soundVolume + trackLeft, soundTrackTop);
    };
    screenloop::Run(step, draw);
}

void menu::SetKeys()
{
    Mouse.Reset();
    Gfx.Blit(Screen.GetSurface(), keysBackground, 0, 0);
    auto step = [this](Uint32&) {
        for (int i = 0; i < settings::bindingCount; i++) {
            if (keyButtons[i]->Update() == 1) {
                // The button still shows its pressed look right after its click; it stays on
                // the screen, and nothing else is drawn, until a key has been hit.
                keyButtons[i]->Draw();
                SDL_Flip(Screen.GetSurface());
                WaitForKey(&settings->keys[i]);
            }
        }
        // The steps missed while waiting for a key are caught up: the clock is not set anew.
        return keysBackButton->Update() == 1;
    };
    auto draw = [this] {
        SDL_Surface* display = Screen.GetSurface();
        for (button* keyButton : keyButtons)
            keyButton->Draw();
        keysBackButton->Draw();
        // Keys 1 to 6 in the left column, 7 and 8 in the right one, whose name area is one pixel
        // narrower; each name is drawn anew over its restored area on every frame.
        for (int i = 0; i < settings::bindingCount; i++) {
            const int row = i < 6 ? i : i - 6;
            const int left = i < 6 ? 257 : 571;
            const int width = i < 6 ? 143 : 142;
            Gfx.BlitRect(display, keysBackground, left, 128 + 60 * row, width, 48, left, 128 + 60 * row);
            ChatFont.Print(display, KeyName(settings->keys[i]), i < 6 ? 332 : 644, 152 + 60 * row,
                           font::centreX | font::centreY);
        }
    };
    screenloop::Run(step, draw);
}

void menu::WaitForKey(Uint16* key)
{
    for (;;) {
        Keyboard.Update();
        for (int k = 0; k < SDLK_LAST; k++) {
            if (Keyboard.KeyHit(k) == 1) {
                if (k != SDLK_ESCAPE)
                    *key = static_cast<Uint16>(k);
                return;
            }
        }
    }
}
