#!/usr/bin/python3
"""Removes from /tmp what test processes ended by a signal or a timeout left there: the folders
and files named ravelith-<kind>-<process number>-<random>, once no process of that number is
left. Whatever belongs to a process still running, a test program of another CTest run at the
same time among them, is left alone, and so is anything that isn't a plain folder or file of
this user's."""
import errno
import os
import re
import shutil
import stat
import sys

TMP = "/tmp"
NAME = re.compile(r"^ravelith-(test|walk|window|hosts)-([0-9]+)-")


def running(pid):
    try:
        os.kill(pid, 0)
    except OSError as e:
        # Another user's process is running too.
        return e.errno != errno.ESRCH
    return True


def main():
    problems = 0
    for name in sorted(os.listdir(TMP)):
        match = NAME.match(name)
        if match is None or running(int(match.group(2))):
            continue
        path = os.path.join(TMP, name)
        try:
            st = os.lstat(path)
            if st.st_uid != os.geteuid():
                continue
            if stat.S_ISDIR(st.st_mode):
                # Folders a test made read-only are made writable again on the way down.
                shutil.rmtree(path, onerror=lambda f, p, e: (os.chmod(os.path.dirname(p), 0o700), f(p)))
            elif stat.S_ISREG(st.st_mode):
                os.unlink(path)
            else:
                continue
            print("removed", path)
        except OSError as e:
            print("could not remove %s: %s" % (path, e), file=sys.stderr)
            problems += 1
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
