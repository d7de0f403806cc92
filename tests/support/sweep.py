#!/usr/bin/python3
"""Removes from /tmp (or the folder given) what test processes ended by a signal or a timeout
left there: the folders and files named ravelith-<kind>-<process number>-<random>, once the
process of that number has ended. Whatever belongs to a process still running, a test program of
another CTest run at the same time among them, is left alone, and so is anything that isn't a
plain folder or file of this user's. Links inside a folder are removed, never followed.

gtest's own /tmp/gtest_captured_stream.* of a program killed while it captured output names no
owner, and is left alone: another program may be about to read its own.

Usage: sweep.py [FOLDER]"""
import os
import re
import shutil
import stat
import sys

NAME = re.compile(r"^ravelith-(test|walk|window|hosts|assets)-([0-9]+)-")


def running(pid):
    """Whether the process runs: one that has ended but is not reaped yet (a zombie, such as a
    killed test's child left to an init that doesn't reap) has ended."""
    try:
        with open("/proc/%d/stat" % pid) as f:
            status = f.read()
        # The state follows the command's name, which is in parentheses and may hold anything.
        if status[status.rindex(")") + 2] not in "ZX":
            return True
        # A main thread that has ended shows so too while the process's other threads run on.
        return len(os.listdir("/proc/%d/task" % pid)) > 1
    except (FileNotFoundError, ProcessLookupError):
        # Gone, or reaped while it was looked at.
        return False


def ignore_gone(error):
    # Another sweep running at the same time may have removed it first.
    if not isinstance(error, FileNotFoundError):
        raise error


def remove_folder(top):
    # A test may have left folders read-only: each is opened up before what is in it is listed.
    os.chmod(top, 0o700)
    for folder, subfolders, _ in os.walk(top, onerror=ignore_gone):
        for name in subfolders:
            path = os.path.join(folder, name)
            try:
                if not os.path.islink(path):
                    os.chmod(path, 0o700)
            except FileNotFoundError:
                pass
    if sys.version_info >= (3, 12):
        shutil.rmtree(top, onexc=lambda function, path, error: ignore_gone(error))
    else:
        shutil.rmtree(top, onerror=lambda function, path, info: ignore_gone(info[1]))


def main(tmp):
    problems = 0
    for name in sorted(os.listdir(tmp)):
        match = NAME.match(name)
        if match is None or running(int(match.group(2))):
            continue
        path = os.path.join(tmp, name)
        try:
            st = os.lstat(path)
            if st.st_uid != os.geteuid():
                continue
            if stat.S_ISDIR(st.st_mode):
                remove_folder(path)
            elif stat.S_ISREG(st.st_mode):
                os.unlink(path)
            else:
                continue
            print("removed", path)
        except FileNotFoundError:
            pass
        except OSError as e:
            print("could not remove %s: %s" % (path, e), file=sys.stderr)
            problems += 1
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1] if len(sys.argv) > 1 else "/tmp"))
