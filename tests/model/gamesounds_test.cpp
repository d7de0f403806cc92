// The match sounds: what is loaded into which member and in which order, what a missing file
// does, and the order of release.
#include <gtest/gtest.h>

#include <dlfcn.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "model/gamesounds.h"
#include "platform/sound.h"
#include "support/tempdir.h"
#include "support/wavfile.h"

// What the program frees, in order, while a test records it. SDL_mixer's own functions still do
// the work.
namespace {

struct freed {
    bool recording = false;
    std::vector<const void*> pointers;
};
freed Freed;

template <typename F>
F Real(const char* name)
{
    return reinterpret_cast<F>(dlsym(RTLD_NEXT, name));
}

}

extern "C" void Mix_FreeChunk(Mix_Chunk* chunk)
{
    if (Freed.recording)
        Freed.pointers.push_back(chunk);
    static auto real = Real<void (*)(Mix_Chunk*)>("Mix_FreeChunk");
    real(chunk);
}

extern "C" void Mix_FreeMusic(Mix_Music* music)
{
    if (Freed.recording)
        Freed.pointers.push_back(music);
    static auto real = Real<void (*)(Mix_Music*)>("Mix_FreeMusic");
    real(music);
}

namespace {

// What loading writes up to the last sample, which is loaded last.
const char* const firstSevenLoaded =
    "Sample \"data/browseclick.wav\" loaded.\n"
    "Sample \"data/rotate.wav\" loaded.\n"
    "Sample \"data/launch.wav\" loaded.\n"
    "Sample \"data/select.wav\" loaded.\n"
    "Sample \"data/fossil.wav\" loaded.\n"
    "Sample \"data/win.wav\" loaded.\n"
    "Sample \"data/lose.wav\" loaded.\n";

// The samples by file, with a length of their own so that a loaded chunk tells its file.
const struct {
    const char* file;
    int frames;
} samples[] = {
    {"data/browseclick.wav", 1000}, {"data/rotate.wav", 1100}, {"data/launch.wav", 1200},
    {"data/select.wav", 1300},      {"data/fossil.wav", 1400}, {"data/notalone.wav", 1500},
    {"data/win.wav", 1600},         {"data/lose.wav", 1700},
};

// The match sound files in the current folder: our WAVs and the shipped match music.
void WriteSoundFiles(const tempdir& folder)
{
    for (const auto& s : samples)
        WriteWav(folder.File(s.file), s.frames);
    std::filesystem::copy_file(std::string(RAVELITH_SOURCE_DIR) + "/data/llydian.ogg", folder.File("data/llydian.ogg"));
}

// Frames of a chunk converted to the open audio format (16-bit stereo).
int Frames(const Mix_Chunk* chunk)
{
    return chunk == nullptr ? -1 : static_cast<int>(chunk->alen / 4);
}

class MatchSounds : public ::testing::Test {
protected:
    void SetUp() override { WriteSoundFiles(folder); }
    void TearDown() override { Freed = freed(); }
    tempdir folder;
};

}

TEST_F(MatchSounds, StartsWithNothingLoaded)
{
    gamesounds s;
    for (const void* p : {static_cast<const void*>(s.browseClick), static_cast<const void*>(s.rotate),
                          static_cast<const void*>(s.launch), static_cast<const void*>(s.select),
                          static_cast<const void*>(s.fossil), static_cast<const void*>(s.notAlone),
                          static_cast<const void*>(s.win), static_cast<const void*>(s.lose),
                          static_cast<const void*>(s.music)})
        EXPECT_EQ(p, nullptr);
}

TEST_F(MatchSounds, LoadsEachFileIntoItsMemberInOrder)
{
    gamesounds s;
    testing::internal::CaptureStderr();
    s.Initialize();
    const std::string lines = testing::internal::GetCapturedStderr();
    EXPECT_EQ(lines, std::string(firstSevenLoaded) + "Sample \"data/notalone.wav\" loaded.\n");
    EXPECT_NE(s.music, nullptr);
    EXPECT_EQ(Frames(s.browseClick), 1000);
    EXPECT_EQ(Frames(s.rotate), 1100);
    EXPECT_EQ(Frames(s.launch), 1200);
    EXPECT_EQ(Frames(s.select), 1300);
    EXPECT_EQ(Frames(s.fossil), 1400);
    EXPECT_EQ(Frames(s.notAlone), 1500);
    EXPECT_EQ(Frames(s.win), 1600);
    EXPECT_EQ(Frames(s.lose), 1700);
    s.Release();
}

TEST_F(MatchSounds, ReleasesTheMusicThenTheSamplesInTheOrderOfLoading)
{
    gamesounds s;
    testing::internal::CaptureStderr();
    s.Initialize();
    testing::internal::GetCapturedStderr();
    const std::vector<const void*> expected = {s.music, s.browseClick, s.rotate, s.launch, s.select,
                                               s.fossil, s.win, s.lose, s.notAlone};
    Freed.recording = true;
    s.Release();
    EXPECT_EQ(Freed.pointers, expected);
    for (const void* p : {static_cast<const void*>(s.browseClick), static_cast<const void*>(s.notAlone),
                          static_cast<const void*>(s.lose), static_cast<const void*>(s.music)})
        EXPECT_EQ(p, nullptr);

    // Released once: a second release, and the destructor after it, free nothing more.
    Freed.pointers.clear();
    s.Release();
    EXPECT_TRUE(Freed.pointers.empty());
}

TEST_F(MatchSounds, TheDestructorReleasesWhatIsStillLoaded)
{
    std::vector<const void*> expected;
    Freed.recording = true;
    {
        gamesounds s;
        testing::internal::CaptureStderr();
        s.Initialize();
        testing::internal::GetCapturedStderr();
        expected = {s.music, s.browseClick, s.rotate, s.launch, s.select, s.fossil, s.win, s.lose, s.notAlone};
        Freed.pointers.clear();
    }
    EXPECT_EQ(Freed.pointers, expected);

    // Only what is loaded: a member loaded on its own is freed, the null ones are skipped.
    {
        gamesounds s;
        s.fossil = sound::LoadSample("data/fossil.wav");
        expected = {s.fossil};
        Freed.pointers.clear();
    }
    EXPECT_EQ(Freed.pointers, expected);
}

TEST_F(MatchSounds, ReleaseSkipsMembersThatHoldNothing)
{
    Freed.recording = true;
    {
        gamesounds never;
        never.Release();
    }  // and its destructor
    EXPECT_TRUE(Freed.pointers.empty());

    gamesounds some;
    some.rotate = sound::LoadSample("data/rotate.wav");
    some.lose = sound::LoadSample("data/lose.wav");
    const std::vector<const void*> expected = {some.rotate, some.lose};
    Freed.pointers.clear();
    some.Release();
    EXPECT_EQ(Freed.pointers, expected);
}

TEST_F(MatchSounds, TheSameSampleTwicePlaysOnTwoChannels)
{
    gamesounds s;
    s.win = sound::LoadSample("data/win.wav");
    const int first = sound::PlaySample(-1, s.win, 0);
    const int second = sound::PlaySample(-1, s.win, 0);
    EXPECT_GE(first, 0);
    EXPECT_GE(second, 0);
    EXPECT_NE(first, second);
    Mix_HaltChannel(-1);
    s.Release();
}

TEST_F(MatchSounds, AMissingMusicFileEndsTheProgramBeforeAnySample)
{
    std::remove("data/llydian.ogg");
    gamesounds s;
    EXPECT_EXIT(
        {
            dup2(2, 1);
            s.Initialize();
        },
        ::testing::ExitedWithCode(1), "^Mix_LoadMUS\\(\"data/llydian.ogg\"\\): [^\n]*\n$");
}

TEST_F(MatchSounds, AMissingLastSampleEndsTheProgramAfterTheOtherSeven)
{
    std::remove("data/notalone.wav");
    gamesounds s;
    EXPECT_EXIT(
        {
            dup2(2, 1);
            s.Initialize();
        },
        ::testing::ExitedWithCode(1), "^" + std::string(firstSevenLoaded) + "Mix_LoadWAV: [^\n]*\n$");
}

TEST(MatchSoundsGlobal, StartsWithNothingLoaded)
{
    // In a fresh process, whatever other tests of this program have loaded.
    EXPECT_EXIT(
        {
            const gamesounds& s = GameSounds;
            const bool empty = s.browseClick == nullptr && s.rotate == nullptr && s.launch == nullptr
                               && s.select == nullptr && s.fossil == nullptr && s.notAlone == nullptr
                               && s.win == nullptr && s.lose == nullptr && s.music == nullptr;
            std::exit(empty ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
}
