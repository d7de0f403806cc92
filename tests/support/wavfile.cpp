/*
 * Builds a whole WAV file in memory as little-endian bytes, a 44-byte header and then the samples,
 * and writes it at once.
 */
#include "support/wavfile.h"

#include <cstdio>
#include <string>
#include <sys/stat.h>

namespace {

void MakeFolders(const std::string& file)
{
    // The search starts at 1, so an absolute path never asks for an empty name; folders that
    // already exist make mkdir fail, which is ignored.
    for (size_t at = file.find('/', 1); at != std::string::npos; at = file.find('/', at + 1))
        mkdir(file.substr(0, at).c_str(), 0755);
}

void Put16(std::string& out, unsigned v)
{
    out.push_back(static_cast<char>(v & 0xff));
    out.push_back(static_cast<char>((v >> 8) & 0xff));
}

void Put32(std::string& out, unsigned v)
{
    Put16(out, v & 0xffff);
    Put16(out, v >> 16);
}

}

void WriteWav(const std::string& file, int frames, Sint16 value)
{
    const unsigned rate = 44100;
    const unsigned channels = 2;
    // Two bytes per sample; 100 frames give 400 data bytes.
    const unsigned dataBytes = static_cast<unsigned>(frames) * channels * 2;
    std::string out = "RIFF";
    // RIFF size counts everything after this field: 36 header bytes plus the data.
    Put32(out, 36 + dataBytes);
    out += "WAVEfmt ";
    Put32(out, 16);
    Put16(out, 1);  // PCM
    Put16(out, channels);
    Put32(out, rate);
    Put32(out, rate * channels * 2);
    Put16(out, channels * 2);
    Put16(out, 16);
    out += "data";
    Put32(out, dataBytes);
    for (int i = 0; i < frames * static_cast<int>(channels); i++)
        Put16(out, static_cast<Uint16>(value));
    MakeFolders(file);
    std::FILE* f = std::fopen(file.c_str(), "wb");
    // No file is written, and nothing reports it.
    if (f == nullptr)
        return;
    std::fwrite(out.data(), 1, out.size(), f);
    std::fclose(f);
}
