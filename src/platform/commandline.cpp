/*
 * Scans every argument after the program name for the full-screen switch, skipping null entries.
 */
#include "platform/commandline.h"

#include <cstring>

namespace commandline {

bool WantsFullscreen(int argc, const char* const* argv)
{
    for (int i = 1; i < argc; i++) {
        if (argv[i] != nullptr && (std::strcmp(argv[i], "-f") == 0 || std::strcmp(argv[i], "--fullscreen") == 0))
            return true;
    }
    return false;
}

}
