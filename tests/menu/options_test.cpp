// The options screen: the two volume sliders, their mute buttons and the knobs drawn for them;
// the key setup screen: binding a key per button and the key names it shows.
#include <gtest/gtest.h>

#include <dlfcn.h>

#include <string>
#include <vector>

#include "browser/menu.h"
#include "menu/options.h"
#include "platform/button.h"
#include "platform/font.h"
#include "platform/gfx.h"
#include "platform/settings.h"
#include "platform/sound.h"
#include "screenfixture.h"
#include "support/fakemixer.h"
#include "support/fakesdl.h"
#include "support/keys.h"

namespace {

// Key values that the program asked SDL to name although SDL's name table has no entry for them.
std::vector<int> namedOutOfRange;

}

extern "C" char* SDL_GetKeyName(SDLKey key)
{
    static auto real = reinterpret_cast<char* (*)(SDLKey)>(dlsym(RTLD_NEXT, "SDL_GetKeyName"));
    if (static_cast<int>(key) < 0 || static_cast<int>(key) >= SDLK_LAST)
        namedOutOfRange.push_back(static_cast<int>(key));
    return real(key);
}

namespace {

// Centres of the buttons of the options screen.
const int setKeysX = 138, setKeysY = 195;
const int muteX = 138, musicMuteY = 255, soundMuteY = 315;
const int backX = 138, backY = 375;

// The slider under test: its track's top, its volume in the settings, the value its mute keeps.
struct slidercase {
    const char* name;
    bool music;
    int trackTop;
    int settings::*volume;
    int* saved;
    int muteY;
};

const slidercase musicSlider{"music", true, 242, &settings::musicVolume, &SavedMusicVolume, musicMuteY};
const slidercase soundSlider{"sound", false, 302, &settings::soundVolume, &SavedSoundVolume, soundMuteY};

class Options : public menuscreen {
protected:
    void SetUp() override
    {
        menuscreen::SetUp();
        SavedMusicVolume = 0;
        SavedSoundVolume = 0;
    }

    int& Volume(const slidercase& s) { return Menu.settings->*s.volume; }

    // The options screen as it should look: its background, both knobs where the volumes put them.
    SDL_Surface* ExpectedOptions()
    {
        SDL_Surface* expected = Copy(Menu.optionsBackground);
        Gfx.Blit(expected, Menu.volumeKnob, 2 * Menu.settings->musicVolume + 234, 242);
        Gfx.Blit(expected, Menu.volumeKnob, 2 * Menu.settings->soundVolume + 234, 302);
        return expected;
    }

    ::testing::AssertionResult TracksAsExpected(SDL_Surface* display)
    {
        SDL_Surface* expected = ExpectedOptions();
        ::testing::AssertionResult music = SameArea(display, expected, 234, 242, 266 + 12, 29, 1);
        ::testing::AssertionResult sound = SameArea(display, expected, 234, 302, 266 + 12, 29, 1);
        SDL_FreeSurface(expected);
        if (!music)
            return music << " (music track)";
        return sound << " (sound track)";
    }
};

TEST_F(Options, PressStartsADragOnlyInsideATrack)
{
    struct row {
        int x, y;
        bool music, sound;
    };
    const row rows[] = {
        {233, 250, false, false}, {234, 250, true, false},  {500, 250, true, false},  {501, 250, false, false},
        {300, 241, false, false}, {300, 242, true, false},  {500, 271, true, false},  {300, 272, false, false},
        {300, 285, false, false}, {300, 301, false, false}, {300, 302, false, true},  {500, 331, false, true},
        {300, 332, false, false}, {233, 320, false, false},
    };
    for (const row& r : rows) {
        Menu.settings->musicVolume = 50;
        Menu.settings->soundVolume = 50;
        int musicAtPress = -1, soundAtPress = -1;
        OnFlip([&](int frame, SDL_Surface*) {
            if (frame == 1) {
                PointAt(r.x, r.y);
                Press();
            } else if (frame == 2) {
                // The step that saw the press has already set the value under the pointer.
                musicAtPress = Menu.settings->musicVolume;
                soundAtPress = Menu.settings->soundVolume;
                PointAt(300, 5);  // only x counts once a drag has started
            } else if (frame == 4) {
                Release();
            }
            ClickAt(frame, 6, backX, backY);
        });
        Menu.Options();
        const int pressed = std::min(127, std::max(0, (r.x - 242) / 2));
        const std::string at = "press at (" + std::to_string(r.x) + ", " + std::to_string(r.y) + ")";
        EXPECT_EQ(musicAtPress, r.music ? pressed : 50) << at;
        EXPECT_EQ(soundAtPress, r.sound ? pressed : 50) << at;
        EXPECT_EQ(Menu.settings->musicVolume, r.music ? 29 : 50) << at;
        EXPECT_EQ(Menu.settings->soundVolume, r.sound ? 29 : 50) << at;
        EXPECT_EQ(frames, 8) << at;
    }
}

TEST_F(Options, ADragStartsOnlyAtThePressAndKeepsItsSlider)
{
    // The button is pressed at the first point and held while the pointer moves on to the
    // others, one a step.
    struct row {
        const char* name;
        std::vector<std::pair<int, int>> path;
        int music, sound;
    };
    const row rows[] = {
        {"pressed above the tracks, moved into the music track", {{300, 100}, {300, 250}, {400, 250}}, 50, 50},
        {"pressed between the tracks, moved into the sound track", {{300, 285}, {300, 310}, {400, 310}}, 50, 50},
        {"pressed on a mute button, moved into its track", {{138, 255}, {300, 255}, {400, 255}}, 50, 50},
        {"pressed in the music track, moved over the sound track", {{300, 250}, {300, 310}, {400, 310}}, 79, 50},
        {"pressed in the sound track, moved over the music track", {{300, 310}, {300, 250}, {400, 250}}, 50, 79},
    };
    for (const row& r : rows) {
        Menu.settings->musicVolume = 50;
        Menu.settings->soundVolume = 50;
        const int points = static_cast<int>(r.path.size());
        OnFlip([&](int frame, SDL_Surface*) {
            if (frame <= points) {
                PointAt(r.path[frame - 1].first, r.path[frame - 1].second);
                Press();
            } else if (frame == points + 1) {
                Release();
            }
            ClickAt(frame, points + 3, backX, backY);
        });
        Menu.Options();
        EXPECT_EQ(Menu.settings->musicVolume, r.music) << r.name;
        EXPECT_EQ(Menu.settings->soundVolume, r.sound) << r.name;
    }
}

TEST_F(Options, DragSetsTheVolumeFromXAndDrawsTheKnobThere)
{
    const int xs[] = {300, 243, 244, 241, 0, 495, 496, 799, 370};
    const int volumes[] = {29, 0, 1, 0, 0, 126, 127, 127, 64};
    for (const slidercase& s : {musicSlider, soundSlider}) {
        std::vector<int> seen;
        std::vector<std::string> knobs;
        OnFlip([&](int frame, SDL_Surface* display) {
            const int i = frame - 2;
            if (frame == 1) {
                PointAt(300, s.trackTop + 10);
                Press();
            } else if (i >= 0 && i < static_cast<int>(std::size(xs))) {
                seen.push_back(Volume(s));
                if (!TracksAsExpected(display))
                    knobs.push_back(std::string("frame ") + std::to_string(frame) + ": " +
                                    TracksAsExpected(display).message());
                PointAt(xs[i], 590);
            } else if (frame == 12) {
                Release();
            }
            ClickAt(frame, 14, backX, backY);
        });
        Menu.Options();
        // Each value shows at the frame after the step that read the pointer.
        std::vector<int> expected = {29};
        expected.insert(expected.end(), std::begin(volumes), std::end(volumes) - 1);
        EXPECT_EQ(seen, expected) << s.name;
        EXPECT_EQ(Volume(s), volumes[std::size(volumes) - 1]) << s.name;
        EXPECT_TRUE(knobs.empty()) << s.name << ": " << (knobs.empty() ? "" : knobs.front());
    }
}

TEST_F(Options, SoundDragRestartsTheClickOnEveryStepAndMusicDragPlaysNothing)
{
    fake::Mixer.on = true;
    fake::Mixer.passThrough = false;
    for (const slidercase& s : {musicSlider, soundSlider}) {
        fake::Mixer.calls.clear();
        OnFlip([&](int frame, SDL_Surface*) {
            if (frame == 1) {
                PointAt(400, s.trackTop + 5);
                Press();
            } else if (frame == 6) {
                Release();  // the pointer stood still: five steps saw the same value
            }
            ClickAt(frame, 8, backX, backY);
        });
        Menu.Options();
        std::vector<std::string> played;
        for (const fake::mixercall& c : fake::Mixer.calls) {
            if (c.function == "Mix_HaltChannel")
                played.push_back("halt " + std::to_string(c.a));
            if (c.function == "Mix_PlayChannelTimed")
                played.push_back("play " + std::to_string(c.a) + (c.object == Menu.click ? " click" : " other") +
                                 " loops " + std::to_string(c.b));
        }
        std::vector<std::string> expected;
        if (!s.music)
            for (int step = 0; step < 5; step++)
                expected.insert(expected.end(), {"halt 0", "play 0 click loops 0"});
        EXPECT_EQ(played, expected) << s.name;
        EXPECT_EQ(Volume(s), (400 - 242) / 2) << s.name;
    }
}

TEST_F(Options, MuteButtonKeepsTheVolumeAndGivesItBack)
{
    fake::Mixer.on = true;
    fake::Mixer.passThrough = false;
    const int click = -1;
    struct row {
        const char* name;
        int start;
        int savedBefore;
        std::vector<int> actions;  // a click of the mute button, or a drag to this x
        std::vector<int> after;    // the volume after each action
        int savedAfter;
    };
    const row rows[] = {
        {"full volume", 127, 0, {click, click, click}, {0, 127, 0}, 127},
        {"silent with nothing kept", 0, 0, {click, click}, {0, 0}, 0},
        {"silent with a kept volume", 0, 90, {click, click}, {90, 0}, 90},
        {"dragged up while muted", 127, 0, {click, 322, click, click}, {0, 40, 0, 40}, 40},
    };
    for (const slidercase& s : {musicSlider, soundSlider}) {
        for (const row& r : rows) {
            Volume(s) = r.start;
            *s.saved = r.savedBefore;
            std::vector<int> after;
            std::vector<int> mixerVolumes;
            std::vector<std::string> knobs;
            // One action every four frames: pressed on the first, let go on the second; the
            // third frame shows what the step after the release did.
            const int actions = static_cast<int>(r.actions.size());
            OnFlip([&](int frame, SDL_Surface* display) {
                const int a = (frame - 1) / 4;
                const int phase = (frame - 1) % 4;
                if (a < actions && phase == 0) {
                    if (r.actions[a] == click)
                        PointAt(muteX, s.muteY);
                    else
                        PointAt(r.actions[a], s.trackTop + 1);
                    Press();
                } else if (a < actions && phase == 1) {
                    Release();
                } else if (a < actions && phase == 2) {
                    after.push_back(Volume(s));
                    const std::vector<fake::mixercall> calls = fake::Mixer.Calls(s.music ? "Mix_VolumeMusic" : "Mix_Volume");
                    mixerVolumes.push_back(calls.empty() ? -1 : (s.music ? calls.back().a : calls.back().b));
                    const ::testing::AssertionResult drawn = TracksAsExpected(display);
                    if (!drawn)
                        knobs.push_back(drawn.message());
                }
                ClickAt(frame, 4 * actions + 1, backX, backY);
            });
            Menu.Options();
            const std::string name = std::string(s.name) + ", " + r.name;
            EXPECT_EQ(after, r.after) << name;
            EXPECT_EQ(mixerVolumes, r.after) << name;
            EXPECT_EQ(*s.saved, r.savedAfter) << name;
            EXPECT_TRUE(knobs.empty()) << name << ": " << (knobs.empty() ? "" : knobs.front());
        }
    }
}

TEST_F(Options, MutedVolumeIsKeptBetweenVisits)
{
    Menu.settings->musicVolume = 100;
    Menu.settings->soundVolume = 70;
    for (int visit = 0; visit < 2; visit++) {
        OnFlip([&](int frame, SDL_Surface*) {
            ClickAt(frame, 2, muteX, musicMuteY);
            ClickAt(frame, 4, muteX, soundMuteY);
            ClickAt(frame, 6, backX, backY);
        });
        Menu.Options();
        EXPECT_EQ(Menu.settings->musicVolume, visit == 0 ? 0 : 100);
        EXPECT_EQ(Menu.settings->soundVolume, visit == 0 ? 0 : 70);
    }
    EXPECT_EQ(SavedMusicVolume, 100);
    EXPECT_EQ(SavedSoundVolume, 70);
}

TEST_F(Options, KeySetupOpensAndItsReturnDrawsTheWholeOptionsScreen)
{
    Menu.settings->musicVolume = 20;
    Menu.settings->soundVolume = 110;
    SDL_Surface* expected = ExpectedOptions();
    SDL_Surface* keys = Copy(Menu.keysBackground);
    std::vector<std::string> problems;
    auto check = [&](const char* what, SDL_Surface* display, SDL_Surface* wanted, int h) {
        const ::testing::AssertionResult same = SameArea(display, wanted, 0, 0, 800, h, 1);
        if (!same)
            problems.push_back(std::string(what) + ": " + same.message());
    };
    OnFlip([&](int frame, SDL_Surface* display) {
        if (frame == 1)
            check("first frame", display, expected, 600);
        ClickAt(frame, 2, setKeysX, setKeysY);
        // The key setup screen is up: its background above the buttons and names.
        if (frame == 5)
            check("key setup", display, keys, 120);
        ClickAt(frame, 6, 505, 450);  // back to the options
        if (frame == 9)
            check("after key setup", display, expected, 600);
        ClickAt(frame, 10, backX, backY);
    });
    Menu.Options();
    EXPECT_TRUE(problems.empty()) << problems.front();
    EXPECT_EQ(frames, 12);
    SDL_FreeSurface(expected);
    SDL_FreeSurface(keys);
}

TEST_F(Options, TimeSpentInKeySetupIsNotCaughtUp)
{
    // Every tick takes a millisecond here. Five seconds pass in the key setup screen; back in
    // the options, their first frame follows at once instead of after five hundred steps.
    fake::Clock.autoStep = 1;
    Uint32 left = 0;
    Uint32 drawn = 0;
    int lastKeysFrame = 0;
    OnFlip(
        [&](int frame, SDL_Surface*) {
            if (frame == 20) {
                PointAt(setKeysX, setKeysY);
                Press();
            } else if (frame == 80) {
                Release();
            } else if (frame == 200) {
                PointAt(505, 450);
                Press();
            } else if (frame == 260) {
                Release();
            } else if (frame > 260 && lastKeysFrame == 0 && Menu.keysBackButton->armed == 0) {
                // The click has been seen: the key setup screen returns after this frame.
                lastKeysFrame = frame;
                fake::Clock.now += 5000;
                left = fake::Clock.now;
            } else if (lastKeysFrame != 0 && frame == lastKeysFrame + 1) {
                drawn = fake::Clock.now;
                PointAt(backX, backY);
                Press();
            } else if (lastKeysFrame != 0 && frame == lastKeysFrame + 60) {
                Release();
            }
        },
        0, 100000);
    Menu.Options();
    ASSERT_NE(lastKeysFrame, 0);
    EXPECT_LT(drawn, left + 50) << "the options ran the steps of the time spent in the key setup screen";
}

TEST_F(Options, BothScreensKeepSteppingWhenTheTickCounterWraps)
{
    // Each screen opens 301 ms before the tick counter wraps, which falls between frames 31 and
    // 32; its back button is clicked at frame 40, and it returns after frame 42 as anywhere else
    // on the clock. The same again where the counter passes half its range, as a signed number
    // turning negative.
    struct row {
        const char* name;
        void (menu::*screen)();
        int backX, backY;
    };
    const row rows[] = {
        {"options screen", &menu::Options, backX, backY},
        {"key setup screen", &menu::SetKeys, 505, 450},
    };
    for (Uint32 wrap : {0u, 0x80000000u}) {
        for (const row& r : rows) {
            fake::Clock.now = wrap - 301;
            EndIfDrawingStops(r.name);
            OnFlip([&](int frame, SDL_Surface*) { ClickAt(frame, 40, r.backX, r.backY); });
            (Menu.*r.screen)();
            EXPECT_EQ(frames, 42) << r.name << ", wrapping at " << wrap;
        }
    }
}

// Centre of key button n (1 to 8).
SDL_Rect KeyButton(int n)
{
    const int i = n - 1;
    SDL_Rect r;
    r.x = static_cast<Sint16>(i < 6 ? 126 : 445);
    r.y = static_cast<Sint16>(126 + 60 * (i < 6 ? i : i - 6));
    r.w = 120;
    r.h = 51;
    return r;
}

class KeySetup : public menuscreen {
protected:
    void TearDown() override
    {
        namedOutOfRange.clear();
        menuscreen::TearDown();
    }

    // Clicks key button n, holds the keys while the screen waits, then goes back. Returns the
    // frame that was flipped right before the wait, checked for the button's pressed look.
    ::testing::AssertionResult Bind(int n, std::vector<SDLKey> held)
    {
        ::testing::AssertionResult pressedLook = ::testing::AssertionFailure() << "no frame before the wait";
        const SDL_Rect b = KeyButton(n);
        OnFlip([&](int frame, SDL_Surface* display) {
            ClickAt(frame, 1, b.x + b.w / 2, b.y + b.h / 2);
            if (frame == 3) {
                // Flipped by the click's own step, just before it waits for a key.
                SDL_Surface* expected = Copy(Menu.keysBackground);
                Gfx.Blit(expected, Menu.keyPressed[n - 1], b.x, b.y);
                pressedLook = SameArea(display, expected, b.x, b.y, Menu.keyPressed[n - 1]->w,
                                       Menu.keyPressed[n - 1]->h);
                SDL_FreeSurface(expected);
                for (SDLKey k : held)
                    HoldKey(k);
            }
            if (frame == 4)
                LetGoAllKeys();
            ClickAt(frame, 5, 505, 450);
        });
        Menu.SetKeys();
        return pressedLook;
    }

    std::vector<Uint16> Defaults()
    {
        settings s;
        s.SetDefaults();
        return std::vector<Uint16>(s.keys, s.keys + 8);
    }

    std::vector<Uint16> Keys() { return std::vector<Uint16>(Menu.settings->keys, Menu.settings->keys + 8); }
};

TEST_F(KeySetup, EachButtonBindsItsOwnKey)
{
    for (int n = 1; n <= 8; n++) {
        Menu.settings->SetDefaults();
        const SDLKey key = static_cast<SDLKey>(SDLK_a + n);
        EXPECT_TRUE(Bind(n, {key})) << "button " << n;
        std::vector<Uint16> expected = Defaults();
        expected[n - 1] = key;
        EXPECT_EQ(Keys(), expected) << "button " << n;
        EXPECT_EQ(frames, 7) << "button " << n;
    }
}

TEST_F(KeySetup, WhichKeyIsBound)
{
    struct row {
        const char* name;
        std::vector<SDLKey> held;
        Uint16 bound;
    };
    const row rows[] = {
        {"Escape keeps the old binding", {SDLK_ESCAPE}, SDLK_RSHIFT},
        {"the lowest code wins", {SDLK_z, SDLK_b, SDLK_F3}, SDLK_b},
        {"Escape loses to a lower code", {SDLK_ESCAPE, SDLK_BACKSPACE}, SDLK_BACKSPACE},
        {"the lock keys never bind", {SDLK_NUMLOCK, SDLK_CAPSLOCK, SDLK_SCROLLOCK, SDLK_RSHIFT}, SDLK_RSHIFT},
        {"the lock keys lose to a higher code", {SDLK_SCROLLOCK, SDLK_LMETA}, SDLK_LMETA},
        {"a key already bound elsewhere", {SDLK_LEFT}, SDLK_LEFT},
    };
    for (const row& r : rows) {
        Menu.settings->SetDefaults();
        Menu.settings->keys[2] = SDLK_RSHIFT;
        Bind(3, r.held);
        std::vector<Uint16> expected = Defaults();
        expected[2] = r.bound;
        EXPECT_EQ(Keys(), expected) << r.name;
    }
}

TEST_F(KeySetup, TheHighestKeyCodeBindsAndEndsTheWait)
{
    // Undo, 322, is the last key code below SDLK_LAST. A wait that looked at fewer codes would
    // go on for ever with Undo held alone: after many pumps the test lets go of Undo and holds
    // Escape instead, which ends the wait and keeps the old binding.
    int pumps = 0;
    bool rescued = false;
    fake::onPumpEvents = [&pumps, &rescued] {
        if (KeyStateTable()[SDLK_UNDO] != 0 && ++pumps > 100000) {
            LetGoKey(SDLK_UNDO);
            HoldKey(SDLK_ESCAPE);
            rescued = true;
        }
    };
    Bind(3, {SDLK_UNDO});
    EXPECT_FALSE(rescued) << "the screen went on waiting with Undo held";
    std::vector<Uint16> expected = Defaults();
    expected[2] = SDLK_UNDO;
    EXPECT_EQ(Keys(), expected);
    EXPECT_EQ(frames, 7);
}

TEST_F(KeySetup, CaughtUpStepsAfterTheWait)
{
    // While waiting, 1000 ms pass. The steps missed are caught up before the next frame: with
    // every tick taking a millisecond, that frame comes long after the wait.
    fake::Clock.autoStep = 1;
    Uint32 waited = 0;
    Uint32 nextFrame = 0;
    int waitFrame = 0;
    const SDL_Rect b = KeyButton(4);
    OnFlip(
        [&](int frame, SDL_Surface*) {
            if (frame == 5) {
                PointAt(b.x + 10, b.y + 10);
                Press();
            } else if (frame == 25) {
                Release();
            } else if (waitFrame == 0 && Menu.keyButtons[3]->showPressed != 0 && Menu.keyButtons[3]->armed == 0) {
                // The frame that the click's own step flips before it waits.
                waitFrame = frame;
                fake::Clock.now += 1000;
                waited = fake::Clock.now;
                HoldKey(SDLK_q);
            } else if (waitFrame != 0 && frame == waitFrame + 1) {
                nextFrame = fake::Clock.now;
                LetGoAllKeys();
                PointAt(505, 450);
                Press();
            } else if (waitFrame != 0 && frame == waitFrame + 30) {
                Release();
            }
        },
        0, 200000);
    Menu.SetKeys();
    ASSERT_NE(waitFrame, 0);
    EXPECT_EQ(Menu.settings->keys[3], SDLK_q);
    EXPECT_GT(nextFrame, waited + 50) << "the screen drew again without catching up the steps it missed";
}

TEST_F(KeySetup, NamesAreDrawnAnewOnEveryFrame)
{
    // A damaged settings file can hold any 16-bit binding: it is named "unknown key", SDL is not
    // asked, and the binding itself stays as it was read.
    Menu.settings->keys[0] = 0xffff;
    Menu.settings->keys[5] = SDLK_LAST;
    Menu.settings->keys[7] = SDLK_KP_ENTER;
    auto expectedFrame = [](const std::vector<std::string>& names) {
        SDL_Surface* expected = Copy(Menu.keysBackground);
        for (int j = 0; j < 6; j++)
            ChatFont.Print(expected, names[j].c_str(), 332, 152 + 60 * j, 0x110);
        for (int k = 0; k < 2; k++)
            ChatFont.Print(expected, names[6 + k].c_str(), 644, 152 + 60 * k, 0x110);
        return expected;
    };
    const std::vector<std::string> first = {"unknown key", "right", "right shift", ",", ".", "unknown key", "f1",
                                            "enter"};
    std::vector<std::string> second = first;
    second[0] = "a";
    second[1] = "world 95";
    std::vector<std::string> problems;
    OnFlip([&](int frame, SDL_Surface* display) {
        if (frame == 1 || frame == 3) {
            SDL_Surface* expected = expectedFrame(frame == 1 ? first : second);
            const ::testing::AssertionResult same = SameArea(display, expected, 0, 0, 800, 600, 1);
            if (!same)
                problems.push_back("frame " + std::to_string(frame) + ": " + same.message());
            SDL_FreeSurface(expected);
        }
        if (frame == 2) {
            Menu.settings->keys[0] = SDLK_a;
            Menu.settings->keys[1] = SDLK_WORLD_95;
        }
        ClickAt(frame, 4, 505, 450);
    });
    Menu.SetKeys();
    EXPECT_TRUE(problems.empty()) << problems.front();
    EXPECT_EQ(Menu.settings->keys[5], SDLK_LAST);
    EXPECT_TRUE(namedOutOfRange.empty()) << "SDL was asked to name key " << namedOutOfRange.front();
}

}
