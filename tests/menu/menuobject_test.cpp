// The menu object: the backgrounds it composes, what Initialize loads and in which order, the
// volumes the menu music starts with, the boxes and buttons it builds, and what Cleanup saves
// and releases.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstring>
#include <sstream>
#include <string>
#include <vector>

#include "browser/menu.h"
#include "client/follower.h"
#include "client/game.h"
#include "model/gamesounds.h"
#include "platform/button.h"
#include "platform/font.h"
#include "platform/gfx.h"
#include "platform/settings.h"
#include "platform/textbox.h"
#include "support/fakemixer.h"
#include "support/menuworld.h"
#include "support/pictures.h"
#include "support/tempdir.h"

namespace {

// The lines of a captured stream that begin with the prefix.
std::vector<std::string> LinesStarting(const std::string& text, const std::string& prefix)
{
    // Keeps, in order, each line of the text whose start equals the prefix. An empty prefix
    // matches every line, because comparing zero characters always succeeds;
    // LoadsEverythingInOrder uses this to walk all captured lines.
    std::vector<std::string> lines;
    std::istringstream in(text);
    // getline strips the newline, so the prefix is compared against the line's text alone. A last
    // line without a trailing newline is still read.
    for (std::string line; std::getline(in, line);)
        if (line.compare(0, prefix.size(), prefix) == 0)
            lines.push_back(line);
    return lines;
}

// Each test runs in the fixture's own temporary folder. SetUp calls LinkArt on it before the test
// body, and TearDown calls fake::ResetMixer afterwards, so the recording switched on in
// StartsTheMusicAtTheSavedVolumes is reset after each test.
class MenuObject : public ::testing::Test {
protected:
    void SetUp() override { LinkArt(folder); }
    void TearDown() override { fake::ResetMixer(); }

    // Settings as "client.dat" should hold them before Initialize reads it.
    void SaveSettings(const char* nick, int soundVolume, int musicVolume)
    {
        // SetDefaults runs first so that every field not set below is saved with its default
        // value. The nick is copied with strcpy, so it must fit the nick buffer.
        settings s;
        s.SetDefaults();
        std::strcpy(s.nick, nick);
        s.soundVolume = soundVolume;
        s.musicVolume = musicVolume;
        s.Save();
    }

    // The folder is constructed with the fixture, before SetUp runs, and destroyed after TearDown.
    tempdir folder;
};

}

// Builds three column bands in the overlay. Only the first band, exactly pure red, should take the
// base's colour; the 254-red band and the grey band keep their own colour. The base encodes each
// position, which makes every expected pixel computable by hand.
TEST(ComposedBackground, PureRedShowsTheBaseBeneath)
{
    tempdir folder;
    // Columns by the red they hold: exactly pure red is the key, one step short of it is not.
    WritePicture(folder.File("data/picture.bmp"), 800, 600, [](int x, int) {
        if (x < 200)
            return rgb{255, 0, 0};
        if (x < 400)
            return rgb{254, 0, 0};
        return rgb{10, 20, 30};
    });
    WritePicture(folder.File("data/base.bmp"), 800, 600, [](int x, int y) {
        return rgb{static_cast<Uint8>(x / 4), static_cast<Uint8>(y / 3), 200};
    });
    // Both loads go to stderr. The expected text has exactly one line for each file, which shows
    // that ComposeBackground loads only the overlay and takes the base from Menu.baseBackground.
    testing::internal::CaptureStderr();
    Menu.baseBackground = Gfx.Load("data/base.bmp");
    SDL_Surface* composed = Menu.ComposeBackground("data/picture.bmp");
    const std::string lines = testing::internal::GetCapturedStderr();
    ASSERT_NE(composed, nullptr);
    EXPECT_EQ(lines, "Loaded file \"data/base.bmp\" .. \nLoaded file \"data/picture.bmp\" .. \n");
    EXPECT_EQ(composed->w, 800);
    EXPECT_EQ(composed->h, 600);
    EXPECT_EQ(composed->format->BitsPerPixel, 32);
    // A 32-bit surface with red in the top byte and alpha in the bottom byte.
    EXPECT_EQ(composed->format->Rmask, 0xff000000u);
    EXPECT_EQ(composed->format->Amask, 0x000000ffu);
    // Worked values: (199, 599) lies in the pure-red band, so it shows the base, which is 199/4 =
    // 49 red and 599/3 = 199 green. The band starting at (200, 0) keeps 254 red.
    const struct {
        int x, y;
        rgb want;
    } cases[] = {
        {0, 0, {0, 0, 200}},       {199, 599, {49, 199, 200}}, {120, 300, {30, 100, 200}},
        {200, 0, {254, 0, 0}},     {399, 599, {254, 0, 0}},    {400, 0, {10, 20, 30}},
        {799, 599, {10, 20, 30}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(PixelAt(composed, c.x, c.y), c.want) << c.x << "," << c.y;
    // The base stays the menu's and unchanged; the composed picture is the caller's.
    EXPECT_EQ(PixelAt(Menu.baseBackground, 500, 300), (rgb{125, 100, 200}));
    SDL_FreeSurface(composed);
    // Menu is shared by every test, so the base is freed and the pointer cleared to keep it from
    // leaking into later tests.
    SDL_FreeSurface(Menu.baseBackground);
    Menu.baseBackground = nullptr;
}

// The temporary folder holds no client.dat, so the defaults message comes first, followed by every
// menu asset in load order.
TEST_F(MenuObject, LoadsEverythingInOrder)
{
    testing::internal::CaptureStderr();
    Menu.Initialize();
    const std::string lines = testing::internal::GetCapturedStderr();
    std::vector<std::string> want = {"No client.dat found! Using defaults!"};
    const std::vector<std::string> files = {
        "data/back02c.png", "data/back02a.png", "fonts/onwood.png", "fonts/chatfont.png", "data/klik.wav",
        "data/mainmenu.png", "data/md_networkgame.png", "data/md_options.png", "data/md_credits.png",
        "data/md_quit.png", "data/barblock.png", "data/bar_up.png", "data/bar_down.png", "data/network.png",
        "data/nd_selection.png", "data/nd_refresh.png", "data/nd_pingall.png", "data/nd_backtomain.png",
        "data/nd_join.png", "data/nd_follow.png", "data/i_dedicated.png", "data/i_lightning.png",
        "data/i_followers.png", "data/nd_bar.png", "data/options.png", "data/od_setkeys.png",
        "data/od_musicvolume.png", "data/od_soundvolume.png", "data/od_backtomain.png", "data/setkeys.png",
        "data/sd_key1.png", "data/sd_key2.png", "data/sd_key3.png", "data/sd_key4.png", "data/sd_key5.png",
        "data/sd_key6.png", "data/sd_key7.png", "data/sd_key8.png", "data/sd_backtooptions.png"};
    // Builds the expected line for each asset: ".wav" files produce the sample message, every
    // other file produces the loader message, which ends in a space.
    for (const std::string& f : files)
        want.push_back(f.size() > 4 && f.compare(f.size() - 4, 4, ".wav") == 0
                           ? "Sample \"" + f + "\" loaded."
                           : "Loaded file \"" + f + "\" .. ");
    // The settings message is taken first, so that it heads the list just as in the expected
    // order.
    std::vector<std::string> got = LinesStarting(lines, "No client.dat");
    // Only the menu's own loading lines, up to the match sounds that follow them.
    for (const std::string& line : LinesStarting(lines, "")) {
        if (line.find("data/browseclick.wav") != std::string::npos)
            break;
        if (line.compare(0, 12, "Loaded file ") == 0 || line.compare(0, 7, "Sample ") == 0)
            got.push_back(line);
    }
    EXPECT_EQ(got, want) << lines;
    // The match sounds come next, then the clients' three fonts each.
    const std::vector<std::string> fontsAfter = LinesStarting(lines.substr(lines.find("data/browseclick.wav")), "Inititializing");
    EXPECT_EQ(fontsAfter, (std::vector<std::string>{"Inititializing font as: 0", "Inititializing font as: 1",
                                                   "Inititializing font as: 2", "Inititializing font as: 0",
                                                   "Inititializing font as: 1", "Inititializing font as: 2"}));
    EXPECT_EQ(MenuFont.type, 2);
    EXPECT_EQ(ChatFont.type, 1);
    EXPECT_NE(GameSounds.music, nullptr);
    for (font* f : {&Game.fonts[0], &Game.fonts[2], &Follower.fonts[0], &Follower.fonts[2]})
        EXPECT_NE(f->image, nullptr);
    UnloadMenu();
}

// Two cases: a muted music volume, and full sound with music at 90. In each case the volumes set
// before the menu music starts should equal the saved ones.
TEST_F(MenuObject, StartsTheMusicAtTheSavedVolumes)
{
    const struct {
        int sound, music;
    } cases[] = {{50, 0}, {127, 90}};
    for (const auto& c : cases) {
        SaveSettings("Volumes", c.sound, c.music);
        fake::Mixer.on = true;
        // Turning the mixer on and clearing its calls means only this Initialize's calls are
        // recorded.
        fake::Mixer.calls.clear();
        testing::internal::CaptureStderr();
        Menu.Initialize();
        testing::internal::GetCapturedStderr();
        // The calls are copied before ResetMixer so that the list is still available for the
        // checks below.
        const std::vector<fake::mixercall> calls = fake::Mixer.calls;
        fake::ResetMixer();
        // Everything up to the start of the menu music, which comes before any match sound.
        std::vector<int> channels;
        int musicVolume = -1;
        bool started = false;
        // The walk stops at Mix_PlayMusic, so volume calls made later, for the match sounds, are
        // not counted. The music must be Menu.music, with -1 loops, which SDL_mixer takes to mean
        // repeat for ever.
        for (const fake::mixercall& call : calls) {
            if (call.function == "Mix_PlayMusic") {
                EXPECT_EQ(call.object, Menu.music);
                EXPECT_EQ(call.a, -1);
                started = true;
                break;
            }
            // Mix_Volume takes the channel in a and the volume in b. Only calls carrying the saved
            // sound volume are collected, and they must cover channels 0 to 7 in order.
            if (call.function == "Mix_Volume" && call.b == c.sound)
                channels.push_back(call.a);
            // If Mix_VolumeMusic is called more than once, the last value before the music starts
            // is the one checked.
            if (call.function == "Mix_VolumeMusic")
                musicVolume = call.a;
        }
        EXPECT_TRUE(started);
        EXPECT_EQ(channels, (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7})) << "sound volume " << c.sound;
        EXPECT_EQ(musicVolume, c.music);
        UnloadMenu();
    }
}

// The nick saved here shows up in the nick box, and the menu's settings object is shared with both
// the Game and the Follower clients.
TEST_F(MenuObject, BuildsTheBoxesAndButtonsOverTheirBackgrounds)
{
    SaveSettings("Kielo", 64, 16);
    testing::internal::CaptureStderr();
    Menu.Initialize();
    testing::internal::GetCapturedStderr();

    EXPECT_STREQ(Menu.nickBox->GetText(), "Kielo");
    EXPECT_EQ(Menu.settings->soundVolume, 64);
    EXPECT_EQ(Game.settings, Menu.settings);
    EXPECT_EQ(Follower.settings, Menu.settings);

    const struct {
        textbox* box;
        int x, y, width, maxLength;
        Uint8 noSpaces, masked;
    } boxes[] = {
        {Menu.hostBox, 158, 58, 606, 255, 0, 0},
        {Menu.nickBox, 158, 113, 160, 20, 1, 0},
        {Menu.portBox, 471, 113, 79, 5, 0, 0},
        {Menu.maskedBox, 339, 113, 109, 65, 0, 1},
    };
    for (const auto& b : boxes) {
        // The trace identifies the row by its position: the host box reports 158058 and the port
        // box 471113.
        SCOPED_TRACE(b.x * 1000 + b.y);
        EXPECT_EQ(b.box->x, b.x);
        EXPECT_EQ(b.box->y, b.y);
        EXPECT_EQ(b.box->width, b.width);
        EXPECT_EQ(b.box->maxLength, b.maxLength);
        EXPECT_EQ(b.box->noSpaces, b.noSpaces);
        EXPECT_EQ(b.box->masked, b.masked);
        EXPECT_EQ(b.box->flags, 0);
        EXPECT_EQ(b.box->font, &MenuFont);
        EXPECT_EQ(b.box->background, Menu.networkBackground);
    }

    const struct {
        button* b;
        Sint32 x1, y1, x2, y2;
        SDL_Surface* pressed;
        SDL_Surface* background;
    } buttons[] = {
        {Menu.networkGameButton, 314, 324, 474, 374, Menu.networkGamePressed, Menu.mainBackground},
        {Menu.optionsButton, 314, 384, 474, 434, Menu.optionsPressed, Menu.mainBackground},
        {Menu.creditsButton, 314, 444, 474, 494, Menu.creditsPressed, Menu.mainBackground},
        {Menu.quitButton, 314, 504, 474, 554, Menu.quitPressed, Menu.mainBackground},
        {Menu.refreshButton, 523, 514, 642, 563, Menu.refreshPressed, Menu.networkBackground},
        {Menu.pingAllButton, 653, 514, 772, 563, Menu.pingAllPressed, Menu.networkBackground},
        {Menu.networkBackButton, 13, 514, 132, 563, Menu.networkBackPressed, Menu.networkBackground},
        {Menu.joinButton, 673, 92, 772, 142, Menu.joinPressed, Menu.networkBackground},
        {Menu.followButton, 564, 92, 666, 142, Menu.followPressed, Menu.networkBackground},
        {Menu.setKeysButton, 71, 171, 206, 220, Menu.setKeysPressed, Menu.optionsBackground},
        {Menu.musicVolumeButton, 71, 231, 206, 280, Menu.musicVolumePressed, Menu.optionsBackground},
        {Menu.soundVolumeButton, 71, 291, 206, 340, Menu.soundVolumePressed, Menu.optionsBackground},
        {Menu.optionsBackButton, 71, 351, 206, 400, Menu.optionsBackPressed, Menu.optionsBackground},
        {Menu.keyButtons[0], 126, 126, 245, 176, Menu.keyPressed[0], Menu.keysBackground},
        {Menu.keyButtons[1], 126, 186, 245, 236, Menu.keyPressed[1], Menu.keysBackground},
        {Menu.keyButtons[2], 126, 246, 245, 296, Menu.keyPressed[2], Menu.keysBackground},
        {Menu.keyButtons[3], 126, 306, 245, 356, Menu.keyPressed[3], Menu.keysBackground},
        {Menu.keyButtons[4], 126, 366, 245, 416, Menu.keyPressed[4], Menu.keysBackground},
        {Menu.keyButtons[5], 126, 426, 245, 476, Menu.keyPressed[5], Menu.keysBackground},
        {Menu.keyButtons[6], 445, 126, 564, 176, Menu.keyPressed[6], Menu.keysBackground},
        {Menu.keyButtons[7], 445, 186, 564, 236, Menu.keyPressed[7], Menu.keysBackground},
        {Menu.keysBackButton, 446, 426, 565, 475, Menu.keysBackPressed, Menu.keysBackground},
    };
    for (const auto& b : buttons) {
        // ASSERT_NE stops the test at a missing button before its fields are read.
        SCOPED_TRACE(b.x1 * 1000 + b.y1);
        ASSERT_NE(b.b, nullptr);
        EXPECT_EQ((std::vector<Sint32>{b.b->x1, b.b->y1, b.b->x2, b.b->y2}),
                  (std::vector<Sint32>{b.x1, b.y1, b.x2, b.y2}));
        EXPECT_EQ(b.b->pressedImage, b.pressed);
        EXPECT_EQ(b.b->background, b.background);
    }
    // The composed backgrounds lie over the base picture, which shows through their red.
    for (SDL_Surface* s : {Menu.networkBackground, Menu.optionsBackground, Menu.keysBackground})
        EXPECT_EQ(s->format->Rmask, 0xff000000u);
    UnloadMenu();
}

// Three visits in a row, each with a different music volume (33, 34, 35). Each Initialize reads
// the file that the previous UnloadMenu wrote, so every unload must save the latest values. The
// sound volume, left untouched, stays at 64 throughout.
TEST_F(MenuObject, CleanupSavesWhatThePlayerLastSet)
{
    SaveSettings("Before", 64, 16);
    for (int visit = 0; visit < 3; visit++) {
        testing::internal::CaptureStderr();
        Menu.Initialize();
        testing::internal::GetCapturedStderr();
        std::strcpy(Menu.settings->nick, "After");
        Menu.settings->musicVolume = 33 + visit;
        UnloadMenu();
        settings saved;
        saved.Load();
        EXPECT_STREQ(saved.nick, "After");
        EXPECT_EQ(saved.musicVolume, 33 + visit);
        EXPECT_EQ(saved.soundVolume, 64);
    }
}
