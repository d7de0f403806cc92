#include "support/tempdir.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <unistd.h>

namespace {

// Going on would put the test's files, and their removal, in a folder that isn't its own.
std::string MakeFolder(std::string pattern)
{
    const char* made = mkdtemp(pattern.data());
    if (made == nullptr) {
        std::perror("mkdtemp");
        std::abort();
    }
    return made;
}

// Every folder of a test program's process is made inside one folder of that process, named
// after its process number and removed when it ends by exit or return. What a process ended
// otherwise leaves (by a signal, a timeout, or _exit in a death test) is swept after the CTest
// run by tests/support/sweep.py, once no process of that number is left.
pid_t owner = 0;
std::string processFolder;

void RemoveProcessFolder()
{
    // A forked child that ends by exit runs this too: it removes only a folder it made itself.
    if (getpid() != owner)
        return;
    std::error_code ignored;
    std::filesystem::remove_all(processFolder, ignored);
}

const std::string& ProcessFolder()
{
    if (owner != getpid()) {
        // Registered once: a forked child has its parent's registration already.
        if (owner == 0)
            std::atexit(RemoveProcessFolder);
        processFolder = MakeFolder("/tmp/ravelith-test-" + std::to_string(getpid()) + "-XXXXXX");
        owner = getpid();
    }
    return processFolder;
}

}

tempdir::tempdir(bool enter)
{
    path = MakeFolder(ProcessFolder() + "/XXXXXX");
    if (enter) {
        previous = std::filesystem::current_path().string();
        std::filesystem::current_path(path);
    }
}

tempdir::~tempdir()
{
    if (!previous.empty())
        std::filesystem::current_path(previous);
    std::error_code ignored;
    std::filesystem::remove_all(path, ignored);
}

std::string tempdir::File(const std::string& name) const
{
    return path + "/" + name;
}

void tempdir::Write(const std::string& name, const std::string& bytes) const
{
    const std::filesystem::path file = File(name);
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << bytes;
}

std::string tempdir::Read(const std::string& name) const
{
    std::ifstream in(File(name), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}
