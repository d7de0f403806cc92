/*
 * Splits text lines into fields, reads signed numbers from them, copies text, and reads or writes
 * fixed-size integers in files. FieldStart and FieldEnd find the bounds of one field, and
 * ParseSpan reads a number between two pointers. The public field functions combine those two
 * steps. Every string they hand back comes from CopyPart, so the caller owns it.
 */
#include "platform/util.h"

#include <cstring>

namespace util {

namespace {

bool IsDigit(char c)
{
    const unsigned char u = static_cast<unsigned char>(c);
    return u >= '0' && u <= '9';
}

// Start of field n, or null when the text ends before n separators were passed.
const char* FieldStart(const char* text, char separator, int n)
{
    const char* p = text;
    for (int passed = 0; passed < n; ++passed) {
        p = std::strchr(p, separator);
        // With a '\0' separator, strchr would return the terminator and the next step would read
        // past the text, so any n >= 1 gives null instead. For n == 0 the loop never runs and the
        // text itself is the start.
        if (p == nullptr || separator == '\0')
            return nullptr;
        ++p;
    }
    return p;
}

// End of the field that starts at begin: its separator, or the text's end.
const char* FieldEnd(const char* begin, char separator)
{
    const char* p = begin;
    while (*p != '\0' && *p != separator)
        ++p;
    return p;
}

// ParseInt's rule over the characters from begin up to end.
int ParseSpan(const char* begin, const char* end)
{
    const char* p = begin;
    unsigned minuses = 0;
    // Every non-digit before the first digit is skipped, and only the '-' among them are counted.
    // For example, "a-b-7" passes two minuses and gives 7, while "-12" gives -12.
    while (p != end && !IsDigit(*p)) {
        if (*p == '-')
            ++minuses;
        ++p;
    }
    if (p == end)
        return -1;
    // Unsigned, so that a run too long for 32 bits wraps around instead of overflowing.
    uint32_t value = 0;
    for (; p != end && IsDigit(*p); ++p)
        value = value * 10u + static_cast<uint32_t>(*p - '0');
    // Negation happens in unsigned arithmetic: 12 becomes 0u - 12 = 4294967284, and the cast back
    // gives -12.
    if (minuses % 2 == 1)
        value = 0u - value;
    return static_cast<int32_t>(value);
}

// FieldInt's rule for the field from begin up to end: -1 for an empty one.
int SpanInt(const char* begin, const char* end)
{
    // A span of only non-digits also gives -1 through ParseSpan, so a field that reads "-1" cannot
    // be told apart from a missing number.
    return begin == end ? -1 : ParseSpan(begin, end);
}

char* CopyPart(const char* begin, size_t length)
{
    char* copy = new char[length + 1];
    std::memcpy(copy, begin, length);
    copy[length] = '\0';
    return copy;
}

}

int ParseInt(const char* text, int start)
{
    if (text == nullptr || start < 0)
        return -1;
    const size_t length = std::strlen(text);
    // A start equal to the length, which leaves nothing to read, also gives -1.
    if (static_cast<size_t>(start) >= length)
        return -1;
    return ParseSpan(text + start, text + length);
}

char* GetField(const char* text, char separator, int n)
{
    if (text == nullptr)
        return nullptr;
    const char* begin = FieldStart(text, separator, n);
    if (begin == nullptr)
        return nullptr;
    const size_t length = static_cast<size_t>(FieldEnd(begin, separator) - begin);
    // Two adjacent separators make an empty field, which is reported like a missing one.
    if (length == 0)
        return nullptr;
    return CopyPart(begin, length);
}

int FieldEquals(const char* text, int n, const char* word)
{
    if (word == nullptr)
        return 0;
    char* field = GetField(text, ' ', n);
    if (field == nullptr)
        return 0;
    const int equal = std::strcmp(field, word) == 0 ? 1 : 0;
    delete[] field;
    return equal;
}

int FieldInt(const char* text, char separator, int n)
{
    if (text == nullptr)
        return -1;
    const char* begin = FieldStart(text, separator, n);
    if (begin == nullptr)
        return -1;
    return SpanInt(begin, FieldEnd(begin, separator));
}

void FieldInts(const char* text, char separator, int count, int* values)
{
    const char* begin = text;
    for (int n = 0; n < count; ++n) {
        if (begin == nullptr) {
            values[n] = -1;
            continue;
        }
        const char* end = FieldEnd(begin, separator);
        values[n] = SpanInt(begin, end);
        // After the last field, begin becomes null and every later value is -1. For example, "3,4"
        // with count 3 gives 3, 4, -1. A trailing separator, as in "3,", gives an empty field and
        // so -1.
        begin = *end != '\0' ? end + 1 : nullptr;
    }
}

char* GetRest(const char* text, char separator, int n)
{
    if (text == nullptr)
        return nullptr;
    const char* begin = FieldStart(text, separator, n);
    if (begin == nullptr || *begin == '\0')
        return nullptr;
    return Copy(begin);
}

char* Copy(const char* text)
{
    return CopyPart(text, std::strlen(text));
}

int ReadLE32(FILE* file, int32_t* value)
{
    unsigned char b[4];
    if (std::fread(b, 4, 1, file) != 1)
        return 0;
    // Bytes are assembled least significant first.
    const uint32_t v = static_cast<uint32_t>(b[0]) | static_cast<uint32_t>(b[1]) << 8 |
                       static_cast<uint32_t>(b[2]) << 16 | static_cast<uint32_t>(b[3]) << 24;
    *value = static_cast<int32_t>(v);
    return 1;
}

int Write16(FILE* file, uint16_t value)
{
    // Most significant byte first, the opposite order from ReadLE32.
    const unsigned char b[2] = {static_cast<unsigned char>(value >> 8), static_cast<unsigned char>(value & 0xff)};
    return std::fwrite(b, 2, 1, file) == 1 ? 1 : 0;
}

int Read16(FILE* file, uint16_t* value)
{
    unsigned char b[2];
    if (std::fread(b, 2, 1, file) != 1)
        return 0;
    *value = static_cast<uint16_t>(b[0] << 8 | b[1]);
    return 1;
}

}
