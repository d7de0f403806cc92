#include "support/exitguard.h"

#include <csetjmp>
#include <cstdio>
#include <cstdlib>
#include <set>

extern "C" {
[[noreturn]] void __real_exit(int code);
FILE* __real_fopen(const char* path, const char* mode);
int __real_fclose(FILE* file);
}

namespace {

bool armed = false;
std::jmp_buf back;
int exitCode = 0;
// Files opened by the guarded call and not yet closed.
std::set<FILE*>* openFiles = nullptr;

}

extern "C" {

[[noreturn]] void __wrap_exit(int code)
{
    if (!armed)
        __real_exit(code);
    armed = false;
    exitCode = code;
    std::longjmp(back, 1);
}

FILE* __wrap_fopen(const char* path, const char* mode)
{
    FILE* file = __real_fopen(path, mode);
    if (armed && file != nullptr)
        openFiles->insert(file);
    return file;
}

int __wrap_fclose(FILE* file)
{
    if (openFiles != nullptr)
        openFiles->erase(file);
    return __real_fclose(file);
}

}

namespace exitguard {

int Guarded(const std::function<void()>& call)
{
    static std::set<FILE*> files;
    openFiles = &files;
    files.clear();
    // Nothing with a destructor lives in this frame between setjmp and the longjmp back to it.
    exitCode = -1;
    if (setjmp(back) == 0) {
        armed = true;
        call();
        armed = false;
    }
    for (FILE* file : files)
        __real_fclose(file);
    files.clear();
    return exitCode;
}

}
