// The shipped pictures, fonts, samples and music: every file loads with the libraries the game
// uses, and has the size, layout and colour keys that the game's drawing relies on.
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_mixer.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "platform/font.h"
#include "support/pictures.h"

namespace {

std::string Path(const std::string& name) { return std::string(RAVELITH_SOURCE_DIR) + "/" + name; }

std::string ReadFile(const std::string& name)
{
    std::ifstream in(Path(name), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

unsigned LE(const std::string& b, size_t at, int bytes)
{
    unsigned v = 0;
    for (int i = bytes - 1; i >= 0; i--)
        v = (v << 8) | static_cast<unsigned char>(b[at + i]);
    return v;
}

struct surfacefree {
    void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
using surface = std::unique_ptr<SDL_Surface, surfacefree>;

// A picture as the game holds it: loaded and converted to the display's format.
surface Load(const std::string& name)
{
    SDL_Surface* raw = IMG_Load(Path(name).c_str());
    if (!raw)
        return nullptr;
    surface converted(SDL_DisplayFormat(raw));
    SDL_FreeSurface(raw);
    return converted;
}

// What the menu makes of a red-keyed screen: the base wood with the picture laid over it.
surface Compose(const std::string& name)
{
    surface base = Load("data/back02a.png");
    surface over = Load("data/" + name);
    if (!base || !over)
        return nullptr;
    SDL_SetColorKey(over.get(), SDL_SRCCOLORKEY | SDL_RLEACCEL, SDL_MapRGB(over->format, 255, 0, 0));
    surface out(SDL_CreateRGBSurface(SDL_HWSURFACE, 800, 600, 32, 0xff000000, 0x00ff0000, 0x0000ff00, 0x000000ff));
    SDL_BlitSurface(base.get(), nullptr, out.get(), nullptr);
    SDL_BlitSurface(over.get(), nullptr, out.get(), nullptr);
    return out;
}

bool Near(rgb a, rgb b, int margin = 8)
{
    return std::abs(a.r - b.r) < margin && std::abs(a.g - b.g) < margin && std::abs(a.b - b.b) < margin;
}

std::string Str(rgb c)
{
    return "(" + std::to_string(c.r) + "," + std::to_string(c.g) + "," + std::to_string(c.b) + ")";
}

std::vector<rgb> Row(SDL_Surface* s, int x1, int x2, int y)
{
    std::vector<rgb> row;
    for (int x = x1; x <= x2; x++)
        row.push_back(PixelAt(s, x, y));
    return row;
}

// Runs the font code from the repository, where it finds fonts/ (and prints its loading lines).
class ShippedFonts : public ::testing::Test {
protected:
    void SetUp() override
    {
        char here[4096];
        ASSERT_NE(getcwd(here, sizeof here), nullptr);
        previous = here;
        ASSERT_EQ(chdir(RAVELITH_SOURCE_DIR), 0);
        testing::internal::CaptureStderr();
        for (int n = 0; n < 3; n++)
            fonts[n].Initialize(n);
        testing::internal::GetCapturedStderr();
    }
    void TearDown() override
    {
        for (font& f : fonts)
            f.Release();
        ASSERT_EQ(chdir(previous.c_str()), 0);
    }
    font fonts[3];
    std::string previous;
};

const rgb red{255, 0, 0}, black{0, 0, 0}, white{255, 255, 255};

}

TEST(AssetFiles, EveryPictureLoadsWithTheSizeTheDrawingNeeds)
{
    struct {
        const char* name;
        int w, h;
    } pictures[] = {
        {"data/corvalen.jpg", 800, 600}, {"data/background.png", 800, 600}, {"data/palikat.png", 19, 152},
        {"data/selected.png", 180, 90}, {"data/yesno.png", 56, 28}, {"data/youwon.png", 800, 600},
        {"data/youlost.png", 800, 600}, {"data/waiting.png", 800, 600}, {"data/back02c.png", 800, 600},
        {"data/back02a.png", 800, 600}, {"data/mainmenu.png", 800, 600}, {"data/network.png", 800, 600},
        {"data/options.png", 800, 600}, {"data/setkeys.png", 800, 600},
        // Pressed buttons cover their whole hit rectangle, both edges included.
        {"data/md_networkgame.png", 161, 51}, {"data/md_options.png", 161, 51}, {"data/md_credits.png", 161, 51},
        {"data/md_quit.png", 161, 51}, {"data/nd_refresh.png", 120, 50}, {"data/nd_pingall.png", 120, 50},
        {"data/nd_backtomain.png", 120, 50}, {"data/nd_join.png", 100, 51}, {"data/nd_follow.png", 103, 51},
        {"data/od_setkeys.png", 136, 50}, {"data/od_musicvolume.png", 136, 50},
        {"data/od_soundvolume.png", 136, 50}, {"data/od_backtomain.png", 136, 50},
        {"data/sd_key1.png", 120, 51}, {"data/sd_key2.png", 120, 51}, {"data/sd_key3.png", 120, 51},
        {"data/sd_key4.png", 120, 51}, {"data/sd_key5.png", 120, 51}, {"data/sd_key6.png", 120, 51},
        {"data/sd_key7.png", 120, 51}, {"data/sd_key8.png", 120, 51}, {"data/sd_backtooptions.png", 120, 50},
        // A knob wider than 12 px would leave a trail right of the track at full volume.
        {"data/barblock.png", 12, 29},
        // The thumb: body spanning the whole bar, a 3-row top and a 4-row bottom cap.
        {"data/nd_bar.png", 20, 304}, {"data/bar_up.png", 20, 3}, {"data/bar_down.png", 20, 4},
        {"data/nd_selection.png", 756, 320}, {"data/i_dedicated.png", 16, 16},
        {"data/i_lightning.png", 16, 16}, {"data/i_followers.png", 16, 16},
    };
    for (const auto& p : pictures) {
        surface s = Load(p.name);
        ASSERT_TRUE(s) << p.name << ": " << IMG_GetError();
        EXPECT_EQ(s->w, p.w) << p.name;
        EXPECT_EQ(s->h, p.h) << p.name;
    }
}

TEST(AssetFiles, SplashIsABaselineJpeg)
{
    const std::string jpg = ReadFile("data/corvalen.jpg");
    ASSERT_GT(jpg.size(), 4u);
    ASSERT_EQ(jpg.substr(0, 2), "\xff\xd8");
    // Walk the markers to the first frame header: 0xC0 is baseline, 0xC2 would be progressive.
    size_t at = 2;
    int frame = -1;
    while (at + 4 <= jpg.size() && static_cast<unsigned char>(jpg[at]) == 0xff) {
        const int marker = static_cast<unsigned char>(jpg[at + 1]);
        if (marker >= 0xc0 && marker <= 0xcf && marker != 0xc4 && marker != 0xc8 && marker != 0xcc) {
            frame = marker;
            break;
        }
        at += 2 + (static_cast<unsigned char>(jpg[at + 2]) << 8 | static_cast<unsigned char>(jpg[at + 3]));
    }
    EXPECT_EQ(frame, 0xc0);
}

TEST(AssetFiles, SamplesAreShortPlainPcmAt44100)
{
    struct {
        const char* name;
        int maxMs;
    } samples[] = {
        // Restarted every 10 ms while the sound slider is dragged: it must be tiny.
        {"data/klik.wav", 20},
        {"data/browseclick.wav", 50}, {"data/rotate.wav", 150}, {"data/launch.wav", 500},
        {"data/select.wav", 150}, {"data/fossil.wav", 600}, {"data/win.wav", 1500},
        {"data/lose.wav", 1500}, {"data/notalone.wav", 1000},
    };
    for (const auto& s : samples) {
        const std::string w = ReadFile(s.name);
        ASSERT_GE(w.size(), 44u) << s.name;
        EXPECT_EQ(w.substr(0, 4), "RIFF") << s.name;
        EXPECT_EQ(w.substr(8, 8), "WAVEfmt ") << s.name;
        EXPECT_EQ(LE(w, 20, 2), 1u) << s.name << ": not plain PCM";
        const unsigned channels = LE(w, 22, 2);
        EXPECT_TRUE(channels == 1 || channels == 2) << s.name;
        EXPECT_EQ(LE(w, 24, 4), 44100u) << s.name;
        EXPECT_EQ(LE(w, 34, 2), 16u) << s.name;
        EXPECT_EQ(w.substr(36, 4), "data") << s.name;
        const unsigned frames = LE(w, 40, 4) / (2 * channels);
        EXPECT_GT(frames, 0u) << s.name;
        EXPECT_LE(frames * 1000 / 44100, unsigned(s.maxMs)) << s.name;

        Mix_Chunk* chunk = Mix_LoadWAV_RW(SDL_RWFromFile(Path(s.name).c_str(), "rb"), 1);
        ASSERT_NE(chunk, nullptr) << s.name << ": " << Mix_GetError();
        // The mixer holds it at 44100 Hz, 16-bit stereo: four bytes a frame, the same count.
        EXPECT_EQ(chunk->alen, frames * 4) << s.name;
        Mix_FreeChunk(chunk);
    }
}

TEST(AssetFiles, MusicIsOggVorbisAt44100)
{
    for (const char* name : {"data/kvstmenu.ogg", "data/llydian.ogg"}) {
        const std::string ogg = ReadFile(name);
        ASSERT_GT(ogg.size(), 58u) << name;
        EXPECT_EQ(ogg.substr(0, 4), "OggS") << name;
        // The first packet is Vorbis' identification header: type 1, "vorbis", version, channels, rate.
        EXPECT_EQ(ogg.substr(28, 7), "\x01vorbis") << name;
        EXPECT_EQ(LE(ogg, 40, 4), 44100u) << name;
        Mix_Music* music = Mix_LoadMUS(Path(name).c_str());
        EXPECT_NE(music, nullptr) << name << ": " << Mix_GetError();
        if (music)
            Mix_FreeMusic(music);
    }
}

// A pressed picture is drawn whole over its button, and the button's area is restored from the
// screen's background when it is let go: the two must line up, and pressing must show.
TEST(ButtonPictures, PressedLookCoversItsButtonAndDiffersFromIt)
{
    struct {
        const char* pressed;
        const char* screen;
        int x, y;
    } buttons[] = {
        {"md_networkgame", "mainmenu.png", 314, 324}, {"md_options", "mainmenu.png", 314, 384},
        {"md_credits", "mainmenu.png", 314, 444}, {"md_quit", "mainmenu.png", 314, 504},
        {"nd_refresh", "network.png", 523, 514}, {"nd_pingall", "network.png", 653, 514},
        {"nd_backtomain", "network.png", 13, 514}, {"nd_join", "network.png", 673, 92},
        {"nd_follow", "network.png", 564, 92}, {"od_setkeys", "options.png", 71, 171},
        {"od_musicvolume", "options.png", 71, 231}, {"od_soundvolume", "options.png", 71, 291},
        {"od_backtomain", "options.png", 71, 351}, {"sd_key1", "setkeys.png", 126, 126},
        {"sd_key2", "setkeys.png", 126, 186}, {"sd_key3", "setkeys.png", 126, 246},
        {"sd_key4", "setkeys.png", 126, 306}, {"sd_key5", "setkeys.png", 126, 366},
        {"sd_key6", "setkeys.png", 126, 426}, {"sd_key7", "setkeys.png", 445, 126},
        {"sd_key8", "setkeys.png", 445, 186}, {"sd_backtooptions", "setkeys.png", 446, 426},
    };
    for (const auto& b : buttons) {
        const std::string screen = b.screen;
        surface bg = screen == "mainmenu.png" ? Load("data/mainmenu.png") : Compose(screen);
        surface p = Load(std::string("data/") + b.pressed + ".png");
        ASSERT_TRUE(bg && p) << b.pressed;
        int differ = 0;
        for (int y = 0; y < p->h; y++)
            for (int x = 0; x < p->w; x++)
                differ += !(PixelAt(p.get(), x, y) == PixelAt(bg.get(), b.x + x, b.y + y));
        EXPECT_GT(differ, p->w * p->h / 4) << b.pressed << " hardly looks pressed";
        // The rounded corners show the surroundings, the same as on the screen.
        for (auto c : {std::make_pair(0, 0), std::make_pair(p->w - 1, 0), std::make_pair(0, p->h - 1),
                       std::make_pair(p->w - 1, p->h - 1)})
            EXPECT_EQ(PixelAt(p.get(), c.first, c.second), PixelAt(bg.get(), b.x + c.first, b.y + c.second))
                << b.pressed << " corner " << c.first << "," << c.second;
    }
}

// Keys are matched exactly: a colour a few levels off the key is drawn, and looks like a stray
// dot where the picture was meant to be see-through.
TEST(KeyedPictures, NoPixelIsAlmostTheKeyColour)
{
    struct {
        const char* name;
        rgb key;
    } keyed[] = {
        {"data/network.png", red}, {"data/options.png", red}, {"data/setkeys.png", red},
        {"data/yesno.png", red}, {"data/selected.png", black}, {"fonts/font116.png", black},
        {"fonts/chatfont.png", white}, {"fonts/onwood.png", white},
    };
    for (const auto& k : keyed) {
        surface s = Load(k.name);
        ASSERT_TRUE(s) << k.name;
        int keyCount = 0, stray = 0;
        for (int y = 0; y < s->h; y++)
            for (int x = 0; x < s->w; x++) {
                const rgb c = PixelAt(s.get(), x, y);
                keyCount += c == k.key;
                if (!(c == k.key) && Near(c, k.key) && stray++ == 0)
                    ADD_FAILURE() << k.name << ": " << Str(c) << " at " << x << "," << y;
            }
        EXPECT_EQ(stray, 0) << k.name;
        EXPECT_GT(keyCount, 0) << k.name << " has nothing see-through";
    }
}

TEST(KeyedPictures, SelectionFramesAreHollowRingsOverThePreview)
{
    surface s = Load("data/selected.png");
    ASSERT_TRUE(s);
    for (int frame = 0; frame < 2; frame++) {
        // The 76x76 preview sits 7 px in from the sides and 8 from the top: the ring may not
        // cover more than the 6 outer pixels, and it must be drawn at the very edge.
        for (int y = 6; y < 84; y++)
            for (int x = 6; x < 84; x++)
                ASSERT_EQ(PixelAt(s.get(), 90 * frame + x, y), black) << "frame " << frame << " at " << x << "," << y;
        for (int i = 0; i < 90; i++) {
            EXPECT_FALSE(PixelAt(s.get(), 90 * frame + i, 0) == black);
            EXPECT_FALSE(PixelAt(s.get(), 90 * frame + i, 89) == black);
            EXPECT_FALSE(PixelAt(s.get(), 90 * frame, i) == black);
            EXPECT_FALSE(PixelAt(s.get(), 90 * frame + 89, i) == black);
        }
    }
    // The two kinds (may not shoot, may shoot) must be told apart.
    EXPECT_FALSE(PixelAt(s.get(), 1, 45) == PixelAt(s.get(), 91, 45));
}

// The new-game icons are drawn every frame without a restore: whatever one icon leaves
// see-through the other must leave see-through too, or switching leaves bits behind.
TEST(KeyedPictures, YesAndNoIconsShareOneSilhouette)
{
    surface s = Load("data/yesno.png");
    ASSERT_TRUE(s);
    int opaque = 0;
    for (int y = 0; y < 28; y++)
        for (int x = 0; x < 28; x++) {
            const bool no = PixelAt(s.get(), x, y) == red, yes = PixelAt(s.get(), 28 + x, y) == red;
            EXPECT_EQ(no, yes) << x << "," << y;
            opaque += !no;
        }
    EXPECT_GT(opaque, 28 * 28 * 3 / 4);
    EXPECT_FALSE(PixelAt(s.get(), 14, 14) == PixelAt(s.get(), 42, 14)) << "yes and no look alike";
}

// The result pictures are laid pixel by pixel: a component of 255 keeps the screen, pure black
// halves it, anything else is copied. They are laid again after every board redraw, so black
// anywhere but on the freshly redrawn board would darken again and again.
TEST(ResultOverlays, DarkenOnlyTheBoardAndLetterInOpaqueColours)
{
    for (const char* name : {"data/youwon.png", "data/youlost.png"}) {
        surface s = Load(name);
        ASSERT_TRUE(s) << name;
        int halved = 0, opaque = 0, wrong = 0;
        for (int y = 0; y < 600; y++)
            for (int x = 0; x < 800; x++) {
                const rgb c = PixelAt(s.get(), x, y);
                const bool onBoard = x >= 46 && x <= 311 && y >= 17 && y <= 548;
                const bool clear = c.r == 255 || c.g == 255 || c.b == 255;
                if (clear)
                    continue;
                if (c == black)
                    halved++;
                else
                    opaque++;
                // Opaque lettering keeps clear of both rules' values, in case of a 16-bit screen.
                const bool ok = onBoard && (c == black || (c.r <= 247 && c.g <= 247 && c.b <= 247 && !Near(c, black)));
                if (!ok && wrong++ == 0)
                    ADD_FAILURE() << name << ": " << Str(c) << " at " << x << "," << y;
            }
        EXPECT_EQ(wrong, 0) << name;
        EXPECT_GT(halved, 266 * 532 / 2) << name;
        EXPECT_GT(opaque, 2000) << name << " says nothing";
    }
    // Won and lost must not read the same.
    surface won = Load("data/youwon.png"), lost = Load("data/youlost.png");
    int differ = 0;
    for (int y = 17; y <= 548; y++)
        for (int x = 46; x <= 311; x++)
            differ += !(PixelAt(won.get(), x, y) == PixelAt(lost.get(), x, y));
    EXPECT_GT(differ, 1000);
}

TEST(Tiles, SevenBlockTypesInSevenClearlyDifferentColours)
{
    surface s = Load("data/palikat.png");
    ASSERT_TRUE(s);
    std::vector<rgb> centre;
    for (int v = 0; v < 8; v++)
        centre.push_back(PixelAt(s.get(), 9, 19 * v + 9));
    for (int a = 1; a < 8; a++)
        for (int b = 0; b < a; b++) {
            const int d = std::abs(centre[a].r - centre[b].r) + std::abs(centre[a].g - centre[b].g) +
                          std::abs(centre[a].b - centre[b].b);
            EXPECT_GE(d, 90) << "tiles " << a << " and " << b << ": " << Str(centre[a]) << " " << Str(centre[b]);
        }
}

// The scroll bar draws its thumb from three pictures and restores the rest of its column from
// the screen: the pieces must fit the track exactly, or moving the thumb leaves marks.
TEST(ScrollBar, ThumbPiecesAndRowHighlightMatchTheTrack)
{
    surface net = Compose("network.png");
    surface down = Load("data/bar_down.png"), up = Load("data/bar_up.png"), body = Load("data/nd_bar.png");
    surface band = Load("data/nd_selection.png");
    ASSERT_TRUE(net && down && up && body && band);
    const std::vector<rgb> track = Row(net.get(), 753, 772, 169);
    // One row past the bar (y 473) is where the bottom cap's last row lands at the end.
    for (int y = 169; y <= 473; y++)
        ASSERT_EQ(Row(net.get(), 753, 772, y), track) << "track row " << y;
    EXPECT_EQ(Row(down.get(), 0, 19, 3), track) << "the bottom cap's last row must be track";
    for (int y = 1; y < 304; y++)
        ASSERT_EQ(Row(body.get(), 0, 19, y), Row(body.get(), 0, 19, 0)) << "thumb row " << y;
    EXPECT_NE(Row(body.get(), 0, 19, 0), track) << "the thumb does not show";
    const std::vector<rgb> top = Row(up.get(), 0, 19, 0);
    EXPECT_EQ(std::vector<rgb>(top.begin(), top.begin() + 2), std::vector<rgb>(track.begin(), track.begin() + 2));
    EXPECT_EQ(std::vector<rgb>(top.end() - 2, top.end()), std::vector<rgb>(track.end() - 2, track.end()));
    // The highlight band is copied at (16, 167 + 20j) and reaches into the scroll column
    // (x 753..771): there it must be the screen itself, arrows included.
    for (int y = 0; y < 320; y++)
        for (int x = 737; x < 756; x++)
            ASSERT_EQ(PixelAt(band.get(), x, y), PixelAt(net.get(), 16 + x, 167 + y)) << x << "," << y;
    EXPECT_FALSE(PixelAt(band.get(), 300, 10) == PixelAt(net.get(), 316, 177)) << "no highlight";
    // The arrows answer at y 158..177 and 473..493: the column is bare above and below those, so
    // nothing that looks like an arrow lies where a click does nothing.
    const rgb bare = PixelAt(net.get(), 753, 146);
    for (int y : {146, 150, 157, 494, 496})
        EXPECT_EQ(Row(net.get(), 753, 772, y), std::vector<rgb>(20, bare)) << "scroll column row " << y;
    for (int y : {158, 163, 168, 474, 483, 493})
        EXPECT_NE(Row(net.get(), 753, 772, y), std::vector<rgb>(20, bare)) << "no arrow at row " << y;
}

TEST_F(ShippedFonts, MetricsFilesDescribeHundredSeparateCells)
{
    const char* names[] = {"fonts/font116.dat", "fonts/chatfont.dat", "fonts/onwood.dat"};
    const rgb keys[] = {black, white, white};
    for (int n = 0; n < 3; n++) {
        EXPECT_EQ(ReadFile(names[n]).size(), 800u) << names[n];
        font& f = fonts[n];
        ASSERT_NE(f.image, nullptr);
        int end = 0;
        for (int i = 0; i < font::loadedCount; i++) {
            const font::glyph g = f.glyphs[i];
            ASSERT_GT(g.width, 0) << names[n] << " code " << 33 + i;
            ASSERT_GE(g.x, end) << names[n] << " code " << 33 + i << " overlaps the one before";
            ASSERT_LE(g.x + g.width, f.image->w) << names[n] << " code " << 33 + i;
            // A cell holds its own ink only: the column left of it is see-through, and it has ink.
            int ink = 0;
            for (int y = 0; y < f.image->h; y++) {
                if (g.x > 0) {
                    ASSERT_EQ(PixelAt(f.image, g.x - 1, y), keys[n]) << names[n] << " code " << 33 + i;
                }
                for (int x = g.x; x < g.x + g.width; x++)
                    ink += !(PixelAt(f.image, x, y) == keys[n]);
            }
            EXPECT_GT(ink, 0) << names[n] << " code " << 33 + i << " is blank";
            end = g.x + g.width;
        }
        // Digits of one width, so that the clock, scores and pings don't jitter.
        for (int d = '1'; d <= '9'; d++)
            EXPECT_EQ(f.CharWidth(d), f.CharWidth('0')) << names[n];
    }
}

TEST_F(ShippedFonts, TextFitsWhereTheScreensPutIt)
{
    struct {
        int font;
        const char* text;
        int most;
        const char* where;
    } fits[] = {
        // The port box takes a fifth digit only if five digits and the cursor fit in 79 px.
        {2, "65535_", 79, "port box"},
        {2, "99999_", 79, "port box"},
        // Right-aligned at 796 in the ping area, which begins at 703.
        {2, "9999 ms", 93, "ping area"},
        {2, "Player_", 160, "nick box"},
        // Right-aligned at 747, it must begin inside the ping column's restore (x 707..748).
        {1, "9999", 40, "list ping column"},
        // Right-aligned at its column, each of the list's widest realistic texts begins 3 px
        // clear of what stands left of it: the name's end (290), the followers icon (369..384),
        // the minutes' end (427), the count's end (473); the ping 1 px inside its restore.
        {1, "65535", 334 - 293, "list port after the name"},
        {1, "99min", 427 - 387, "list minutes after the followers icon"},
        {1, "999", 473 - 430, "list count after the minutes"},
        {1, "v1.3.1", 521 - 476, "list version after the count"},
        {1, "9999", 747 - 708, "list ping inside its restore"},
        // Centred on x 332, the last glyph must end inside the field restored at x 257..399.
        {1, "right shift", 138, "key name field"},
        {1, "print screen", 138, "key name field"},
        {1, "keypad enter", 138, "key name field"},
        {1, "unknown key", 138, "key name field"},
        // Minutes end at x 532, seconds start there; the clock panel spans x 323..692. A width
        // counts the spacing after the last glyph, 10 px in font 0, which may pass the panel.
        {0, "60:", 209, "clock minutes"},
        {0, "59", 161 + 10, "clock seconds"},
    };
    for (const auto& f : fits)
        EXPECT_LE(fonts[f.font].TextWidth(f.text), f.most) << f.where << ": \"" << f.text << "\"";
    EXPECT_LE(fonts[2].Height(), 22) << "status line";
    EXPECT_LE(fonts[1].Height(), 15) << "chat line pitch";
    EXPECT_LE(fonts[0].Height(), 69) << "clock centred on y 34";
    // A server name wider than 270 px is shown as "..." and at most 260 px of its end,
    // right-aligned at x 290. The list is restored from x 16 when it scrolls, so no ink may lie
    // left of that.
    font& chat = fonts[1];
    const font::glyph dot = chat.glyphs['.' - 33];
    int firstInk = dot.width;
    for (int x = dot.width - 1; x >= 0; x--)
        for (int y = 0; y < chat.Height(); y++)
            if (!(PixelAt(chat.image, dot.x + x, y) == white))
                firstInk = x;
    EXPECT_GE(290 - chat.TextWidth("...") - 260 + firstInk, 16) << "shortened server name";
    // The Nordic letters typed in a text box have glyphs of their own.
    for (int n = 1; n < 3; n++)
        for (int c = 127; c <= 132; c++)
            EXPECT_GT(fonts[n].CharWidth(c), fonts[n].spacing + 2) << "font " << n << " code " << c;
}

// The keyboard gives Å Ä Ö å ä ö as the codes 127 to 132. Each is as wide as its base letter and
// has a mark above it; all but Å (whose ring sits on a letter of its own) are that letter below
// the mark, which pins the order of the six.
TEST_F(ShippedFonts, NordicLettersSitAtTheCodesTheKeyboardGives)
{
    const rgb keys[] = {black, white, white};
    const struct {
        int code;
        char base;
    } letters[] = {{127, 'A'}, {128, 'A'}, {129, 'O'}, {130, 'a'}, {131, 'a'}, {132, 'o'}};
    for (int n = 0; n < 3; n++) {
        font& f = fonts[n];
        auto inked = [&](const font::glyph& g, int y) {
            for (int x = g.x; x < g.x + g.width; x++)
                if (!(PixelAt(f.image, x, y) == keys[n]))
                    return true;
            return false;
        };
        auto same = [&](const font::glyph& a, const font::glyph& b, int fromRow) {
            for (int y = fromRow; y < f.Height(); y++)
                for (int x = 0; x < a.width; x++)
                    if (!(PixelAt(f.image, a.x + x, y) == PixelAt(f.image, b.x + x, y)))
                        return false;
            return true;
        };
        for (const auto& l : letters) {
            const font::glyph g = f.glyphs[l.code - 33], base = f.glyphs[l.base - 33];
            ASSERT_EQ(g.width, base.width) << "font " << n << " code " << l.code << " and " << l.base;
            int top = 0;
            while (top < f.Height() && !inked(base, top))
                top++;
            bool mark = false;
            for (int y = 0; y < top; y++)
                mark = mark || inked(g, y);
            EXPECT_TRUE(mark) << "font " << n << " code " << l.code << " has nothing above " << l.base;
            if (l.code != 127) {
                EXPECT_TRUE(same(g, base, top)) << "font " << n << " code " << l.code << " is not " << l.base << " below";
            }
        }
        EXPECT_FALSE(same(f.glyphs[127 - 33], f.glyphs[128 - 33], 0)) << "font " << n << ": Å drawn as Ä";
    }
}

// Fonts 1 and 2 blend their edges into the colour of the panel they are drawn on, and every text
// is wiped by restoring the background: each place they draw must be that one flat colour.
TEST_F(ShippedFonts, TextIsDrawnOnFlatPanelsOfOneColour)
{
    struct area {
        const char* picture;
        int x1, y1, x2, y2;
    };
    const int h1 = fonts[1].Height(), h2 = fonts[2].Height();
    const int nickHalf = fonts[2].TextWidth("WWWWWWWWWWWW") / 2;
    const int score = fonts[2].TextWidth("9999999"), lines = fonts[2].TextWidth("9999");
    const int ping = fonts[2].TextWidth("9999 ms");
    const std::vector<area> areas = {
        // Match screen: nicks, scores, lines, pings (both halves), chat history and input line.
        {"background.png", 574 - nickHalf, 93 - h2 / 2, 574 + nickHalf, 93 - h2 / 2 + h2 - 1},
        {"background.png", 574 - nickHalf, 271 - h2 / 2, 574 + nickHalf, 271 - h2 / 2 + h2 - 1},
        {"background.png", 558 - score, 221 - h2 / 2, 557, 221 - h2 / 2 + h2 - 1},
        {"background.png", 558 - score, 400 - h2 / 2, 557, 400 - h2 / 2 + h2 - 1},
        {"background.png", 693 - lines, 221 - h2 / 2, 692, 221 - h2 / 2 + h2 - 1},
        {"background.png", 693 - lines, 400 - h2 / 2, 692, 400 - h2 / 2 + h2 - 1},
        {"background.png", 796 - ping, 221 - h2 / 2, 795, 221 - h2 / 2 + h2 - 1},
        {"background.png", 796 - ping, 400 - h2 / 2, 795, 400 - h2 / 2 + h2 - 1},
        {"background.png", 353, 434, 797, 527},
        {"background.png", 353, 533, 795, 533 + h1 - 1},
        // Network screen: the four text boxes, the list rows and the status line.
        {"network.png", 158, 58, 763, 58 + h2 - 1},
        {"network.png", 158, 113, 317, 113 + h2 - 1},
        {"network.png", 339, 113, 447, 113 + h2 - 1},
        {"network.png", 471, 113, 549, 113 + h2 - 1},
        {"network.png", 16, 167, 752, 486},
        {"network.png", 0, 578, 799, 599},
        // Key setup: the names, centred in their fields.
        {"setkeys.png", 262, 152 - h1 / 2, 394, 152 - h1 / 2 + h1 - 1},
        {"setkeys.png", 262, 452 - h1 / 2, 394, 452 - h1 / 2 + h1 - 1},
        {"setkeys.png", 576, 152 - h1 / 2, 707, 152 - h1 / 2 + h1 - 1},
        {"setkeys.png", 576, 212 - h1 / 2, 707, 212 - h1 / 2 + h1 - 1},
        // Credits scroll over the whole height, centred on x 400.
        {"back02c.png", 100, 0, 699, 599},
    };
    bool first = true;
    rgb panel{0, 0, 0};
    for (const area& a : areas) {
        const std::string name = a.picture;
        surface s = name == "network.png" || name == "setkeys.png" ? Compose(name) : Load("data/" + name);
        ASSERT_TRUE(s) << name;
        if (first)
            panel = PixelAt(s.get(), a.x1, a.y1);
        first = false;
        for (int y = a.y1; y <= a.y2; y++)
            for (int x = a.x1; x <= a.x2; x++)
                if (!(PixelAt(s.get(), x, y) == panel)) {
                    ADD_FAILURE() << name << " (" << a.x1 << "," << a.y1 << ")-(" << a.x2 << "," << a.y2 << "): "
                                  << Str(PixelAt(s.get(), x, y)) << " at " << x << "," << y << ", panel " << Str(panel);
                    y = a.y2 + 1;
                    break;
                }
    }
    // Font 0 draws the clock over its own panel colour.
    surface bg = Load("data/background.png");
    const int top = 34 - fonts[0].Height() / 2;
    const int left = 532 - fonts[0].TextWidth("60:"), right = 532 + fonts[0].TextWidth("59");
    const rgb clock = PixelAt(bg.get(), left, top);
    for (int y = top; y < top + fonts[0].Height(); y++)
        for (int x = left; x < right; x++)
            ASSERT_EQ(PixelAt(bg.get(), x, y), clock) << "clock panel at " << x << "," << y;
}
