#include "support/fuzzing.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <unistd.h>

#include <SDL.h>
#include <sanitizer/common_interface_defs.h>

#include "platform/screen.h"

namespace fuzzing {

namespace {

std::string scratch;

void RemoveScratchFolder()
{
    std::error_code ignored;
    std::filesystem::current_path("/", ignored);
    std::filesystem::remove_all(scratch, ignored);
}

}

void EnterScratchFolder()
{
    // Every input is written to a file and read back: in memory where the system offers it.
    char inMemory[] = "/dev/shm/ravelith-fuzz-XXXXXX";
    char onDisk[] = "/tmp/ravelith-fuzz-XXXXXX";
    const char* made = mkdtemp(inMemory);
    if (made == nullptr)
        made = mkdtemp(onDisk);
    if (made == nullptr || chdir(made) != 0) {
        // Going on would put the target's files, and their removal, in a folder that isn't its own.
        std::perror("scratch folder");
        std::abort();
    }
    scratch = made;
    std::atexit(RemoveScratchFolder);
}

void StartVideo()
{
    // The program itself reads no environment variable: only the harness picks SDL's drivers.
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    // SDL turns SIGINT and SIGTERM into a quit event, which the program's keyboard answers with
    // exit(): a stopped run would leave that as a finding. They stay libFuzzer's.
    struct sigaction interrupt, terminate;
    sigaction(SIGINT, nullptr, &interrupt);
    sigaction(SIGTERM, nullptr, &terminate);
    if (SDL_Init(SDL_INIT_VIDEO) != 0 ||
        Screen.SetMode(800, 600, 32, SDL_HWSURFACE | SDL_DOUBLEBUF) == nullptr) {
        std::fprintf(stderr, "SDL's dummy video: %s\n", SDL_GetError());
        std::abort();
    }
    sigaction(SIGINT, &interrupt, nullptr);
    sigaction(SIGTERM, &terminate, nullptr);
}

void InSourceTree(const std::function<void()>& call)
{
    char here[4096];
    if (getcwd(here, sizeof here) == nullptr || chdir(RAVELITH_SOURCE_DIR) != 0) {
        std::perror(RAVELITH_SOURCE_DIR);
        std::abort();
    }
    call();
    if (chdir(here) != 0) {
        std::perror(here);
        std::abort();
    }
}

void WriteFile(const std::string& name, const uint8_t* data, size_t size)
{
    std::ofstream out(name, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    if (!out) {
        std::fprintf(stderr, "Couldn't write %s\n", name.c_str());
        std::abort();
    }
}

void ForEachDatagram(const uint8_t* data, size_t size, size_t packetBytes,
                     const std::function<bool(const char*, int)>& handle)
{
    const uint8_t* end = data + size;
    for (const uint8_t* p = data; p <= end;) {
        const uint8_t* newline = static_cast<const uint8_t*>(std::memchr(p, '\n', static_cast<size_t>(end - p)));
        const uint8_t* stop = newline != nullptr ? newline : end;
        const size_t length = std::min(static_cast<size_t>(stop - p), packetBytes);
        char* datagram = new char[length];
        std::memcpy(datagram, p, length);
        const bool more = handle(datagram, static_cast<int>(length));
        delete[] datagram;
        if (!more)
            return;
        p = stop + 1;
    }
}

void Check(bool holds, const char* what)
{
    if (!holds) {
        // Through the sanitizers' report stream, which stays open when the target's own
        // output is closed (-close_fd_mask).
        const std::string message = std::string("Property broken: ") + what;
        __sanitizer_report_error_summary(message.c_str());
        std::abort();
    }
}

}

// Freed memory is held back from reuse to catch late uses; 256 MB of it (the default) makes
// every input of the bigger targets fault in fresh pages and halves their speed, while the
// frees worth catching happen within one input.
extern "C" const char* __asan_default_options()
{
    return "quarantine_size_mb=32";
}
