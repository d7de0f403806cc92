// The game server's settings file: one table of file contents, each giving either the record
// it reads to or the exact line on standard output and the exit code. The kill code is a
// secret of that file and is never printed, not even by a failing test.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <functional>
#include <string>
#include <fcntl.h>
#include <unistd.h>
#include <vector>

#include "model/serverconfig.h"
#include "support/tempdir.h"

namespace {

// The info line as text: a fixed field of 60 characters that may hold no NUL.
std::string InfoLine(const serverconfig& c)
{
    // strnlen is bounded by the field size because a 60-character info line leaves no terminator.
    return std::string(c.infoLine, strnlen(c.infoLine, sizeof c.infoLine));
}

// Every member against the expected record; the kill code is compared without showing it.
void ExpectSame(const serverconfig& got, const serverconfig& want, const std::string& row)
{
    // All 60 bytes are compared, so bytes after the terminator must match as well.
    EXPECT_EQ(std::string(got.infoLine, 60), std::string(want.infoLine, 60)) << row;
    EXPECT_EQ(got.gameTime, want.gameTime) << row;
    EXPECT_EQ(got.port, want.port) << row;
    EXPECT_EQ(got.contactMetaserver, want.contactMetaserver) << row;
    EXPECT_EQ(got.timeout, want.timeout) << row;
    EXPECT_EQ(got.newBlockTime, want.newBlockTime) << row;
    EXPECT_EQ(got.noShootTime, want.noShootTime) << row;
    EXPECT_EQ(got.noShootBoost, want.noShootBoost) << row;
    EXPECT_EQ(got.pingTimeRate, want.pingTimeRate) << row;
    EXPECT_EQ(got.timeUpdateRate, want.timeUpdateRate) << row;
    // EXPECT_TRUE is used so that a failure never prints either kill code value.
    EXPECT_TRUE(got.killCode == want.killCode) << row << ": the kill code differs";
    EXPECT_EQ(got.lightning, want.lightning) << row;
}

// The message as a whole-output pattern for a death test (POSIX extended syntax).
std::string Exactly(const std::string& text)
{
    // The death test matches this regular expression against the child's standard error. Each
    // extended-syntax metacharacter is escaped and the pattern is anchored at both ends, so any
    // extra output fails the match. For example, "s.cfg:1" becomes "s\.cfg:1".
    std::string pattern = "^";
    for (char c : text) {
        if (std::strchr(".[]{}()*+?^$|\\", c) != nullptr)
            pattern += '\\';
        pattern += c;
    }
    return pattern + "$";
}

// A reading row has status 0 and a change. A failing row has a null change, a message and an exit
// status.
struct row {
    const char* name;
    std::string content;
    std::function<void(serverconfig&)> change;  // from the defaults, when the file is read whole
    std::string message;                        // else the line on standard output
    int status;                                 // and the exit code
};

// googletest finds this printer for the parameter type, so a failing case shows only its row name
// and never its file content.
void PrintTo(const row& r, std::ostream* os)
{
    *os << r.name;
}

row Reads(const char* name, const std::string& content, std::function<void(serverconfig&)> change)
{
    return row{name, content, change, "", 0};
}

// Every failure in the table expects status 3. A missing file is tested separately because it
// exits with 4.
row Fails(const char* name, const std::string& content, const std::string& message, int status = 3)
{
    return row{name, content, nullptr, message, status};
}

// Combined with "infoline = " (11 characters), this makes a 198-character line, the longest
// accepted. One more x makes 199, which is refused.
const std::string x187(187, 'x');

class ServerSettingsFile : public ::testing::TestWithParam<row> {};

}

TEST_P(ServerSettingsFile, ReadsToTheRecordOrEndsWithItsMessage)
{
    const row& r = GetParam();
    tempdir dir;
    dir.Write("s.cfg", r.content);
    serverconfig config;
    // Both records start from SetDefaults because Load only overwrites the keys the file sets.
    config.SetDefaults();
    if (r.status == 0) {
        serverconfig want;
        want.SetDefaults();
        r.change(want);
        // Standard output is captured to check that a good file prints nothing.
        testing::internal::CaptureStdout();
        config.Load("s.cfg");
        const std::string written = testing::internal::GetCapturedStdout();
        // Only its size: were the kill code in it, the failure would show it otherwise.
        EXPECT_TRUE(written.empty()) << r.name << " wrote " << written.size() << " bytes";
        ExpectSame(config, want, r.name);
    } else {
        // In the child, stdout is flushed first so buffered text does not end up in the redirected
        // stream. dup2 then points stdout at stderr, the stream EXPECT_EXIT matches, so the
        // message must be exactly the expected line.
        EXPECT_EXIT(
            {
                std::fflush(stdout);
                dup2(2, 1);
                config.Load("s.cfg");
            },
            ::testing::ExitedWithCode(r.status), Exactly(r.message));
    }
}

// The table's expectations include the following. 4294975846 is 2^32 + 8550 and reads as port
// 8550. Keys ignore case and spaces, but a tab or a leading space before '#' is an error. A key
// with no '=' is an error in the middle of the file, but on the last line it reports a range error
// for that key. Each test is named after its row.
INSTANTIATE_TEST_SUITE_P(
    Lines, ServerSettingsFile,
    ::testing::Values(
        Reads("EmptyFile", "", [](serverconfig&) {}),
        Reads("CommentsAndBlankLinesSkipped", "# settings\n\nPORT=9000\n", [](serverconfig& c) { c.port = 9000; }),
        Reads("CarriageReturnLineSkipped", "\r\nport = 5\n", [](serverconfig& c) { c.port = 5; }),
        Reads("LastLineWithoutNewline", "port = 7000", [](serverconfig& c) { c.port = 7000; }),
        Reads("LastOfARepeatedKeyWins", "port = 1\nport = 2\n", [](serverconfig& c) { c.port = 2; }),
        Reads("KeysIgnoreCase", "PoRt = 12\nGAMETIME = 3\n", [](serverconfig& c) { c.port = 12; c.gameTime = 3; }),
        Reads("SpacesAnywhereInTheKey", "  port = 1\n p o r t=2\n", [](serverconfig& c) { c.port = 2; }),
        Reads("CrLfNumber", "port = 7\r\n", [](serverconfig& c) { c.port = 7; }),
        Reads("GameTimeBoundaries", "gametime = 1\ngametime = 60\n", [](serverconfig& c) { c.gameTime = 60; }),
        Reads("GameTimeLow", "gametime = 1\n", [](serverconfig& c) { c.gameTime = 1; }),
        Reads("PortBoundaries", "port = 65535\n", [](serverconfig& c) { c.port = 65535; }),
        Reads("PortZero", "port = 0\n", [](serverconfig& c) { c.port = 0; }),
        Reads("PortWrappedIntoRange", "port = 4294975846\n", [](serverconfig& c) { c.port = 8550; }),
        Reads("Flags", "contactmetaserver = 1\nlightning = 1\n",
              [](serverconfig& c) { c.contactMetaserver = 1; c.lightning = 1; }),
        Reads("FlagsZero", "contactmetaserver = 1\ncontactmetaserver = 0\nlightning = 0\n", [](serverconfig&) {}),
        Reads("NewBlockTimeBoundaries", "newblocktime = 0\n", [](serverconfig& c) { c.newBlockTime = 0; }),
        Reads("NewBlockTimeHigh", "newblocktime = 6000\n", [](serverconfig& c) { c.newBlockTime = 6000; }),
        Reads("TimeoutBoundaries", "timeout = 500\n", [](serverconfig& c) { c.timeout = 500; }),
        Reads("TimeoutHigh", "timeout = 30000\n", [](serverconfig& c) { c.timeout = 30000; }),
        Reads("NoShootTimeBoundaries", "noshoottime = 500\nnoshoottime = 60000\n", [](serverconfig& c) { c.noShootTime = 60000; }),
        Reads("RatesAtOne", "noshootboost = 1\npingtimerate = 1\ntimeupdaterate = 1\n",
              [](serverconfig& c) { c.noShootBoost = 1; c.pingTimeRate = 1; c.timeUpdateRate = 1; }),
        Reads("RatesHaveNoTop", "noshootboost = 2147483647\n", [](serverconfig& c) { c.noShootBoost = 2147483647; }),
        Reads("KillCodeUnchecked", "killcode = -7\n", [](serverconfig& c) { c.killCode = -7; }),
        Reads("KillCodeWithoutDigits", "killcode = abc\n", [](serverconfig& c) { c.killCode = -1; }),
        Reads("InfoLineKeepsTrailingSpaces", "infoline =   Friday night games  \n",
              [](serverconfig& c) { std::strncpy(c.infoLine, "Friday night games  ", 60); }),
        Reads("InfoLineKeepsCarriageReturn", "InfoLine=hi\r\n", [](serverconfig& c) { std::strncpy(c.infoLine, "hi\r", 60); }),
        Reads("InfoLineEmpty", "infoline =\n", [](serverconfig& c) { std::memset(c.infoLine, 0, 60); }),
        Reads("InfoLineOf60FillsTheField", "infoline = " + std::string(60, 'a') + "\n",
              [](serverconfig& c) { std::memset(c.infoLine, 'a', 60); }),
        Reads("InfoLineCutAt60", "infoline = " + std::string(59, 'b') + "cdef\n",
              [](serverconfig& c) { std::memset(c.infoLine, 'b', 59); c.infoLine[59] = 'c'; }),
        Reads("ShorterInfoLineClearsTheRest", "infoline = " + std::string(60, 'a') + "\ninfoline = z\n",
              [](serverconfig& c) { std::memset(c.infoLine, 0, 60); c.infoLine[0] = 'z'; }),
        Reads("LineOf198", "infoline = " + x187 + "\n", [](serverconfig& c) { std::memset(c.infoLine, 'x', 60); }),
        Reads("LastLineOf198WithoutNewline", "infoline = " + x187, [](serverconfig& c) { std::memset(c.infoLine, 'x', 60); }),
        Reads("CommentOf198Skipped", "#" + std::string(197, 'c') + "\nport = 3\n", [](serverconfig& c) { c.port = 3; }),
        Fails("LineOf199", "infoline = " + x187 + "x\n", "Line 1 too long!\n"),
        Fails("LastLineOf199WithoutNewline", "port = 1\ninfoline = " + x187 + "x", "Line 2 too long!\n"),
        Fails("LongCommentStillTooLong", "#" + std::string(250, 'c') + "\n", "Line 1 too long!\n"),
        Fails("PortAboveRangeOnLine3", "# c\n\nport = 65536\n", "s.cfg:3: port must be between 0 and 65535\n"),
        Fails("PortWithoutDigits", "port = abc\n", "s.cfg:1: port must be between 0 and 65535\n"),
        Fails("PortValueOnlySpaces", "port =   \n", "s.cfg:1: port must be between 0 and 65535\n"),
        Fails("GameTimeZero", "gametime = 0\n", "s.cfg:1: gametime must be between 1 and 60\n"),
        Fails("GameTime61", "port = 1\ngametime = 61\n", "s.cfg:2: gametime must be between 1 and 60\n"),
        Fails("ContactMetaserver2", "contactmetaserver = 2\n", "s.cfg:1: contactmetaserver must be either 0 or 1\n"),
        Fails("NewBlockTime6001", "newblocktime = 6001\n", "s.cfg:1: newblocktime must be between 0 and 6000\n"),
        Fails("NewBlockTimeNegative", "newblocktime = -1\n", "s.cfg:1: newblocktime must be between 0 and 6000\n"),
        Fails("Timeout499", "timeout = 499\n", "s.cfg:1: timeout must be between 500 and 30000\n"),
        Fails("Timeout30001", "timeout = 30001\n", "s.cfg:1: timeout must be between 500 and 30000\n"),
        Fails("NoShootTime499", "noshoottime = 499\n", "s.cfg:1: noshoottime must be between 500 and 60000\n"),
        Fails("NoShootTime60001", "noshoottime = 60001\n", "s.cfg:1: noshoottime must be between 500 and 60000\n"),
        Fails("NoShootBoostZero", "noshootboost = 0\n", "s.cfg:1: noshootboost must be 1 or above\n"),
        Fails("PingTimeRateZero", "pingtimerate = 0\n", "s.cfg:1: pingtimerate must be 1 or above\n"),
        Fails("PingTimeRateNegative", "pingtimerate = -5\n", "s.cfg:1: pingtimerate must be 1 or above\n"),
        Fails("TimeUpdateRateZero", "timeupdaterate = 0\n", "s.cfg:1: timeupdaterate must be 1 or above\n"),
        Fails("Lightning2", "lightning = 2\n", "s.cfg:1: lightning must be either 0 or 1\n"),
        Fails("Lightning256", "lightning = 256\n", "s.cfg:1: lightning must be either 0 or 1\n"),
        Fails("TabBeforeTheKey", "\tport = 1\n", "Error in s.cfg line 1.\n"),
        Fails("UnknownKey", "# c\nspeed = 3\n", "Error in s.cfg line 2.\n"),
        Fails("EmptyKey", "= 5\n", "Error in s.cfg line 1.\n"),
        Fails("HashNotInColumnOne", " # note\n", "Error in s.cfg line 1.\n"),
        Fails("KeyWithoutEqualsInTheMiddle", "gametime\nport = 1\n", "Error in s.cfg line 1.\n"),
        Fails("KeyWithoutEqualsAsTheLastLine", "port = 1\ngametime", "s.cfg:2: gametime must be between 1 and 60\n")),
    [](const ::testing::TestParamInfo<row>& p) { return std::string(p.param.name); });

TEST(ServerSettings, Defaults)
{
    serverconfig c;
    // The whole record is filled with 0x55 first, so any member SetDefaults does not write shows
    // up as wrong.
    std::memset(&c, 0x55, sizeof c);
    c.SetDefaults();
    EXPECT_EQ(InfoLine(c), "BadConfig");
    // The 51 bytes after "BadConfig" must all be zero, not just the terminator.
    EXPECT_EQ(std::string(c.infoLine, 60), "BadConfig" + std::string(51, '\0'));
    EXPECT_EQ(c.gameTime, -1);
    EXPECT_EQ(c.port, 8550);
    EXPECT_EQ(c.contactMetaserver, 0);
    EXPECT_EQ(c.timeout, 5000);
    EXPECT_EQ(c.newBlockTime, 350);
    EXPECT_EQ(c.noShootTime, 3000);
    EXPECT_EQ(c.noShootBoost, 6000);
    EXPECT_EQ(c.pingTimeRate, 500);
    EXPECT_EQ(c.timeUpdateRate, 300);
    EXPECT_TRUE(c.killCode == 0) << "the kill code is not its default";
    EXPECT_EQ(c.lightning, 0);
}

// A missing file ends with exit code 4, while a bad line ends with 3.
TEST(ServerSettings, MissingFileEndsWithCode4)
{
    tempdir dir;
    serverconfig c;
    c.SetDefaults();
    EXPECT_EXIT(
        {
            std::fflush(stdout);
            dup2(2, 1);
            c.Load("nosuch.cfg");
        },
        ::testing::ExitedWithCode(4), Exactly("File nosuch.cfg not found!\n"));
}

// Each kind of message goes to standard output and nothing to standard error: the child sends
// one of the two streams to /dev/null and the death test sees the other.
TEST(ServerSettings, MessagesGoToStandardOutputOnly)
{
    // Each file holds one failing line: too long, out of range, or an unknown key.
    tempdir dir;
    dir.Write("long.cfg", "infoline = " + x187 + "x\n");
    dir.Write("range.cfg", "timeout = 1\n");
    dir.Write("unknown.cfg", "speed = 3\n");
    const struct {
        const char* file;
        const char* message;
        int status;
    } cases[] = {
        {"nosuch.cfg", "File nosuch.cfg not found!\n", 4},
        {"long.cfg", "Line 1 too long!\n", 3},
        {"range.cfg", "range.cfg:1: timeout must be between 500 and 30000\n", 3},
        {"unknown.cfg", "Error in unknown.cfg line 1.\n", 3},
    };
    serverconfig c;
    c.SetDefaults();
    for (const auto& k : cases) {
        SCOPED_TRACE(k.file);
        // Here stdout is joined to the observed stderr and stderr goes to /dev/null, so the match
        // sees only what Load printed to standard output.
        EXPECT_EXIT(
            {
                std::fflush(stdout);
                const int nowhere = open("/dev/null", O_WRONLY);
                dup2(2, 1);
                dup2(nowhere, 2);
                c.Load(k.file);
            },
            ::testing::ExitedWithCode(k.status), Exactly(k.message));
        // Here stdout goes to /dev/null and stderr stays observed, so an empty match shows nothing
        // went to standard error.
        EXPECT_EXIT(
            {
                std::fflush(stdout);
                dup2(open("/dev/null", O_WRONLY), 1);
                c.Load(k.file);
            },
            ::testing::ExitedWithCode(k.status), "^$");
    }
}

// Load reads over what the record holds: keys the file lacks keep their earlier values.
TEST(ServerSettings, LoadKeepsWhatTheFileDoesNotSet)
{
    tempdir dir;
    dir.Write("a.cfg", "port = 1\n");
    serverconfig c;
    c.SetDefaults();
    // 777 is not a default value, so the check shows that Load leaves a key the file lacks
    // untouched.
    c.timeout = 777;
    c.Load("a.cfg");
    EXPECT_EQ(c.port, 1);
    EXPECT_EQ(c.timeout, 777);
}

// The file name shows as given, in every kind of message.
TEST(ServerSettings, MessagesNameTheFileAsGiven)
{
    tempdir dir;
    dir.Write("conf/server.cfg", "#\n#\n#\ngametime = 90\n");
    serverconfig c;
    c.SetDefaults();
    EXPECT_EXIT(
        {
            std::fflush(stdout);
            dup2(2, 1);
            c.Load("conf/server.cfg");
        },
        ::testing::ExitedWithCode(3), Exactly("conf/server.cfg:4: gametime must be between 1 and 60\n"));
}
