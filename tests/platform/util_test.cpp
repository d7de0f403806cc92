// Taking protocol lines apart: fields, whole-word compares, numbers, rests of lines, and the
// fixed-size integers of the settings and metrics files.
#include <gtest/gtest.h>

#include <climits>
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "platform/util.h"

namespace {

// A field or rest as a string, or "(null)" for a null result; the copy is released here.
std::string Take(char* copy)
{
    if (copy == nullptr)
        return "(null)";
    std::string s(copy);
    delete[] copy;
    return s;
}

struct intcase {
    const char* text;
    int start;
    int expected;
};

struct fieldcase {
    const char* text;
    char separator;
    int n;
    const char* expected;  // "(null)" for no field
};

struct equalscase {
    const char* text;
    int n;
    const char* word;
    int expected;
};

struct fieldintcase {
    const char* text;
    char separator;
    int n;
    int expected;
};

}

TEST(ParseInt, Table)
{
    const std::vector<intcase> cases = {
        {"PONG 42", 0, 42},
        {"-7", 0, -7},
        {"--7", 0, 7},
        {"x-y-z-5", 0, -5},      // three '-' wherever they stand before the digit
        {"a-b c-12", 0, 12},     // two
        {"12ab34", 0, 12},       // only the first run of digits
        {"", 0, -1},
        {"abc", 0, -1},
        {"-", 0, -1},
        {"PING 17", 7, -1},      // start equal to the length
        {"PING 17", 8, -1},      // start past the end
        {"PING 17", -1, -1},     // start before the text
        {"PING 17", 5, 17},
        {"PING 17", 6, 7},       // from the middle of the run
        {"-3 -4", 2, -4},        // the '-' before start is not counted
        {"0", 0, 0},
        {"-0", 0, 0},
        {"007", 0, 7},
        {"2147483647", 0, INT_MAX},
        {"-2147483647", 0, -INT_MAX},
        {"\xff" "\x80" "-9", 0, -9},  // bytes above 127 are not digits
    };
    for (const intcase& c : cases)
        EXPECT_EQ(util::ParseInt(c.text, c.start), c.expected) << '"' << c.text << "\" from " << c.start;
}

// Runs of digits too long for 32 bits wrap around, with no undefined behaviour on the way
// (the sanitizer build fails on a signed overflow).
TEST(ParseInt, LongRunsWrapAround)
{
    const std::vector<intcase> cases = {
        {"2147483648", 0, INT_MIN},
        {"-2147483648", 0, INT_MIN},
        {"4294967295", 0, -1},
        {"4294967296", 0, 0},
        {"4294967297", 0, 1},
        {"4294975846", 0, 8550},
        {"99999999999", 0, 1215752191},
        {"-99999999999", 0, -1215752191},
        {"PING 99999999999999999999", 0, 1661992959},
    };
    for (const intcase& c : cases)
        EXPECT_EQ(util::ParseInt(c.text, c.start), c.expected) << c.text;
}

TEST(GetField, Table)
{
    const std::vector<fieldcase> cases = {
        {"LIST a b", ' ', 0, "LIST"},
        {"LIST a b", ' ', 1, "a"},
        {"LIST a b", ' ', 2, "b"},
        {"LIST a b", ' ', 3, "(null)"},
        {"A  B", ' ', 0, "A"},
        {"A  B", ' ', 1, "(null)"},      // two separators enclose an empty field
        {"A  B", ' ', 2, "B"},
        {" A", ' ', 0, "(null)"},
        {" A", ' ', 1, "A"},
        {"A ", ' ', 1, "(null)"},
        {"", ' ', 0, "(null)"},
        {"word", ' ', 0, "word"},
        {"word", ' ', -3, "word"},       // n below 0 is field 0
        {"word", ' ', 1, "(null)"},
        {"a,b c,d", ',', 1, "b c"},      // only the given separator splits
        {"a,b c,d", ',', 2, "d"},
        {"x\x01y\x01", '\x01', 1, "y"},
        {"\x82\x83 \x84", ' ', 1, "\x84"},
        {"a b", '\0', 0, "a b"},
        {"a\0b", '\0', 1, "(null)"},
    };
    for (const fieldcase& c : cases)
        EXPECT_EQ(Take(util::GetField(c.text, c.separator, c.n)), c.expected)
            << '"' << c.text << "\" field " << c.n;
}

TEST(FieldEquals, Table)
{
    const std::vector<equalscase> cases = {
        {"CONNECTIONACCEPTED", 0, "CONNECTIONACCEPTED", 1},
        {"CONNECTIONACCEPTED", 0, "CONNECTION", 0},          // whole field only
        {"CONNECTIONACCEPTED", 0, "connectionaccepted", 0},  // case counts
        {"CONNECTION", 0, "CONNECTIONACCEPTED", 0},
        {"PING 17", 0, "PING", 1},
        {"PING 17", 1, "17", 1},
        {"PING 17", 2, "", 0},                                // missing field
        {"PING  17", 1, "", 0},                               // empty field
        {"", 0, "", 0},
        {"A,B", 0, "A", 0},                                   // always split at spaces
        {"A,B", 0, "A,B", 1},
        {"\x82 x", 0, "\x82", 1},
    };
    for (const equalscase& c : cases)
        EXPECT_EQ(util::FieldEquals(c.text, c.n, c.word), c.expected)
            << '"' << c.text << "\" field " << c.n << " vs \"" << c.word << '"';
}

TEST(FieldInt, Table)
{
    const std::vector<fieldintcase> cases = {
        {"PING 17", ' ', 1, 17},
        {"PING 17", ' ', 2, -1},
        {"SCORE x", ' ', 1, -1},
        {"SCORE 1 2", ' ', 2, 2},
        {"SCORE  5", ' ', 1, -1},       // empty field, not the next one
        {"SCORE -5", ' ', 1, -5},
        {"A-B -5", ' ', 1, -5},          // a '-' of another field does not count
        {"1,2,3", ',', 2, 3},
        {"PING 4294967297", ' ', 1, 1},
        {"SCORE ab12", ' ', 1, 12},       // digits after a run of other bytes
        {"SCORE x-y-z-3 4", ' ', 1, -3},  // three '-' in the field before its digits
        {"12 34", '\0', 0, 12},           // the text's end is no separator: one field
        {"12\0 34", '\0', 1, -1},         // nothing is read past the end
    };
    for (const fieldintcase& c : cases) {
        EXPECT_EQ(util::FieldInt(c.text, c.separator, c.n), c.expected)
            << '"' << c.text << "\" field " << c.n;
        // The walk over the fields up to this one reads it the same.
        std::vector<int> values(c.n + 1, 0);
        util::FieldInts(c.text, c.separator, c.n + 1, values.data());
        EXPECT_EQ(values[c.n], c.expected) << '"' << c.text << "\" fields up to " << c.n;
    }
}

TEST(GetRest, Table)
{
    const std::vector<fieldcase> cases = {
        {"CONNECTIONDENIED Server is full", ' ', 1, "Server is full"},
        {"CONNECTIONDENIED", ' ', 1, "(null)"},
        {"CHAT ", ' ', 1, "(null)"},
        {"CHAT  x", ' ', 1, " x"},       // further separators are kept
        {"a b c d", ' ', 2, "c d"},
        {"a b c d", ' ', 4, "(null)"},
        {"a b", ' ', 0, "a b"},
        {"a b", ' ', -1, "a b"},
        {"", ' ', 0, "(null)"},
        {"", ' ', 1, "(null)"},
        {"k=v=w", '=', 1, "v=w"},
    };
    for (const fieldcase& c : cases)
        EXPECT_EQ(Take(util::GetRest(c.text, c.separator, c.n)), c.expected)
            << '"' << c.text << "\" after " << c.n;
}

// Null texts give the "missing" results instead of crashing.
TEST(TextFields, NullTextsAreMissing)
{
    EXPECT_EQ(util::ParseInt(nullptr, 0), -1);
    EXPECT_EQ(util::GetField(nullptr, ' ', 0), nullptr);
    EXPECT_EQ(util::FieldEquals(nullptr, 0, "x"), 0);
    EXPECT_EQ(util::FieldEquals("x", 0, nullptr), 0);
    EXPECT_EQ(util::FieldInt(nullptr, ' ', 0), -1);
    int values[2] = {0, 0};
    util::FieldInts(nullptr, ' ', 2, values);
    EXPECT_EQ(values[0], -1);
    EXPECT_EQ(values[1], -1);
    EXPECT_EQ(util::GetRest(nullptr, ' ', 0), nullptr);
}

// Random byte strings through every function: in the sanitizer build any read past a text's
// end, leak or overflow fails the test. The results are checked against their own rules.
TEST(TextFields, RandomBytesStayInsideTheText)
{
    std::mt19937 random(20261216);
    const char alphabet[] = {' ', ' ', '-', '-', '0', '5', '9', 'a', 'Z', ',', '\x01', '\x7f', '\x82', '\xff'};
    for (int round = 0; round < 4000; ++round) {
        const size_t length = random() % 40;
        std::vector<char> bytes(length + 1, '\0');
        for (size_t i = 0; i < length; ++i)
            bytes[i] = (random() % 4 == 0) ? static_cast<char>(random() % 255 + 1)
                                           : alphabet[random() % sizeof alphabet];
        // An exact-size heap copy, so that a read past the NUL is caught.
        char* text = new char[length + 1];
        std::copy(bytes.begin(), bytes.end(), text);
        const int n = static_cast<int>(random() % 8) - 1;
        const char separator = alphabet[random() % 2 == 0 ? 0 : random() % sizeof alphabet];

        util::ParseInt(text, static_cast<int>(random() % (length + 2)) - 1);
        char* field = util::GetField(text, separator, n);
        if (field != nullptr) {
            EXPECT_GT(std::strlen(field), 0u);
            EXPECT_EQ(std::strchr(field, separator), nullptr);
            EXPECT_NE(std::strstr(text, field), nullptr);
        }
        delete[] field;
        char* rest = util::GetRest(text, separator, n);
        if (rest != nullptr) {
            const size_t restLength = std::strlen(rest);
            ASSERT_LE(restLength, std::strlen(text));
            EXPECT_STREQ(text + std::strlen(text) - restLength, rest);  // a tail of the text
        }
        delete[] rest;
        const int equals = util::FieldEquals(text, n, "-5");
        EXPECT_TRUE(equals == 0 || equals == 1);
        int values[8];
        util::FieldInts(text, separator, 8, values);
        for (int i = 0; i < 8; ++i)
            EXPECT_EQ(values[i], util::FieldInt(text, separator, i))
                << "field " << i << " of \"" << text << "\" split at " << int(separator);
        delete[] text;
    }
}

namespace {

// A temporary binary file holding the given bytes, rewound for reading.
FILE* FileWith(const std::string& bytes)
{
    FILE* f = std::tmpfile();
    std::fwrite(bytes.data(), 1, bytes.size(), f);
    std::rewind(f);
    return f;
}

std::string Contents(FILE* f)
{
    std::rewind(f);
    std::string s;
    int c;
    while ((c = std::fgetc(f)) != EOF)
        s += static_cast<char>(c);
    return s;
}

}

TEST(FileIntegers, Write16IsMostSignificantFirst)
{
    const std::vector<std::pair<uint16_t, std::string>> cases = {
        {276, std::string("\x01\x14", 2)},
        {0, std::string("\x00\x00", 2)},
        {13, std::string("\x00\x0d", 2)},
        {0xabcd, std::string("\xab\xcd", 2)},
        {0xffff, std::string("\xff\xff", 2)},
    };
    for (const auto& c : cases) {
        FILE* f = std::tmpfile();
        EXPECT_EQ(util::Write16(f, c.first), 1);
        EXPECT_EQ(Contents(f), c.second) << c.first;
        std::fclose(f);
    }
}

TEST(FileIntegers, Read16IsMostSignificantFirst)
{
    const std::vector<std::pair<std::string, int>> cases = {
        {std::string("\x01\x14", 2), 276},
        {std::string("\x00\x00", 2), 0},
        {std::string("\xff\xfe", 2), 0xfffe},
        {std::string("\x14\x01\x99", 3), 0x1401},
        {std::string("\x14", 1), -1},  // short: nothing read
        {std::string(), -1},
    };
    for (const auto& c : cases) {
        FILE* f = FileWith(c.first);
        uint16_t value = 4242;
        EXPECT_EQ(util::Read16(f, &value), c.second >= 0 ? 1 : 0);
        EXPECT_EQ(value, c.second >= 0 ? c.second : 4242) << "bytes of length " << c.first.size();
        std::fclose(f);
    }
}

TEST(FileIntegers, ReadLE32IsLeastSignificantFirst)
{
    const std::vector<std::pair<std::string, int32_t>> cases = {
        {std::string("\x10\x00\x00\x00", 4), 16},
        {std::string("\x01\x02\x03\x04", 4), 0x04030201},
        {std::string("\xff\xff\xff\xff", 4), -1},
        {std::string("\x00\x00\x00\x80", 4), INT32_MIN},
        {std::string("\x2a\x00\x00\x00\x07", 5), 42},
    };
    for (const auto& c : cases) {
        FILE* f = FileWith(c.first);
        int32_t value = 0;
        EXPECT_EQ(util::ReadLE32(f, &value), 1);
        EXPECT_EQ(value, c.second);
        std::fclose(f);
    }
    for (size_t shortLength = 0; shortLength < 4; ++shortLength) {
        FILE* f = FileWith(std::string("\x05\x06\x07", shortLength));
        int32_t value = 99;
        EXPECT_EQ(util::ReadLE32(f, &value), 0) << shortLength << " bytes";
        EXPECT_EQ(value, 99);
        std::fclose(f);
    }
}

TEST(FileIntegers, ConsecutiveValuesFollowEachOther)
{
    FILE* f = std::tmpfile();
    for (uint16_t v : {276, 275, 303, 13})
        ASSERT_EQ(util::Write16(f, v), 1);
    EXPECT_EQ(Contents(f), std::string("\x01\x14\x01\x13\x01\x2f\x00\x0d", 8));
    std::rewind(f);
    for (uint16_t expected : {276, 275, 303, 13}) {
        uint16_t value = 0;
        ASSERT_EQ(util::Read16(f, &value), 1);
        EXPECT_EQ(value, expected);
    }
    uint16_t value = 7;
    EXPECT_EQ(util::Read16(f, &value), 0);
    EXPECT_EQ(value, 7);
    std::fclose(f);
}

TEST(FileIntegers, WriteToAReadOnlyStreamFails)
{
    FILE* f = std::fopen("/proc/self/cmdline", "rb");
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(util::Write16(f, 276), 0);
    std::fclose(f);
}
