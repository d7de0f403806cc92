// Samples, channel volumes and music, on the dummy audio driver.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

#include <string>

#include "platform/sound.h"
#include "support/fakemixer.h"
#include "support/tempdir.h"
#include "support/wavfile.h"

namespace {

// For death tests, which match the standard error stream only: let just one of the two
// streams through to it, and send the other nowhere.
void OnlyStandardOutputIsSeen()
{
    // The stream the death test reads is kept as a spare handle before fd 2 is pointed at
    // /dev/null. Fd 1 is then made a copy of it, so standard output reaches the matcher and
    // standard error is dropped.
    const int seen = dup(2);
    const int nowhere = open("/dev/null", O_WRONLY);
    dup2(nowhere, 2);
    dup2(seen, 1);
}

void OnlyStandardErrorIsSeen()
{
    // Fd 2 is left alone, so only standard error reaches the matcher.
    const int nowhere = open("/dev/null", O_WRONLY);
    dup2(nowhere, 1);
}

// Each test starts from a freshly reset fake mixer.
class Sound : public ::testing::Test {
protected:
    void SetUp() override { fake::ResetMixer(); }
    // Puts the mixer back in the state the next test expects: nothing playing, eight channels, and
    // each channel and the music at full volume.
    void TearDown() override
    {
        fake::ResetMixer();
        Mix_HaltChannel(-1);
        Mix_HaltMusic();
        sound::AllocateChannels(8);
        Mix_Volume(-1, MIX_MAX_VOLUME);
        Mix_VolumeMusic(MIX_MAX_VOLUME);
    }

    // Runs `what` and gives what it wrote to standard output and to standard error.
    template <typename F>
    static std::pair<std::string, std::string> Written(F what)
    {
        // Both captures start before `what` runs and are both collected after it, so each stream
        // holds everything written during the call.
        testing::internal::CaptureStdout();
        testing::internal::CaptureStderr();
        what();
        std::string out = testing::internal::GetCapturedStdout();
        std::string err = testing::internal::GetCapturedStderr();
        return {out, err};
    }
};

}

TEST_F(Sound, SetVolumeBeforeTheChannelsAreAllocatedChangesNothing)
{
    // The volume is set before recording is turned on, so the count below sees only SetVolume's
    // calls.
    Mix_Volume(-1, 100);
    fake::Mixer.on = true;
    // With a count of zero there are no channels to set. No Mix_Volume call is made, and every
    // channel keeps the 100 set above.
    sound::channelCount = 0;
    sound::SetVolume(5);
    EXPECT_EQ(fake::Mixer.Count("Mix_Volume"), 0);
    fake::Mixer.on = false;
    for (int channel = 0; channel < 8; channel++)
        EXPECT_EQ(Mix_Volume(channel, -1), 100) << "channel " << channel;
}

TEST_F(Sound, SetVolumeSetsExactlyTheAllocatedChannelsInOrder)
{
    sound::AllocateChannels(8);
    // Channels beyond the count the program allocated stay as they are.
    Mix_AllocateChannels(10);
    // Channels 8 and 9 now exist only in SDL_mixer. Their 33 shows whether SetVolume reached past
    // the program's count.
    Mix_Volume(-1, 33);
    fake::Mixer.on = true;
    sound::SetVolume(64);
    const std::vector<fake::mixercall> calls = fake::Mixer.Calls("Mix_Volume");
    // The eight calls go one per channel, in index order, so calls[i] names channel i with the new
    // volume 64.
    ASSERT_EQ(calls.size(), 8u);
    for (int channel = 0; channel < 8; channel++) {
        EXPECT_EQ(calls[channel].a, channel);
        EXPECT_EQ(calls[channel].b, 64);
    }
    fake::Mixer.on = false;
    for (int channel = 0; channel < 8; channel++)
        EXPECT_EQ(Mix_Volume(channel, -1), 64) << "channel " << channel;
    EXPECT_EQ(Mix_Volume(8, -1), 33);
    EXPECT_EQ(Mix_Volume(9, -1), 33);

    // One channel, handing SDL_mixer's result back: the volume it had.
    EXPECT_EQ(sound::SetChannelVolume(3, 0), 64);
    // SetChannelVolume touches only channel 3. Its neighbour keeps the 64 from SetVolume.
    EXPECT_EQ(Mix_Volume(3, -1), 0);
    EXPECT_EQ(Mix_Volume(2, -1), 64);
}

TEST_F(Sound, LoadSampleSaysSoOnStandardError)
{
    tempdir dir;
    WriteWav("data/click.wav", 4410, 1000);
    Mix_Chunk* sample = nullptr;
    const auto said = Written([&] { sample = sound::LoadSample("data/click.wav"); });
    EXPECT_EQ(said.first, "");
    EXPECT_EQ(said.second, "Sample \"data/click.wav\" loaded.\n");
    ASSERT_NE(sample, nullptr);
    // Four bytes for each of the 4410 frames that were written.
    EXPECT_EQ(sample->alen, 4410u * 4);
    sound::FreeSample(sample);
}

TEST_F(Sound, PlaySampleWithEveryChannelBusyPlaysNothingAndSaysNothing)
{
    tempdir dir;
    WriteWav("loop.wav", 441);
    // Swallows the "Sample ... loaded." line so it does not appear in the test's output.
    testing::internal::CaptureStderr();
    Mix_Chunk* sample = sound::LoadSample("loop.wav");
    testing::internal::GetCapturedStderr();

    fake::Mixer.on = true;
    // A loop count of -1 keeps each channel busy until it is halted, so all eight stay taken.
    for (int channel = 0; channel < 8; channel++)
        EXPECT_EQ(sound::PlaySample(channel, sample, -1), channel);
    EXPECT_EQ(Mix_Playing(-1), 8);

    int result = 0;
    // With channel -1 and no free channel, PlaySample returns -1 and writes nothing to either
    // stream.
    const auto said = Written([&] { result = sound::PlaySample(-1, sample, 0); });
    EXPECT_EQ(result, -1);
    EXPECT_EQ(said.first, "");
    EXPECT_EQ(said.second, "");
    EXPECT_EQ(Mix_Playing(-1), 8);

    // Played with no time limit.
    const std::vector<fake::mixercall> plays = fake::Mixer.Calls("Mix_PlayChannelTimed");
    // The ninth call is the failed one: channel -1, no repeats, and -1 ticks, meaning no time
    // limit. The first call's -1 is the endless loop.
    ASSERT_EQ(plays.size(), 9u);
    EXPECT_EQ(plays[8].object, sample);
    EXPECT_EQ(plays[8].a, -1);
    EXPECT_EQ(plays[8].b, 0);
    EXPECT_EQ(plays[8].c, -1);
    EXPECT_EQ(plays[0].b, -1);

    // The first free channel is taken once there is one.
    Mix_HaltChannel(5);
    // Once channel 5 is halted it is the only free channel, so channel -1 picks it.
    EXPECT_EQ(sound::PlaySample(-1, sample, 0), 5);

    Mix_HaltChannel(-1);
    sound::FreeSample(sample);
}

// Each name is run twice. The first run shows only standard output and finds the message there.
// The second shows only standard error and finds nothing, so the message goes to standard output
// alone.
TEST_F(Sound, SampleThatCannotBeLoadedEndsTheProgramWithItsMessageOnStandardOutput)
{
    tempdir dir;
    dir.Write("data/junk.wav", "this is not a sound");
    for (const char* name : {"data/nosuch.wav", "data/junk.wav"}) {
        SCOPED_TRACE(name);
        EXPECT_EXIT(
            {
                OnlyStandardOutputIsSeen();
                sound::LoadSample(name);
            },
            ::testing::ExitedWithCode(1), "^Mix_LoadWAV: .+\n$");
        EXPECT_EXIT(
            {
                OnlyStandardErrorIsSeen();
                sound::LoadSample(name);
            },
            ::testing::ExitedWithCode(1), "^$");
    }
}

TEST_F(Sound, MusicThatCannotBeLoadedEndsTheProgramWithItsMessageOnStandardError)
{
    tempdir dir;
    dir.Write("data/junk.ogg", "this is not music");
    // A WAV file named .ogg: the music decoder goes by the name.
    WriteWav("data/wave.ogg", 4410);
    // The mirror of the sample case: for music the message and the exit code 1 go to standard
    // error, and standard output stays empty.
    EXPECT_EXIT(
        {
            OnlyStandardErrorIsSeen();
            sound::LoadMusic("data/nosuch.ogg");
        },
        ::testing::ExitedWithCode(1), "^Mix_LoadMUS\\(\"data/nosuch.ogg\"\\): .+\n$");
    for (const char* name : {"data/nosuch.ogg", "data/junk.ogg", "data/wave.ogg"}) {
        SCOPED_TRACE(name);
        EXPECT_EXIT(
            {
                OnlyStandardErrorIsSeen();
                sound::LoadMusic(name);
            },
            ::testing::ExitedWithCode(1), "^Mix_LoadMUS\\(\"" + std::string(name) + "\"\\): .+\n$");
        EXPECT_EXIT(
            {
                OnlyStandardOutputIsSeen();
                sound::LoadMusic(name);
            },
            ::testing::ExitedWithCode(1), "^$");
    }
}

TEST_F(Sound, MusicLoadsPlaysAndHaltsSilently)
{
    tempdir dir;
    WriteWav("data/theme.wav", 44100, 500);
    Mix_Music* music = nullptr;
    auto said = Written([&] { music = sound::LoadMusic("data/theme.wav"); });
    EXPECT_EQ(said.first, "");
    EXPECT_EQ(said.second, "");
    ASSERT_NE(music, nullptr);

    int started = 0;
    // PlayMusic hands back 1 when the music starts.
    said = Written([&] { started = sound::PlayMusic(music, -1); });
    EXPECT_EQ(started, 1);
    EXPECT_EQ(said.first, "");
    EXPECT_EQ(said.second, "");
    EXPECT_EQ(Mix_PlayingMusic(), 1);

    sound::SetMusicVolume(90);
    // SetMusicVolume returns the volume it replaced: 90, then 40.
    EXPECT_EQ(sound::SetMusicVolume(40), 90);
    EXPECT_EQ(Mix_VolumeMusic(-1), 40);

    sound::HaltMusic();
    EXPECT_EQ(Mix_PlayingMusic(), 0);
    sound::FreeMusic(music);
}

TEST_F(Sound, MusicThatCannotStartIsReportedAndTheProgramGoesOn)
{
    fake::Mixer.on = true;
    int started = 1;
    // A null music cannot be played. PlayMusic reports it and returns 0 instead of ending the
    // program.
    const auto said = Written([&] { started = sound::PlayMusic(nullptr, -1); });
    EXPECT_EQ(started, 0);
    EXPECT_EQ(said.first, "");
    const std::string prefix = "Mix_PlayMusic: ";
    // The message is one line: the prefix, a non-empty error text, and a single closing newline.
    EXPECT_EQ(said.second.compare(0, prefix.size(), prefix), 0) << said.second;
    EXPECT_GT(said.second.size(), prefix.size() + 1) << said.second;
    EXPECT_EQ(said.second.back(), '\n');
    EXPECT_EQ(said.second.find('\n'), said.second.size() - 1) << said.second;

    const std::vector<fake::mixercall> plays = fake::Mixer.Calls("Mix_PlayMusic");
    ASSERT_EQ(plays.size(), 1u);
    EXPECT_EQ(plays[0].a, -1);
    // The fake records SDL_mixer's -1 for this call, and no music is left playing.
    EXPECT_EQ(plays[0].result, -1);
    EXPECT_EQ(Mix_PlayingMusic(), 0);
}
