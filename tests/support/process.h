// Runs the real program (or any command) in a chosen folder, with a time limit, and collects
// its exit status and what it wrote. Standard output is fully buffered on a pipe, so each
// stream is kept on its own; `merged` runs the program on a pty to see the two in order.
#ifndef RAVELITH_TEST_PROCESS_H
#define RAVELITH_TEST_PROCESS_H

#include <string>
#include <utility>
#include <vector>

struct processrun {
    std::vector<std::string> args;  // args[0] is the program
    std::vector<std::pair<std::string, std::string>> env;  // added to this process's environment
    std::string cwd;
    int timeoutMs = 20000;
    bool merged = false;
};

struct processresult {
    bool exited = false;   // ended by exit or return, not by a signal or the time limit
    int status = -1;       // exit status when exited
    bool timedOut = false;
    std::string out;       // standard output (both streams when merged)
    std::string err;
};

processresult RunProcess(const processrun& run);

// The lines of a text, each without its '\n'.
std::vector<std::string> Lines(const std::string& text);

#endif
