/*
 * Runs a program in a child with a deadline and collects its output. The child gets its own
 * process group, environment and folder, then execs; a failed chdir or exec ends it with status
 * 127. The parent polls the open output ends until both close or the deadline passes, kills the
 * group on time-out, then reaps the child.
 */
#include "support/process.h"

#include <csignal>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

namespace {

[[noreturn]] void ExecChild(const processrun& run)
{
    // Its own group lets kill(-pid) reach the program's children too.
    setpgid(0, 0);
    for (const auto& kv : run.env)
        setenv(kv.first.c_str(), kv.second.c_str(), 1);
    if (!run.cwd.empty() && chdir(run.cwd.c_str()) != 0)
        _exit(127);
    std::vector<char*> argv;
    for (const auto& a : run.args)
        argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    execv(argv[0], argv.data());
    _exit(127);
}

long long NowMs()
{
    timespec ts;
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return ts.tv_sec * 1000LL + ts.tv_nsec / 1000000;
}

}

processresult RunProcess(const processrun& run)
{
    processresult result;
    int outFd = -1;
    int errFd = -1;
    pid_t pid;
    if (run.merged) {
        termios raw;
        cfmakeraw(&raw);
        // A raw pty leaves bytes unaltered; both streams arrive on outFd and errFd stays -1, so
        // err stays empty.
        pid = forkpty(&outFd, nullptr, &raw, nullptr);
        if (pid == 0)
            ExecChild(run);
    } else {
        int outPipe[2], errPipe[2];
        // A pipe failure returns the default result: not exited, status -1.
        if (pipe(outPipe) != 0 || pipe(errPipe) != 0)
            return result;
        pid = fork();
        if (pid == 0) {
            dup2(outPipe[1], 1);
            dup2(errPipe[1], 2);
            close(outPipe[0]);
            close(errPipe[0]);
            close(outPipe[1]);
            close(errPipe[1]);
            ExecChild(run);
        }
        // The parent closes its write ends, or reads would never reach end of file.
        close(outPipe[1]);
        close(errPipe[1]);
        outFd = outPipe[0];
        errFd = errPipe[0];
    }
    if (pid < 0)
        return result;

    const long long deadline = NowMs() + run.timeoutMs;
    std::string* sinks[2] = {&result.out, &result.err};
    int fds[2] = {outFd, errFd};
    while (fds[0] >= 0 || fds[1] >= 0) {
        const long long left = deadline - NowMs();
        if (left <= 0) {
            result.timedOut = true;
            kill(-pid, SIGKILL);
            break;
        }
        pollfd p[2];
        int n = 0;
        int which[2];
        for (int i = 0; i < 2; i++) {
            if (fds[i] >= 0) {
                p[n].fd = fds[i];
                p[n].events = POLLIN;
                p[n].revents = 0;
                which[n++] = i;
            }
        }
        // A failed poll, such as one cut by a signal, retries with the time left.
        if (poll(p, n, static_cast<int>(left)) < 0)
            continue;
        for (int k = 0; k < n; k++) {
            if (p[k].revents == 0)
                continue;
            char buffer[4096];
            const ssize_t got = read(p[k].fd, buffer, sizeof buffer);
            if (got > 0) {
                sinks[which[k]]->append(buffer, static_cast<size_t>(got));
            } else {
                // End of file; on a pty the end shows as an error once the child is gone.
                close(p[k].fd);
                fds[which[k]] = -1;
            }
        }
    }
    for (int fd : fds)
        if (fd >= 0)
            close(fd);

    int status = 0;
    waitpid(pid, &status, 0);
    // A timed-out run or one ended by a signal keeps exited false and status -1.
    if (!result.timedOut && WIFEXITED(status)) {
        result.exited = true;
        result.status = WEXITSTATUS(status);
    }
    return result;
}

std::vector<std::string> Lines(const std::string& text)
{
    std::vector<std::string> lines;
    std::string line;
    for (char c : text) {
        // Carriage returns drop; "a\r\nb" gives "a" and "b", and a trailing '\n' adds no empty
        // line.
        if (c == '\n') {
            lines.push_back(line);
            line.clear();
        } else if (c != '\r') {
            line += c;
        }
    }
    if (!line.empty())
        lines.push_back(line);
    return lines;
}
