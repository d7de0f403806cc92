// The client settings and their 39-byte file: defaults, the exact layout, short and damaged
// files, and saves that fail without harming the file already there.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <new>
#include <string>
#include <vector>

#include "platform/settings.h"
#include "support/tempdir.h"

namespace {

const std::vector<Uint16> defaultKeys = {276, 275, 303, 44, 46, 273, 282, 13};

std::vector<Uint16> Keys(const settings& s)
{
    return std::vector<Uint16>(s.keys, s.keys + 8);
}

std::string Bytes(std::initializer_list<int> values)
{
    std::string s;
    for (int v : values)
        s += static_cast<char>(v);
    return s;
}

// The 39 bytes of a file: 21 nick bytes, eight big-endian keys, two volume bytes.
std::string FileBytes(const std::string& nick, const std::vector<Uint16>& keys, int sound, int music)
{
    std::string s = nick;
    s.resize(21, '\0');
    for (Uint16 k : keys) {
        s += static_cast<char>(k >> 8);
        s += static_cast<char>(k & 0xff);
    }
    s += static_cast<char>(sound);
    s += static_cast<char>(music);
    return s;
}

// Loads client.dat as it stands in the current folder into a freshly constructed record.
settings LoadFresh(std::string* messages = nullptr)
{
    settings s;
    testing::internal::CaptureStderr();
    s.Load();
    const std::string err = testing::internal::GetCapturedStderr();
    if (messages != nullptr)
        *messages = err;
    return s;
}

}

TEST(Settings, ConstructorClearsTheWholeNick)
{
    // Built over memory that is anything but zero, so no byte is zero by luck.
    alignas(settings) unsigned char memory[sizeof(settings)];
    std::memset(memory, 0x55, sizeof memory);
    settings* constructed = new (memory) settings;
    const settings& s = *constructed;
    for (size_t i = 0; i < sizeof s.nick; ++i)
        EXPECT_EQ(s.nick[i], '\0') << "byte " << i;
    EXPECT_EQ(Keys(s), defaultKeys);
    EXPECT_EQ(s.soundVolume, 64);
    EXPECT_EQ(s.musicVolume, 16);
    EXPECT_EQ(s.file, nullptr);
    constructed->~settings();
}

TEST(Settings, FirstRunTakesTheDefaultsAndTheFirstSaveWrites39Bytes)
{
    tempdir dir;
    std::string messages;
    settings s = LoadFresh(&messages);
    EXPECT_EQ(messages, "No client.dat found! Using defaults!\n");
    EXPECT_STREQ(s.nick, "Player");
    EXPECT_EQ(s.nick[21], '\0');
    EXPECT_EQ(Keys(s), defaultKeys);
    EXPECT_EQ(s.soundVolume, 127);
    EXPECT_EQ(s.musicVolume, 80);
    EXPECT_EQ(s.file, nullptr);

    testing::internal::CaptureStderr();
    s.Save();
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    EXPECT_EQ(dir.Read("client.dat"), FileBytes("Player", defaultKeys, 127, 80));
    EXPECT_EQ(dir.Read("client.dat").size(), 39u);
    EXPECT_EQ(dir.Read("client.dat").substr(21, 2), Bytes({0x01, 0x14}));  // SDLK_LEFT, high byte first
    EXPECT_FALSE(std::filesystem::exists(dir.File("client.dat.tmp")));
    EXPECT_EQ(s.file, nullptr);
}

TEST(Settings, SetDefaultsWritesOnlyPlayerAndItsNul)
{
    settings s;
    std::memcpy(s.nick, "ABCDEFGHIJKLMNOPQRSTU", 22);
    s.keys[3] = 1;
    s.SetDefaults();
    EXPECT_STREQ(s.nick, "Player");
    EXPECT_EQ(std::string(s.nick + 7, 14), "HIJKLMNOPQRSTU");
    EXPECT_EQ(Keys(s), defaultKeys);
}

TEST(Settings, WhatIsSavedReadsBack)
{
    struct row {
        const char* nick;
        std::vector<Uint16> keys;
        int sound;
        int music;
    };
    const std::vector<row> rows = {
        {"Player", defaultKeys, 127, 80},
        {"a", {97, 100, 32, 0, 1, 65535, 322, 256}, 0, 0},
        {"TwentyCharactersNick", defaultKeys, 1, 127},
        {"\x82\x83\x84 x", defaultKeys, 100, 5},
    };
    for (const row& r : rows) {
        tempdir dir;
        settings out;
        std::strcpy(out.nick, r.nick);
        std::copy(r.keys.begin(), r.keys.end(), out.keys);
        out.soundVolume = r.sound;
        out.musicVolume = r.music;
        out.Save();
        EXPECT_EQ(dir.Read("client.dat"), FileBytes(r.nick, r.keys, r.sound, r.music)) << r.nick;

        settings in = LoadFresh();
        EXPECT_STREQ(in.nick, r.nick);
        EXPECT_EQ(Keys(in), r.keys) << r.nick;
        EXPECT_EQ(in.soundVolume, r.sound);
        EXPECT_EQ(in.musicVolume, r.music);

        const std::string first = dir.Read("client.dat");
        in.Save();
        EXPECT_EQ(dir.Read("client.dat"), first) << "a second save wrote other bytes";
    }
}

TEST(Settings, FilesAreTakenAsTheyAre)
{
    const std::vector<Uint16> fileKeys = {1, 2, 3, 4, 5, 6, 7, 0xffff};
    const std::string whole = FileBytes("Ann", fileKeys, 90, 70);
    struct row {
        const char* name;
        std::string content;
        std::string nick;
        std::vector<Uint16> keys;
        int sound;
        int music;
    };
    const std::vector<row> rows = {
        {"whole file", whole, "Ann", fileKeys, 90, 70},
        {"37 bytes: no volumes", whole.substr(0, 37), "Ann", fileKeys, 64, 16},
        {"38 bytes: sound only", whole.substr(0, 38), "Ann", fileKeys, 90, 16},
        {"20 bytes: part of a nick", "ABCDEFGHIJKLMNOPQRST", "ABCDEFGHIJKLMNOPQRST", defaultKeys, 64, 16},
        {"22 bytes: half a key", whole.substr(0, 22), "Ann", defaultKeys, 64, 16},
        {"24 bytes: one key and a half", whole.substr(0, 24), "Ann",
         {1, 275, 303, 44, 46, 273, 282, 13}, 64, 16},
        {"empty file", "", "", defaultKeys, 64, 16},
        {"volumes above 127 read unsigned", FileBytes("V", fileKeys, 200, 255), "V", fileKeys, 200, 255},
        {"21 nick bytes without a NUL", FileBytes("ABCDEFGHIJKLMNOPQRSTU", fileKeys, 3, 4),
         "ABCDEFGHIJKLMNOPQRSTU", fileKeys, 3, 4},
        {"longer file: the rest ignored", whole + "garbage", "Ann", fileKeys, 90, 70},
    };
    for (const row& r : rows) {
        tempdir dir;
        dir.Write("client.dat", r.content);
        std::string messages;
        settings s = LoadFresh(&messages);
        EXPECT_EQ(messages, "") << r.name;
        EXPECT_EQ(std::string(s.nick, strnlen(s.nick, sizeof s.nick)), r.nick) << r.name;
        EXPECT_EQ(s.nick[21], '\0') << r.name;
        EXPECT_EQ(Keys(s), r.keys) << r.name;
        EXPECT_EQ(s.soundVolume, r.sound) << r.name;
        EXPECT_EQ(s.musicVolume, r.music) << r.name;
        EXPECT_EQ(s.file, nullptr) << r.name;
    }
}

// A nick read from the file ends at its 22nd byte whatever the record held there before.
TEST(Settings, LoadTerminatesTheNickItReads)
{
    for (const std::string& fileNick : {std::string("ABCDEFGHIJKLMNOPQRSTU"), std::string("Ann")}) {
        tempdir dir;
        dir.Write("client.dat", FileBytes(fileNick, defaultKeys, 1, 2));
        settings s;
        std::memset(s.nick, 'X', sizeof s.nick);
        testing::internal::CaptureStderr();
        s.Load();
        EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
        EXPECT_EQ(s.nick[21], '\0') << fileNick;
        EXPECT_EQ(std::string(s.nick), fileNick);
    }
}

// The temporary file cannot be made (a folder stands in its place; root ignores permissions):
// the old client.dat stays byte for byte and the settings stay in memory.
TEST(Settings, FailedSaveLeavesTheOldFileWhole)
{
    tempdir dir;
    const std::string old = FileBytes("OldNick", defaultKeys, 11, 22);
    dir.Write("client.dat", old);
    std::filesystem::create_directory(dir.File("client.dat.tmp"));

    settings s = LoadFresh();
    std::strcpy(s.nick, "NewNick");
    s.soundVolume = 99;
    testing::internal::CaptureStderr();
    s.Save();
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "Couldn't save client.dat!\n");
    EXPECT_EQ(dir.Read("client.dat"), old);
    EXPECT_STREQ(s.nick, "NewNick");
    EXPECT_EQ(s.soundVolume, 99);
    EXPECT_EQ(s.file, nullptr);
    EXPECT_TRUE(std::filesystem::is_directory(dir.File("client.dat.tmp")));  // not ours to remove

    // Once the way is clear the next save goes through.
    std::filesystem::remove(dir.File("client.dat.tmp"));
    s.Save();
    EXPECT_EQ(dir.Read("client.dat"), FileBytes("NewNick", defaultKeys, 99, 22));
}

// client.dat itself cannot be replaced (a folder with something in it): nothing crashes, the
// temporary file is cleaned away and the program goes on.
TEST(Settings, SaveOverAnUnreplaceableFileGoesOn)
{
    tempdir dir;
    dir.Write("client.dat/keep", "x");
    settings s;
    s.SetDefaults();
    testing::internal::CaptureStderr();
    s.Save();
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "Couldn't save client.dat!\n");
    EXPECT_EQ(dir.Read("client.dat/keep"), "x");
    EXPECT_FALSE(std::filesystem::exists(dir.File("client.dat.tmp")));
    EXPECT_STREQ(s.nick, "Player");
}

// The writes themselves fail (the temporary file leads to a full device): the old client.dat
// stays byte for byte and nothing half-written is left behind.
TEST(Settings, FailedWriteLeavesTheOldFileWhole)
{
    if (!std::filesystem::exists("/dev/full"))
        GTEST_SKIP() << "no /dev/full here";
    tempdir dir;
    const std::string old = FileBytes("OldNick", defaultKeys, 11, 22);
    dir.Write("client.dat", old);
    std::filesystem::create_symlink("/dev/full", dir.File("client.dat.tmp"));

    settings s = LoadFresh();
    std::strcpy(s.nick, "NewNick");
    testing::internal::CaptureStderr();
    s.Save();
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "Couldn't save client.dat!\n");
    EXPECT_EQ(dir.Read("client.dat"), old);
    EXPECT_FALSE(std::filesystem::exists(std::filesystem::symlink_status(dir.File("client.dat.tmp"))));
    EXPECT_STREQ(s.nick, "NewNick");
}
