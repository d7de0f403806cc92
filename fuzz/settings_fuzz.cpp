// "client.dat" as any bytes: settings::Load must take what a file covers field by field, keep
// the rest, leave a terminated nick and no open file, and a Save right after must give the same
// bytes back for every field the file covered.
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>

#include "platform/settings.h"
#include "support/fuzzing.h"

namespace {

const size_t fileBytes = 39;
const size_t nickBytes = 21;

std::string ReadBack()
{
    std::ifstream in("client.dat", std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The bytes of the file that belong to fields read whole: the nick byte by byte, then the
// two-byte keys, then the two volume bytes. A key cut in half keeps its earlier value.
size_t Covered(size_t size)
{
    if (size <= nickBytes)
        return size;
    if (size < fileBytes - 2)
        return nickBytes + (size - nickBytes) / 2 * 2;
    return size < fileBytes ? size : fileBytes;
}

std::string savedByConstructor;

}

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    fuzzing::EnterScratchFolder();
    settings fresh;
    fresh.Save();
    savedByConstructor = ReadBack();
    fuzzing::Check(savedByConstructor.size() == fileBytes, "a saved client.dat holds 39 bytes");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzzing::WriteFile("client.dat", data, size);
    // The live record is loaded right after it is constructed.
    settings* s = new settings;
    s->Load();
    fuzzing::Check(s->file == nullptr, "Load leaves no file open");
    fuzzing::Check(std::memchr(s->nick, '\0', nickBytes + 1) != nullptr, "the nick ends within 21 characters");
    fuzzing::Check(s->soundVolume >= 0 && s->soundVolume <= 255, "the sound volume is one byte's value");
    fuzzing::Check(s->musicVolume >= 0 && s->musicVolume <= 255, "the music volume is one byte's value");

    s->Save();
    const std::string saved = ReadBack();
    fuzzing::Check(saved.size() == fileBytes, "a saved client.dat holds 39 bytes");
    const size_t covered = Covered(size);
    fuzzing::Check(std::memcmp(saved.data(), data, covered) == 0, "the fields the file covered are saved as read");
    fuzzing::Check(saved.compare(covered, std::string::npos, savedByConstructor, covered, std::string::npos) == 0,
                   "the fields the file did not cover keep the constructor's values");
    delete s;
    return 0;
}
