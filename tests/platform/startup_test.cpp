// The real program started headless: the order of its bring-up, its messages and exit codes.
#include <gtest/gtest.h>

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
};

// With callLog, the shim writes the program's own bring-up and shutdown calls, one a line.
processresult Start(const startup& s, std::vector<std::string>* callLog = nullptr)
{
    tempdir dir(false);
    if (s.withSplash)
        WritePicture(dir.File("data/corvalen.jpg"), 800, 600, rgb{30, 60, 90});
    processrun run;
    run.args = {RAVELITH_BINARY};
    run.args.insert(run.args.end(), s.args.begin(), s.args.end());
    run.env = {{"SDL_VIDEODRIVER", "dummy"}, {"SDL_AUDIODRIVER", "dummy"}};
    run.env.insert(run.env.end(), s.env.begin(), s.env.end());
    if (callLog != nullptr) {
        run.env.push_back({"LD_PRELOAD", RAVELITH_FAILSHIM});
        run.env.push_back({"RAVELITH_TEST_LOG", dir.File("calls.log")});
        run.env.push_back({"ASAN_OPTIONS", "verify_asan_link_order=0"});
    }
    run.cwd = dir.path;
    run.merged = s.merged;
    const processresult r = RunProcess(run);
    if (callLog != nullptr)
        *callLog = Lines(dir.Read("calls.log"));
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

std::vector<std::pair<std::string, std::string>> FailShim(const char* call)
{
    return {{"LD_PRELOAD", RAVELITH_FAILSHIM},
            {"RAVELITH_TEST_FAIL", call},
            // The shim is loaded ahead of a sanitizer runtime in the sanitized build.
            {"ASAN_OPTIONS", "verify_asan_link_order=0:detect_leaks=0"}};
}

}

TEST(Startup, NormalRunWritesItsLinesInOrderAndEndsWithZero)
{
    const processresult r = Start({});
    ASSERT_TRUE(r.exited);
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.out, Text({"Network initialized."}));
    EXPECT_EQ(r.err, Text({"Started sound system.",
                           "Loaded file \"data/corvalen.jpg\" .. ",
                           "Stopped sound system."}));
}

TEST(Startup, NetworkComesUpBeforeSound)
{
    startup s;
    s.merged = true;
    const processresult r = Start(s);
    ASSERT_TRUE(r.exited);
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.out, Text({"Network initialized.",
                           "Started sound system.",
                           "Loaded file \"data/corvalen.jpg\" .. ",
                           "Stopped sound system."}));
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
        failure{"SdlCannotStart", {{{"SDL_VIDEODRIVER", "nosuch"}}, true, false, {}},
                1, {}, {"Couldn't init SDL: No available video device"}},
        failure{"AudioCannotOpen", {{{"SDL_AUDIODRIVER", "nosuch"}}, true, false, {}},
                2, {"Network initialized."}, {"Mix_OpenAudio: No available audio device"}},
        failure{"SplashMissing", {{}, false, false, {}},
                1, {"Network initialized."}, {"Started sound system.", "Couldn't load file \"data/corvalen.jpg\" .. "}},
        failure{"VideoModeRefused", {FailShim("setmode"), true, false, {}},
                1, {}, {"Couldn't set video mode: refused by the test"}},
        failure{"SocketCannotOpen", {FailShim("udpopen"), true, false, {}},
                1, {"Network initialized."}, {"Couldn't open socket. :(", "Exiting."}},
        failure{"NetworkCannotStart", {FailShim("netinit"), true, false, {}},
                0, {"Couldn't initialize network."}, {}}),
    [](const ::testing::TestParamInfo<failure>& info) { return std::string(info.param.name); });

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
    const std::vector<std::string> splashAndShutdown = {
        "SDL_UpperBlit 800x600 to display at 0,0",
        "SDL_Flip display",
        "Mix_CloseAudio",
        "SDLNet_Quit",
        "SDL_Quit",
    };
    auto first = [&](size_t n) { return std::vector<std::string>(upTo.begin(), upTo.begin() + n); };
    auto with = [](std::vector<std::string> calls, const std::vector<std::string>& more) {
        calls.insert(calls.end(), more.begin(), more.end());
        return calls;
    };
    std::vector<std::string> fullscreen = with(upTo, splashAndShutdown);
    fullscreen[2] = "SDL_SetVideoMode 800 600 32 0xc0000001";

    struct row {
        const char* name;
        startup how;
        int status;
        std::vector<std::string> calls;
    };
    const row rows[] = {
        {"normal", {}, 0, with(upTo, splashAndShutdown)},
        {"-f", {{}, true, false, {"-f"}}, 0, fullscreen},
        {"--fullscreen twice", {{}, true, false, {"x", "--fullscreen", "--fullscreen"}}, 0, fullscreen},
        {"look-alike", {{}, true, false, {"-F"}}, 0, with(upTo, splashAndShutdown)},
        // SDL_Quit is registered right after SDL_Init, so it also runs on every later exit.
        {"SDL cannot start", {{{"SDL_VIDEODRIVER", "nosuch"}}, true, false, {}}, 1, first(1)},
        {"audio cannot open", {{{"SDL_AUDIODRIVER", "nosuch"}}, true, false, {}}, 2, with(first(6), {"SDL_Quit"})},
        {"video mode refused", {{{"RAVELITH_TEST_FAIL", "setmode"}}, true, false, {}}, 1, with(first(3), {"SDL_Quit"})},
        {"network cannot start", {{{"RAVELITH_TEST_FAIL", "netinit"}}, true, false, {}}, 0, with(first(4), {"SDL_Quit"})},
        {"socket cannot open", {{{"RAVELITH_TEST_FAIL", "udpopen"}}, true, false, {}}, 1, with(first(5), {"SDL_Quit"})},
        {"splash missing", {{}, false, false, {}}, 1, with(upTo, {"SDL_Quit"})},
    };
    for (const row& r : rows) {
        std::vector<std::string> calls;
        const processresult result = Start(r.how, &calls);
        ASSERT_TRUE(result.exited) << r.name;
        EXPECT_EQ(result.status, r.status) << r.name;
        EXPECT_EQ(calls, r.calls) << r.name;
    }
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
