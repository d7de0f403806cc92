// A fresh folder under /tmp for one test, made the working directory while the object lives,
// and removed with everything in it afterwards. It lies in a folder of the test program's own
// process, which goes when the process ends by exit or return; what a process ended otherwise
// leaves is swept after the CTest run.
#ifndef RAVELITH_TEST_TEMPDIR_H
#define RAVELITH_TEST_TEMPDIR_H

#include <string>

class tempdir {
public:
    explicit tempdir(bool enter = true);
    ~tempdir();
    tempdir(const tempdir&) = delete;
    tempdir& operator=(const tempdir&) = delete;

    // Path of a file inside the folder.
    std::string File(const std::string& name) const;
    void Write(const std::string& name, const std::string& bytes) const;
    std::string Read(const std::string& name) const;

    std::string path;

private:
    std::string previous;
};

#endif
