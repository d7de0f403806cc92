#include "platform/settings.h"

#include <cstring>

#include "platform/util.h"

namespace {

const char* const fileName = "client.dat";
// Written first and renamed over the settings file, so a failed write never leaves it half done.
const char* const tempName = "client.dat.tmp";
const int nickBytes = 21;

const Uint16 defaultKeys[8] = {SDLK_LEFT, SDLK_RIGHT, SDLK_RSHIFT, SDLK_COMMA,
                               SDLK_PERIOD, SDLK_UP, SDLK_F1, SDLK_RETURN};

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
    file = std::fopen(tempName, "wb");
    if (file == nullptr) {
        std::fprintf(stderr, "Couldn't save client.dat!\n");
        return;
    }
    bool written = std::fwrite(nick, 1, nickBytes, file) == static_cast<size_t>(nickBytes);
    for (Uint16 key : keys)
        written = util::Write16(file, key) == 1 && written;
    const unsigned char volumes[2] = {static_cast<unsigned char>(soundVolume),
                                      static_cast<unsigned char>(musicVolume)};
    written = std::fwrite(volumes, 1, 2, file) == 2 && written;
    written = std::fclose(file) == 0 && written;
    file = nullptr;
    if (!written || std::rename(tempName, fileName) != 0) {
        std::remove(tempName);
        std::fprintf(stderr, "Couldn't save client.dat!\n");
    }
}
