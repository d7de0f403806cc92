#include "platform/settings.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <cerrno>
#include <cstring>

#include "platform/util.h"

namespace {

const char* const fileName = "client.dat";
// Written first and renamed over the settings file, so that a failed write leaves the old one
// whole. Where this file can't be made, the settings file is written in place instead.
const char* const tempName = "client.dat.tmp";

const Uint16 defaultKeys[settings::bindingCount] = {SDLK_LEFT,   SDLK_RIGHT, SDLK_RSHIFT, SDLK_COMMA,
                                                    SDLK_PERIOD, SDLK_UP,    SDLK_F1,     SDLK_RETURN};

// The 39 bytes into the record's open file, which is then closed; false when any write or the
// close failed.
bool WriteAndClose(settings& s)
{
    bool written = std::fwrite(s.nick, 1, settings::nickBytes, s.file) == static_cast<size_t>(settings::nickBytes);
    for (Uint16 key : s.keys)
        written = util::Write16(s.file, key) == 1 && written;
    const unsigned char volumes[2] = {static_cast<unsigned char>(s.soundVolume),
                                      static_cast<unsigned char>(s.musicVolume)};
    written = std::fwrite(volumes, 1, 2, s.file) == 2 && written;
    return std::fclose(s.file) == 0 && written;
}

}

settings::settings() : soundVolume(64), musicVolume(16), file(nullptr)
{
    // All 22 bytes, so the nick is terminated even when the 22nd is never written.
    std::memset(nick, 0, sizeof nick);
    std::memcpy(keys, defaultKeys, sizeof keys);
}

void settings::SetDefaults()
{
    std::memcpy(nick, "Player", 7);
    std::memcpy(keys, defaultKeys, sizeof keys);
    soundVolume = 127;
    musicVolume = 80;
}

void settings::Load()
{
    file = std::fopen(fileName, "rb");
    if (file == nullptr) {
        std::fprintf(stderr, "No client.dat found! Using defaults!\n");
        SetDefaults();
        return;
    }
    // What a short file does not cover keeps its earlier value.
    std::fread(nick, 1, nickBytes, file);
    nick[nickBytes] = '\0';
    for (Uint16& key : keys)
        util::Read16(file, &key);
    unsigned char volume;
    if (std::fread(&volume, 1, 1, file) == 1)
        soundVolume = volume;
    if (std::fread(&volume, 1, 1, file) == 1)
        musicVolume = volume;
    std::fclose(file);
    file = nullptr;
}

void settings::Save()
{
    // The plain open for writing decides whether client.dat may be written at all: a file it
    // would refuse (read-only, or a folder in its place) is left as it is. A missing file is
    // made, as that open would make it.
    const int existing = open(fileName, O_WRONLY);
    if (existing < 0 && errno != ENOENT) {
        std::fprintf(stderr, "Couldn't save client.dat!\n");
        return;
    }
    struct stat old;
    const bool replaces = existing >= 0 && fstat(existing, &old) == 0;
    if (existing >= 0)
        close(existing);

    // A file of our own, made anew: never whatever a leftover of that name (a link included)
    // leads to.
    unlink(tempName);
    const int made = open(tempName, O_WRONLY | O_CREAT | O_EXCL, 0666);
    file = made >= 0 ? fdopen(made, "wb") : nullptr;
    if (made >= 0 && file == nullptr) {
        close(made);
        unlink(tempName);
    }
    if (file == nullptr) {
        // No new file can be made here (a read-only folder): written in place, as the plain open
        // would write it. A write that fails here leaves client.dat cut short.
        file = std::fopen(fileName, "wb");
        const bool written = file != nullptr && WriteAndClose(*this);
        file = nullptr;
        if (!written)
            std::fprintf(stderr, "Couldn't save client.dat!\n");
        return;
    }
    // The replaced file's permission bits go over to the new one.
    bool written = true;
    if (replaces)
        written = fchmod(made, old.st_mode & 0777) == 0;
    written = WriteAndClose(*this) && written;
    file = nullptr;
    if (!written || std::rename(tempName, fileName) != 0) {
        std::remove(tempName);
        std::fprintf(stderr, "Couldn't save client.dat!\n");
    }
}
