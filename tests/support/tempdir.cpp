#include "support/tempdir.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <unistd.h>

tempdir::tempdir(bool enter)
{
    char pattern[] = "/tmp/ravelith-test-XXXXXX";
    const char* made = mkdtemp(pattern);
    if (made == nullptr) {
        // Going on would put the test's files, and their removal, in a folder that isn't its own.
        std::perror("mkdtemp");
        std::abort();
    }
    path = made;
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
