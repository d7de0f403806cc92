// The command line: the only switch is full screen.
#ifndef RAVELITH_COMMANDLINE_H
#define RAVELITH_COMMANDLINE_H

namespace commandline {

// True when any argument after the program name is exactly "-f" or "--fullscreen".
bool WantsFullscreen(int argc, const char* const* argv);

}

#endif
