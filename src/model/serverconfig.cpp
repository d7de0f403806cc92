/*
 * Reads a server settings file line by line over a record already filled by SetDefaults. Each line
 * is split into a key and a value. The key is matched against the known names without regard to
 * case, and the value is parsed as a number and range-checked before it is stored. A line it
 * cannot accept prints the file name and line number and ends the program with exit code 3.
 */
#include "model/serverconfig.h"

#include <cctype>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "platform/util.h"

namespace {

// A line holds at most 198 characters before its newline.
const int lineBuffer = 200;

// Compares after tolower, byte by byte, so «GameTime» matches «gametime». It stops at the first
// difference or at the shared terminator.
bool SameKey(const char* key, const char* name)
{
    for (;; ++key, ++name) {
        const int a = std::tolower(static_cast<unsigned char>(*key));
        const int b = std::tolower(static_cast<unsigned char>(*name));
        if (a != b)
            return false;
        if (a == '\0')
            return true;
    }
}

// The number if it lies within low..high (both included); otherwise the line that says so and
// the end of the program.
int32_t InRange(int32_t n, int32_t low, int32_t high, const char* fileName, int line, const char* message)
{
    if (n < low || n > high) {
        std::printf("%s:%d%s", fileName, line, message);
        std::exit(3);
    }
    return n;
}

}

void serverconfig::SetDefaults()
{
    // strncpy also pads the rest of the 60-byte field with zeros.
    std::strncpy(infoLine, "BadConfig", sizeof infoLine);
    gameTime = -1;
    port = 8550;
    contactMetaserver = 0;
    timeout = 5000;
    newBlockTime = 350;
    noShootTime = 3000;
    noShootBoost = 6000;
    pingTimeRate = 500;
    timeUpdateRate = 300;
    killCode = 0;
    lightning = 0;
}

void serverconfig::Load(const char* fileName)
{
    FILE* file = std::fopen(fileName, "r");
    if (file == nullptr) {
        std::printf("File %s not found!\n", fileName);
        std::exit(4);
    }
    char line[lineBuffer];
    char key[lineBuffer];
    char value[lineBuffer];
    int number = 0;
    while (std::fgets(line, sizeof line, file) != nullptr) {
        ++number;
        const size_t length = std::strlen(line);
        // fgets stops after 199 bytes. A full buffer whose last byte is not a newline means the
        // line went on, as with a 250-character line.
        if (length == sizeof line - 1 && line[length - 1] != '\n') {
            std::printf("Line %d too long!\n", number);
            std::exit(3);
        }
        // Comment lines and empty lines, with either line ending, are skipped before a key is
        // built.
        if (line[0] == '#' || line[0] == '\n' || line[0] == '\r')
            continue;

        // The key: everything before the first '=', spaces dropped; the whole line without one.
        const char* equals = std::strchr(line, '=');
        const char* keyEnd = equals != nullptr ? equals : line + length;
        // Spaces anywhere before the '=' are dropped, so «game time = 5» gives «gametime». A line
        // without '=' keeps its newline in the key, so it matches no name and ends the program as
        // unknown.
        size_t k = 0;
        for (const char* p = line; p < keyEnd; ++p)
            if (*p != ' ')
                key[k++] = *p;
        key[k] = '\0';
        // The value: after the '=', leading spaces skipped and the newline removed.
        value[0] = '\0';
        if (equals != nullptr) {
            const char* v = equals + 1;
            while (*v == ' ')
                ++v;
            // The tail copied is shorter than line, so it fits the buffer of the same size.
            std::strcpy(value, v);
            const size_t valueLength = std::strlen(value);
            // Only the '\n' is removed; a '\r' before it stays in the value.
            if (valueLength > 0 && value[valueLength - 1] == '\n')
                value[valueLength - 1] = '\0';
        }

        // Parsed for every key, infoline included, but used only by the numeric ones. killcode
        // takes it without any range check.
        const int32_t n = util::ParseInt(value, 0);
        if (SameKey(key, "infoline")) {
            // At most 60 characters, the rest of the field cleared; no NUL when it is full.
            std::memset(infoLine, 0, sizeof infoLine);
            // strnlen caps the copy at 60 bytes, so a 70-character value keeps its first 60.
            std::memcpy(infoLine, value, strnlen(value, sizeof infoLine));
        } else if (SameKey(key, "gametime"))
            gameTime = InRange(n, 1, 60, fileName, number, ": gametime must be between 1 and 60\n");
        else if (SameKey(key, "port"))
            port = InRange(n, 0, 65535, fileName, number, ": port must be between 0 and 65535\n");
        else if (SameKey(key, "contactmetaserver"))
            contactMetaserver =
                static_cast<uint8_t>(InRange(n, 0, 1, fileName, number, ": contactmetaserver must be either 0 or 1\n"));
        else if (SameKey(key, "newblocktime"))
            newBlockTime = InRange(n, 0, 6000, fileName, number, ": newblocktime must be between 0 and 6000\n");
        else if (SameKey(key, "timeout"))
            timeout = InRange(n, 500, 30000, fileName, number, ": timeout must be between 500 and 30000\n");
        else if (SameKey(key, "noshoottime"))
            noShootTime = InRange(n, 500, 60000, fileName, number, ": noshoottime must be between 500 and 60000\n");
        else if (SameKey(key, "noshootboost"))
            noShootBoost = InRange(n, 1, INT32_MAX, fileName, number, ": noshootboost must be 1 or above\n");
        else if (SameKey(key, "pingtimerate"))
            pingTimeRate = InRange(n, 1, INT32_MAX, fileName, number, ": pingtimerate must be 1 or above\n");
        else if (SameKey(key, "timeupdaterate"))
            timeUpdateRate = InRange(n, 1, INT32_MAX, fileName, number, ": timeupdaterate must be 1 or above\n");
        else if (SameKey(key, "lightning"))
            lightning = static_cast<uint8_t>(InRange(n, 0, 1, fileName, number, ": lightning must be either 0 or 1\n"));
        else if (SameKey(key, "killcode"))
            killCode = n;
        else {
            // Any unlisted key ends the program here, including the empty key of a line that
            // starts with '='.
            std::printf("Error in %s line %d.\n", fileName, number);
            std::exit(3);
        }
    }
    std::fclose(file);
}
