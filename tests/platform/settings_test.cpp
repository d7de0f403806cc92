// The client settings and their 39-byte file: defaults, the exact layout, short and damaged
// files, saves that fail without harming the file already there, saves as the file's and
// folder's permissions allow them, and saves that leave no descriptor open.
#include <gtest/gtest.h>

#include <csignal>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <functional>
#include <grp.h>
#include <new>
#include <pwd.h>
#include <string>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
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

namespace {

// A user whom permission bits bind: this one, or "nobody" when the tests run as root.
struct plainuser {
    uid_t uid;
    gid_t gid;
    bool dropsRoot;
};

// This process's own user, whom a fork needs not become.
plainuser Self()
{
    return {geteuid(), getegid(), false};
}

bool FindPlainUser(plainuser* user)
{
    if (geteuid() != 0) {
        *user = Self();
        return true;
    }
    const passwd* nobody = getpwnam("nobody");
    if (nobody == nullptr)
        return false;
    *user = {nobody->pw_uid, nobody->pw_gid, true};
    return true;
}

const int couldNotDrop = 97;

// Runs the call in a child process as the user and gives its exit status (couldNotDrop when it
// could not become that user, -1 when it did not end by itself) and what it wrote on stderr.
int RunAs(const plainuser& user, const std::function<void()>& call, std::string* err)
{
    int pipeFds[2];
    if (pipe(pipeFds) != 0)
        return -1;
    const pid_t child = fork();
    if (child == 0) {
        dup2(pipeFds[1], 2);
        close(pipeFds[0]);
        close(pipeFds[1]);
        if (user.dropsRoot && (setgroups(0, nullptr) != 0 || setresgid(user.gid, user.gid, user.gid) != 0 ||
                               setresuid(user.uid, user.uid, user.uid) != 0))
            _exit(couldNotDrop);
        call();
        _exit(0);
    }
    close(pipeFds[1]);
    char buffer[256];
    ssize_t got;
    while ((got = read(pipeFds[0], buffer, sizeof buffer)) > 0)
        err->append(buffer, static_cast<size_t>(got));
    close(pipeFds[0]);
    int status = 0;
    if (child < 0 || waitpid(child, &status, 0) != child || !WIFEXITED(status))
        return -1;
    return WEXITSTATUS(status);
}

// The descriptors this process has open, the one that lists them included; -1 when they can't be
// listed.
int OpenDescriptors()
{
    std::error_code error;
    int count = 0;
    for (std::filesystem::directory_iterator it("/proc/self/fd", error), end; !error && it != end; it.increment(error))
        count++;
    return error ? -1 : count;
}

int Mode(const std::string& path)
{
    struct stat st;
    return stat(path.c_str(), &st) == 0 ? static_cast<int>(st.st_mode & 07777) : -1;
}

// Saves a copy of the record in a child process of this same user in which no file may grow past
// the limit, so that writes fail on a plain file of the test's own folder; no device or other
// file outside it is ever offered to the save. Gives the child's exit status as RunAs does; a
// save that changed the record or left its file open adds a line to what it wrote.
int SaveWithFilesLimited(const settings& s, rlim_t limit, std::string* err)
{
    return RunAs(Self(), [&s, limit] {
        std::signal(SIGXFSZ, SIG_IGN);  // a write past the limit fails instead of ending the child
        const rlimit files = {limit, limit};
        if (setrlimit(RLIMIT_FSIZE, &files) != 0)
            _exit(couldNotDrop);
        settings copy = s;
        copy.Save();
        if (copy.file != nullptr || std::strcmp(copy.nick, s.nick) != 0 || copy.soundVolume != s.soundVolume ||
            copy.musicVolume != s.musicVolume)
            std::fprintf(stderr, "the save changed the record or left its file open\n");
    }, err);
}

// File sizes that cut the 39 bytes short at the start, in the nick, before the last byte, and
// one that lets them all through.
const rlim_t fileLimits[] = {0, 20, 38, 39};

}

// The temporary file cannot be made (a folder stands in its place, as a read-only folder would
// refuse it; root ignores permissions): client.dat is written in place, and only a write or close
// that fails there gives the failure line.
TEST(Settings, WithoutATemporaryFileTheSaveWritesInPlace)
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
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    EXPECT_EQ(dir.Read("client.dat"), FileBytes("NewNick", defaultKeys, 99, 22));
    EXPECT_EQ(s.file, nullptr);
    EXPECT_TRUE(std::filesystem::is_directory(dir.File("client.dat.tmp")));  // not ours to remove

    // In place with writes that fail: each file may grow only so far, so the close writes
    // short; only the whole 39 bytes make a save without the failure line.
    for (const rlim_t limit : fileLimits) {
        SCOPED_TRACE("files limited to " + std::to_string(limit) + " bytes");
        std::string message;
        ASSERT_EQ(SaveWithFilesLimited(s, limit, &message), 0) << message;
        EXPECT_EQ(message, limit < 39 ? "Couldn't save client.dat!\n" : "");
        EXPECT_EQ(dir.Read("client.dat").size(), limit);
        EXPECT_TRUE(std::filesystem::is_directory(dir.File("client.dat.tmp")));
    }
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

// The writes themselves fail (no file may grow to 39 bytes): the old client.dat stays byte for
// byte and nothing half-written is left behind.
TEST(Settings, FailedWriteLeavesTheOldFileWhole)
{
    const std::string old = FileBytes("OldNick", defaultKeys, 11, 22);
    for (const rlim_t limit : fileLimits) {
        SCOPED_TRACE("files limited to " + std::to_string(limit) + " bytes");
        tempdir dir;
        dir.Write("client.dat", old);
        settings s = LoadFresh();
        std::strcpy(s.nick, "NewNick");
        std::string message;
        ASSERT_EQ(SaveWithFilesLimited(s, limit, &message), 0) << message;
        EXPECT_EQ(message, limit < 39 ? "Couldn't save client.dat!\n" : "");
        ASSERT_TRUE(std::filesystem::is_regular_file(std::filesystem::symlink_status(dir.File("client.dat"))));
        EXPECT_EQ(dir.Read("client.dat"), limit < 39 ? old : FileBytes("NewNick", defaultKeys, 11, 22));
        EXPECT_FALSE(std::filesystem::exists(std::filesystem::symlink_status(dir.File("client.dat.tmp"))));
    }
}

// A client.dat.tmp left from before, whatever it is or leads to, is never written through: the
// save makes its own file and renames that over client.dat.
TEST(Settings, ALeftoverTemporaryFileIsNeverWrittenThrough)
{
    const std::string old = FileBytes("OldNick", defaultKeys, 11, 22);
    const struct {
        const char* name;
        const char* linkTo;  // null: a plain file of old bytes
    } cases[] = {
        {"a link to another file of the folder", "other"},
        {"a link to nowhere", "nowhere"},
        {"a plain file", nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        tempdir dir;
        dir.Write("client.dat", old);
        dir.Write("other", "keep");
        if (c.linkTo != nullptr)
            std::filesystem::create_symlink(dir.File(c.linkTo), dir.File("client.dat.tmp"));
        else
            dir.Write("client.dat.tmp", "left over");
        settings s = LoadFresh();
        std::strcpy(s.nick, "NewNick");
        testing::internal::CaptureStderr();
        s.Save();
        EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
        EXPECT_TRUE(std::filesystem::is_regular_file(std::filesystem::symlink_status(dir.File("client.dat"))));
        EXPECT_EQ(dir.Read("client.dat"), FileBytes("NewNick", defaultKeys, 11, 22));
        EXPECT_EQ(dir.Read("other"), "keep");
        EXPECT_FALSE(std::filesystem::exists(std::filesystem::symlink_status(dir.File("nowhere"))));
        EXPECT_FALSE(std::filesystem::exists(std::filesystem::symlink_status(dir.File("client.dat.tmp"))));
    }
}

// What a player's own permission bits allow, met as a user without root's powers: a file the
// plain open for writing would refuse is left as it is, a read-only folder is written into in
// place, and a replaced file keeps its permission bits.
TEST(Settings, SaveDoesWhatThePermissionsAllow)
{
    plainuser user;
    if (!FindPlainUser(&user))
        GTEST_SKIP() << "running as root and there is no user \"nobody\" to meet the permissions as";
    const std::string old = FileBytes("OldNick", defaultKeys, 11, 22);
    const std::string saved = FileBytes("NewNick", defaultKeys, 99, 22);
    const std::string fail = "Couldn't save client.dat!\n";
    const struct {
        const char* name;
        int folderMode;
        int fileMode;  // 0: no client.dat
        std::string message;
        std::string bytes;  // client.dat afterwards; empty: none
    } cases[] = {
        {"read-only file", 0755, 0444, fail, old},
        {"read-only file in a read-only folder", 0555, 0444, fail, old},
        {"writable file in a read-only folder", 0555, 0644, "", saved},
        {"no file in a read-only folder", 0555, 0, fail, ""},
        {"owner-only file", 0755, 0600, "", saved},
        {"file for the group to read and write", 0755, 0660, "", saved},
        {"file for everyone to write", 0755, 0666, "", saved},
        {"no file", 0755, 0, "", saved},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        tempdir dir;
        if (c.fileMode != 0) {
            dir.Write("client.dat", old);
            ASSERT_EQ(chown(dir.File("client.dat").c_str(), user.uid, user.gid), 0);
            ASSERT_EQ(chmod(dir.File("client.dat").c_str(), static_cast<mode_t>(c.fileMode)), 0);
        }
        ASSERT_EQ(chown(dir.path.c_str(), user.uid, user.gid), 0);
        ASSERT_EQ(chmod(dir.path.c_str(), static_cast<mode_t>(c.folderMode)), 0);

        settings s = LoadFresh();
        std::strcpy(s.nick, "NewNick");
        s.soundVolume = 99;
        s.musicVolume = 22;
        std::string message;
        const int status = RunAs(user, [&s] {
            umask(022);
            s.Save();
        }, &message);
        // Writable again, so that the folder can be cleared away by a user without root.
        chmod(dir.path.c_str(), 0755);
        if (status == couldNotDrop)
            GTEST_SKIP() << "running as root and can't become the user \"nobody\" here";
        ASSERT_EQ(status, 0) << "the save as that user did not end well: " << message;

        EXPECT_EQ(message, c.message);
        EXPECT_EQ(dir.Read("client.dat"), c.bytes);
        if (!c.bytes.empty()) {
            EXPECT_EQ(Mode(dir.File("client.dat")), c.fileMode != 0 ? c.fileMode : 0644)
                << "in octal: " << std::oct << Mode(dir.File("client.dat"));
        }
        EXPECT_FALSE(std::filesystem::exists(dir.File("client.dat.tmp")));
    }
}

// Every save closes what it opened, on each of its ways: the nick is saved at every Join, and a
// descriptor left open each time would leave a long session none to open files and sockets with.
TEST(Settings, SavesLeaveNoDescriptorOpen)
{
    const int saves = 300;
    const std::string old = FileBytes("OldNick", defaultKeys, 11, 22);
    const std::string saved = FileBytes("NewNick", defaultKeys, 11, 22);
    const plainuser self = Self();
    plainuser user;
    const bool haveUser = FindPlainUser(&user);
    const struct {
        const char* name;
        bool tempTaken;  // a folder where the temporary file would go: written in place
        int fileMode;
        bool asPlainUser;
        std::string message;  // of each save
        std::string bytes;    // client.dat afterwards
        bool sameFile;        // still the file it was: "first", a second name of it, shows the same
    } cases[] = {
        {"replacing the file", false, 0644, false, "", saved, false},
        {"writing in place", true, 0644, false, "", saved, true},
        {"a read-only file refused", false, 0444, true, "Couldn't save client.dat!\n", old, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.asPlainUser && !haveUser)
            GTEST_SKIP() << "running as root and there is no user \"nobody\" to meet the permissions as";
        const plainuser& saver = c.asPlainUser ? user : self;
        tempdir dir;
        dir.Write("client.dat", old);
        if (c.tempTaken)
            std::filesystem::create_directory(dir.File("client.dat.tmp"));
        ASSERT_EQ(chown(dir.File("client.dat").c_str(), saver.uid, saver.gid), 0);
        ASSERT_EQ(chmod(dir.File("client.dat").c_str(), static_cast<mode_t>(c.fileMode)), 0);
        ASSERT_EQ(chown(dir.path.c_str(), saver.uid, saver.gid), 0);
        ASSERT_EQ(link(dir.File("client.dat").c_str(), dir.File("first").c_str()), 0);

        settings s = LoadFresh();
        std::strcpy(s.nick, "NewNick");
        std::string messages;
        const int status = RunAs(saver, [&s] {
            const int before = OpenDescriptors();
            for (int i = 0; i < saves; i++)
                s.Save();
            const int after = OpenDescriptors();
            if (before < 0 || after < 0)
                std::fprintf(stderr, "can't list the open descriptors\n");
            else
                std::fprintf(stderr, "%d more open\n", after - before);
        }, &messages);
        if (status == couldNotDrop)
            GTEST_SKIP() << "running as root and can't become the user \"nobody\" here";
        ASSERT_EQ(status, 0) << "the saves did not end well: " << messages;

        std::string expected;
        for (int i = 0; i < saves; i++)
            expected += c.message;
        EXPECT_EQ(messages, expected + "0 more open\n");
        EXPECT_EQ(dir.Read("client.dat"), c.bytes);
        EXPECT_EQ(dir.Read("first"), c.sameFile ? c.bytes : old);
        EXPECT_EQ(std::filesystem::is_directory(dir.File("client.dat.tmp")), c.tempTaken);
    }
}
