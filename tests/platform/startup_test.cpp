// The real program started headless: the order of its bring-up, its messages and exit codes,
// what it loads before the main menu, and what it releases on each way it ends.
#include <gtest/gtest.h>

#include <SDL_image.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/commandline.h"
#include "support/pictures.h"
#include "support/process.h"
#include "support/tempdir.h"

namespace {

struct startup {
    std::vector<std::pair<std::string, std::string>> env;
    bool withSplash = true;
    bool merged = false;
    std::vector<std::string> args;
    // A file of data/ left out of the program's art.
    std::string missing;
};

// The program's own art in a fresh folder: every picture, sample and music file of data/ but the
// splash (the test writes its own, unless it is to be missing), and the fonts.
void LinkArt(const tempdir& dir, const startup& s)
{
    const std::string source = RAVELITH_SOURCE_DIR;
    std::filesystem::create_directory(dir.File("data"));
    for (const auto& entry : std::filesystem::directory_iterator(source + "/data")) {
        const std::string name = entry.path().filename().string();
        if (name != "corvalen.jpg" && name != s.missing)
            std::filesystem::create_symlink(entry.path(), dir.File("data/" + name));
    }
    std::filesystem::create_directory_symlink(source + "/fonts", dir.File("fonts"));
}

// With callLog, the shim writes the program's own bring-up and shutdown calls and its releases,
// one a line. No player sits at the program: once the main menu asks for the mouse, the shim
// clicks its quit button, so a run that gets that far ends as a player's quit ends it.
processresult Start(const startup& s, std::vector<std::string>* callLog = nullptr, std::string* savedSettings = nullptr)
{
    tempdir dir(false);
    LinkArt(dir, s);
    if (s.withSplash)
        WritePicture(dir.File("data/corvalen.jpg"), 800, 600, rgb{30, 60, 90});
    processrun run;
    run.args = {RAVELITH_BINARY};
    run.args.insert(run.args.end(), s.args.begin(), s.args.end());
    run.env = {{"SDL_VIDEODRIVER", "dummy"},
               {"SDL_AUDIODRIVER", "dummy"},
               {"LD_PRELOAD", RAVELITH_FAILSHIM},
               {"RAVELITH_TEST_CLICK", "394,529"},
               // The shim is loaded ahead of a sanitizer runtime in the sanitized build.
               {"ASAN_OPTIONS", "verify_asan_link_order=0"}};
    run.env.insert(run.env.end(), s.env.begin(), s.env.end());
    if (callLog != nullptr)
        run.env.push_back({"RAVELITH_TEST_LOG", dir.File("calls.log")});
    run.cwd = dir.path;
    run.merged = s.merged;
    const processresult r = RunProcess(run);
    if (callLog != nullptr)
        *callLog = Lines(dir.Read("calls.log"));
    if (savedSettings != nullptr)
        *savedSettings = std::filesystem::exists(dir.File("client.dat")) ? dir.Read("client.dat") : "(none)";
    return r;
}

// The exact text of a stream that wrote these lines, each ended by its '\n'.
std::string Text(const std::vector<std::string>& lines)
{
    std::string text;
    for (const std::string& line : lines)
        text += line + "\n";
    return text;
}

std::vector<std::string> With(std::vector<std::string> lines, const std::vector<std::string>& more)
{
    lines.insert(lines.end(), more.begin(), more.end());
    return lines;
}

std::vector<std::pair<std::string, std::string>> FailShim(const char* call)
{
    return {{"RAVELITH_TEST_FAIL", call}, {"ASAN_OPTIONS", "verify_asan_link_order=0:detect_leaks=0"}};
}

std::string Loaded(const std::string& file)
{
    return "Loaded file \"" + file + "\" .. ";
}

// What the program writes to the standard error stream from the match pictures up to the main
// menu, with no "client.dat" in its folder.
std::vector<std::string> LoadingLines()
{
    std::vector<std::string> lines;
    for (const char* picture : {"background", "palikat", "selected", "yesno", "youwon", "youlost", "waiting"})
        lines.push_back(Loaded(std::string("data/") + picture + ".png"));
    lines.push_back("No client.dat found! Using defaults!");
    lines.push_back(Loaded("data/back02c.png"));
    lines.push_back(Loaded("data/back02a.png"));
    lines.push_back("Inititializing font as: 2");
    lines.push_back(Loaded("fonts/onwood.png"));
    lines.push_back("Inititializing font as: 1");
    lines.push_back(Loaded("fonts/chatfont.png"));
    lines.push_back("Sample \"data/klik.wav\" loaded.");
    for (const char* picture :
         {"mainmenu", "md_networkgame", "md_options", "md_credits", "md_quit", "barblock", "bar_up", "bar_down",
          "network", "nd_selection", "nd_refresh", "nd_pingall", "nd_backtomain", "nd_join", "nd_follow",
          "i_dedicated", "i_lightning", "i_followers", "nd_bar", "options", "od_setkeys", "od_musicvolume",
          "od_soundvolume", "od_backtomain", "setkeys", "sd_key1", "sd_key2", "sd_key3", "sd_key4", "sd_key5",
          "sd_key6", "sd_key7", "sd_key8", "sd_backtooptions"})
        lines.push_back(Loaded(std::string("data/") + picture + ".png"));
    for (const char* sample : {"browseclick", "rotate", "launch", "select", "fossil", "win", "lose", "notalone"})
        lines.push_back(std::string("Sample \"data/") + sample + ".wav\" loaded.");
    // The fonts of the match client, then those of the spectator client.
    for (int client = 0; client < 2; client++) {
        for (const char* font : {"0 fonts/font116.png", "1 fonts/chatfont.png", "2 fonts/onwood.png"}) {
            lines.push_back(std::string("Inititializing font as: ") + font[0]);
            lines.push_back(Loaded(font + 2));
        }
    }
    return lines;
}

}

TEST(Startup, NormalRunWritesItsLinesInOrderAndEndsWithZero)
{
    const processresult r = Start({});
    ASSERT_TRUE(r.exited);
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.out, Text({"Network initialized."}));
    EXPECT_EQ(r.err, Text(With(With({"Started sound system.", Loaded("data/corvalen.jpg")}, LoadingLines()),
                               {"Stopped sound system."})));
}

TEST(Startup, NetworkComesUpBeforeSound)
{
    startup s;
    s.merged = true;
    const processresult r = Start(s);
    ASSERT_TRUE(r.exited);
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.out, Text(With(With({"Network initialized.", "Started sound system.", Loaded("data/corvalen.jpg")},
                                    LoadingLines()),
                               {"Stopped sound system."})));
}

TEST(Startup, FullScreenArgumentStartsNormally)
{
    startup s;
    s.args = {"-x", "--fullscreen", "-f"};
    const processresult r = Start(s);
    ASSERT_TRUE(r.exited);
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(Lines(r.err).back(), "Stopped sound system.");
}

struct failure {
    const char* name;
    startup how;
    int status;
    std::vector<std::string> out;
    std::vector<std::string> err;
};

void PrintTo(const failure& f, std::ostream* os)
{
    *os << f.name;
}

class StartupFailure : public ::testing::TestWithParam<failure> {};

TEST_P(StartupFailure, EndsWithItsMessageAndCode)
{
    const failure& f = GetParam();
    const processresult r = Start(f.how);
    ASSERT_TRUE(r.exited) << (r.timedOut ? "timed out" : "killed by a signal");
    EXPECT_EQ(r.status, f.status);
    EXPECT_EQ(r.out, Text(f.out));
    EXPECT_EQ(r.err, Text(f.err));
}

INSTANTIATE_TEST_SUITE_P(
    Startup, StartupFailure,
    ::testing::Values(
        failure{"SdlCannotStart", {{{"SDL_VIDEODRIVER", "nosuch"}}, true, false, {}, {}},
                1, {}, {"Couldn't init SDL: No available video device"}},
        failure{"AudioCannotOpen", {{{"SDL_AUDIODRIVER", "nosuch"}}, true, false, {}, {}},
                2, {"Network initialized."}, {"Mix_OpenAudio: No available audio device"}},
        failure{"SplashMissing", {{}, false, false, {}, {}},
                1, {"Network initialized."}, {"Started sound system.", "Couldn't load file \"data/corvalen.jpg\" .. "}},
        failure{"VideoModeRefused", {FailShim("setmode"), true, false, {}, {}},
                1, {}, {"Couldn't set video mode: refused by the test"}},
        failure{"SocketCannotOpen", {FailShim("udpopen"), true, false, {}, {}},
                1, {"Network initialized."}, {"Couldn't open socket. :(", "Exiting."}},
        failure{"NetworkCannotStart", {FailShim("netinit"), true, false, {}, {}},
                0, {"Couldn't initialize network."}, {}}),
    [](const ::testing::TestParamInfo<failure>& param) { return std::string(param.param.name); });

TEST(Startup, BringUpAndShutdownCallsInOrder)
{
    const std::vector<std::string> upTo = {
        "SDL_Init 0x31",
        "SDL_EnableUNICODE 1",
        "SDL_SetVideoMode 800 600 32 0x40000001",
        "SDLNet_Init",
        "SDLNet_UDP_Open 0",
        "Mix_OpenAudio 44100 0x9010 2 4096",
        "Mix_AllocateChannels 8",
        "SDL_WM_SetCaption \"Ravelith\" (no icon caption)",
        "IMG_Load data/corvalen.jpg",
    };
    // The splash is loaded (the loaded copy freed once converted), shown and freed; then the
    // application sequence runs from the first match picture until audio closes.
    const std::vector<std::string> splashAndShutdown = {
        "SDL_FreeSurface 800x600",
        "SDL_UpperBlit 800x600 to display at 0,0",
        "SDL_Flip display",
        "SDL_FreeSurface 800x600",
        "IMG_Load data/background.png",
        "(application)",
        "Mix_CloseAudio",
        "SDLNet_Quit",
        "SDL_Quit",
    };
    auto first = [&](size_t n) { return std::vector<std::string>(upTo.begin(), upTo.begin() + n); };
    std::vector<std::string> fullscreen = With(upTo, splashAndShutdown);
    fullscreen[2] = "SDL_SetVideoMode 800 600 32 0xc0000001";

    struct row {
        const char* name;
        startup how;
        int status;
        std::vector<std::string> calls;
    };
    const row rows[] = {
        {"normal", {}, 0, With(upTo, splashAndShutdown)},
        {"-f", {{}, true, false, {"-f"}, {}}, 0, fullscreen},
        {"--fullscreen twice", {{}, true, false, {"x", "--fullscreen", "--fullscreen"}, {}}, 0, fullscreen},
        {"look-alike", {{}, true, false, {"-F"}, {}}, 0, With(upTo, splashAndShutdown)},
        // SDL_Quit is registered right after SDL_Init, so it also runs on every later exit.
        {"SDL cannot start", {{{"SDL_VIDEODRIVER", "nosuch"}}, true, false, {}, {}}, 1, first(1)},
        {"audio cannot open", {{{"SDL_AUDIODRIVER", "nosuch"}}, true, false, {}, {}}, 2, With(first(6), {"SDL_Quit"})},
        {"video mode refused", {{{"RAVELITH_TEST_FAIL", "setmode"}}, true, false, {}, {}}, 1, With(first(3), {"SDL_Quit"})},
        {"network cannot start", {{{"RAVELITH_TEST_FAIL", "netinit"}}, true, false, {}, {}}, 0, With(first(4), {"SDL_Quit"})},
        {"socket cannot open", {{{"RAVELITH_TEST_FAIL", "udpopen"}}, true, false, {}, {}}, 1, With(first(5), {"SDL_Quit"})},
        {"splash missing", {{}, false, false, {}, {}}, 1, With(upTo, {"SDL_Quit"})},
    };
    // Folds the calls from just after the first match picture's load up to the closing of audio.
    auto folded = [](const std::vector<std::string>& calls) {
        const auto from = std::find(calls.begin(), calls.end(), "IMG_Load data/background.png");
        const auto to = std::find(calls.begin(), calls.end(), "Mix_CloseAudio");
        if (from == calls.end() || to == calls.end() || to < from)
            return calls;
        std::vector<std::string> shown(calls.begin(), from + 1);
        shown.push_back("(application)");
        shown.insert(shown.end(), to, calls.end());
        return shown;
    };
    for (const row& r : rows) {
        std::vector<std::string> calls;
        const processresult result = Start(r.how, &calls);
        ASSERT_TRUE(result.exited) << r.name;
        EXPECT_EQ(result.status, r.status) << r.name;
        EXPECT_EQ(folded(calls), r.calls) << r.name;
    }
}

// The releases and shutdown calls after the program's last other call: what it gives back once
// nothing more is loaded or drawn.
std::vector<std::string> Releases(const std::vector<std::string>& calls)
{
    auto released = [](const std::string& call) {
        return call.rfind("SDL_FreeSurface ", 0) == 0 || call == "Mix_FreeChunk" || call == "Mix_FreeMusic" ||
               call == "Mix_CloseAudio" || call == "SDLNet_Quit" || call == "SDL_Quit";
    };
    auto last = calls.end();
    while (last != calls.begin() && released(*(last - 1)))
        --last;
    return std::vector<std::string>(last, calls.end());
}

// "SDL_FreeSurface WxH" with the size of a picture of the art.
std::string FreeOf(const char* picture)
{
    SDL_Surface* s = IMG_Load((std::string(RAVELITH_SOURCE_DIR) + "/" + picture).c_str());
    if (s == nullptr)
        return std::string("(cannot read ") + picture + ")";
    const std::string line = "SDL_FreeSurface " + std::to_string(s->w) + "x" + std::to_string(s->h);
    SDL_FreeSurface(s);
    return line;
}

TEST(Application, ReleasesTheMatchSoundsAndFontsBeforeSdlShutsDownOnEveryEnd)
{
    const std::string menuFont = FreeOf("fonts/onwood.png");
    const std::string chatFont = FreeOf("fonts/chatfont.png");
    const std::string clockFont = FreeOf("fonts/font116.png");
    // The menu's two fonts, then the clock, chat and label fonts of each client.
    const std::vector<std::string> fonts = {menuFont, chatFont, clockFont, chatFont, menuFont, clockFont, chatFont, menuFont};
    std::vector<std::string> matchSounds = {"Mix_FreeMusic"};
    matchSounds.insert(matchSounds.end(), 8, "Mix_FreeChunk");
    const std::vector<std::string> shutdown = {"Mix_CloseAudio", "SDLNet_Quit", "SDL_Quit"};

    struct row {
        const char* name;
        startup how;
        int status;
        std::vector<std::string> releases;  // the end of what the program releases
        bool whole;                         // all it releases after its last other call
    };
    const row rows[] = {
        // The menu releases its own first; the match sounds and fonts follow while audio is open.
        {"quit from the main menu", {}, 0, With(With(matchSounds, fonts), shutdown), false},
        {"window closed in the main menu", {{{"RAVELITH_TEST_CLOSE", "1"}}, true, false, {}, {}}, 1, With(With(matchSounds, fonts), {"SDL_Quit"}),
         true},
        {"the last match sample missing", {{}, true, false, {}, "notalone.wav"}, 1,
         With(With(std::vector<std::string>(matchSounds.begin(), matchSounds.end() - 1), {menuFont, chatFont}),
              {"SDL_Quit"}),
         true},
        {"the menu music missing", {{}, true, false, {}, "kvstmenu.ogg"}, 1, {menuFont, chatFont, "SDL_Quit"}, true},
        {"a match picture missing", {{}, true, false, {}, "palikat.png"}, 1, {"SDL_Quit"}, true},
    };
    for (const row& r : rows) {
        std::vector<std::string> calls;
        std::string saved;
        const processresult result = Start(r.how, &calls, &saved);
        ASSERT_TRUE(result.exited) << r.name;
        EXPECT_EQ(result.status, r.status) << r.name;
        std::vector<std::string> releases = Releases(calls);
        // A font also frees the glyph pictures it cut from its strip, each as tall as the strip;
        // the releases are followed by the strips.
        releases.erase(std::remove_if(releases.begin(), releases.end(),
                                      [&](const std::string& call) {
                                          return call != menuFont && call != chatFont && call != clockFont &&
                                                 std::any_of(fonts.begin(), fonts.end(), [&](const std::string& f) {
                                                     return call.rfind("SDL_FreeSurface ", 0) == 0 &&
                                                            call.substr(call.find('x')) == f.substr(f.find('x'));
                                                 });
                                      }),
                       releases.end());
        if (!r.whole && releases.size() > r.releases.size())
            releases.erase(releases.begin(), releases.end() - r.releases.size());
        EXPECT_EQ(releases, r.releases) << r.name;
        // Only the quit button saves the settings.
        EXPECT_EQ(saved.size(), r.status == 0 ? 39u : std::string("(none)").size()) << r.name;
    }
}

TEST(Application, QuitFromTheMainMenuSavesTheSettingsAndEndsWithZero)
{
    std::string saved;
    const processresult r = Start({}, nullptr, &saved);
    ASSERT_TRUE(r.exited);
    EXPECT_EQ(r.status, 0);
    // The defaults: nick "Player", the eight keys, sound 127 and music 80.
    const std::string defaults = std::string("Player") + std::string(15, '\0') +
                                 std::string("\x01\x14\x01\x13\x01\x2f\x00\x2c\x00\x2e\x01\x11\x01\x1a\x00\x0d", 16) +
                                 std::string("\x7f\x50", 2);
    EXPECT_EQ(saved, defaults);
    EXPECT_EQ(Lines(r.err).back(), "Stopped sound system.");
}

TEST(Application, MissingMatchPictureEndsBeforeTheMenuLoads)
{
    startup s;
    s.missing = "palikat.png";
    const processresult r = Start(s);
    ASSERT_TRUE(r.exited);
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.err, Text({"Started sound system.", Loaded("data/corvalen.jpg"), Loaded("data/background.png"),
                           "Couldn't load file \"data/palikat.png\" .. "}));
}

TEST(CommandLine, FullScreenSwitch)
{
    struct row {
        std::vector<const char*> argv;
        bool fullscreen;
    };
    const row rows[] = {
        {{"ravelith"}, false},
        {{"ravelith", "-f"}, true},
        {{"ravelith", "--fullscreen"}, true},
        {{"ravelith", "-f", "-f"}, true},
        {{"ravelith", "--fullscreen", "-f"}, true},
        {{"ravelith", "other", "-f"}, true},
        {{"-f"}, false},                    // the program name is not an argument
        {{"--fullscreen", "x"}, false},
        {{"ravelith", "-F"}, false},
        {{"ravelith", "f"}, false},
        {{"ravelith", "--f"}, false},
        {{"ravelith", "-fx"}, false},
        {{"ravelith", "-fullscreen"}, false},
        {{"ravelith", "---fullscreen"}, false},
        {{"ravelith", "--Fullscreen"}, false},
        {{"ravelith", "--fullscreen "}, false},
        {{"ravelith", ""}, false},
    };
    for (const row& r : rows) {
        std::string shown;
        for (const char* a : r.argv)
            shown += std::string("[") + a + "]";
        EXPECT_EQ(commandline::WantsFullscreen(static_cast<int>(r.argv.size()), r.argv.data()), r.fullscreen) << shown;
    }
}
