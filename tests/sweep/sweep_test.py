#!/usr/bin/python3
"""The sweep of what killed test processes left, run over a folder of its own that stands for
/tmp: what it removes, what it leaves (a running process's, links, other names, another user's),
that it never follows a link out, and that two sweeps at once neither fail nor touch the folder
they sweep.

Usage: sweep_test.py SWEEP"""
import os
import pwd
import shutil
import stat
import subprocess
import sys
import tempfile
import time
import unittest

SWEEP = os.path.abspath(sys.argv.pop(1))


def ended_process():
    """The number of a process that has ended and been reaped."""
    pid = os.fork()
    if pid == 0:
        os._exit(0)
    os.waitpid(pid, 0)
    return pid


def state(pid):
    with open("/proc/%d/stat" % pid) as f:
        status = f.read()
    return status[status.rindex(")") + 2]


def write(path, text="x"):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w") as f:
        f.write(text)


def tree(top):
    """Every path under the folder, links not followed, with its kind, permission bits and
    content."""
    found = {}
    for folder, subfolders, files in os.walk(top):
        for name in subfolders + files:
            path = os.path.join(folder, name)
            rel = os.path.relpath(path, top)
            if os.path.islink(path):
                found[rel] = "link " + os.readlink(path)
                continue
            mode = "%o " % stat.S_IMODE(os.lstat(path).st_mode)
            if os.path.isdir(path):
                found[rel] = mode + "folder"
            else:
                with open(path) as f:
                    found[rel] = mode + f.read()
    return found


class sweep(unittest.TestCase):
    def setUp(self):
        # Named as the tests' own folders are, so that what a killed run of this test leaves is
        # swept too.
        self.scratch = tempfile.mkdtemp(prefix="ravelith-test-%d-" % os.getpid(), dir="/tmp")
        self.addCleanup(self.remove_scratch)
        self.tmp = os.path.join(self.scratch, "tmp")
        os.mkdir(self.tmp)
        os.chmod(self.tmp, 0o1777)
        # What the links of a leftover lead to, as the tests' links lead to the art: modes that
        # a folder being removed is never given, so that a sweep following a link shows.
        self.outside = os.path.join(self.scratch, "outside")
        write(os.path.join(self.outside, "data", "deeper", "keep"), "keep")
        write(os.path.join(self.outside, "file"), "keep too")
        for folder in ("data", "data/deeper"):
            os.chmod(os.path.join(self.outside, folder), 0o755)
        self.outsideBefore = tree(self.outside)

    def remove_scratch(self):
        for folder, subfolders, _ in os.walk(self.scratch):
            for name in subfolders:
                if not os.path.islink(os.path.join(folder, name)):
                    os.chmod(os.path.join(folder, name), 0o700)
        shutil.rmtree(self.scratch)

    def run_sweep(self):
        return subprocess.run([sys.executable, SWEEP, self.tmp], stdout=subprocess.PIPE,
                              stderr=subprocess.PIPE, text=True, timeout=60)

    # A folder as a killed test program leaves it: a read-only folder, one that can't even be
    # listed, and links to a folder and a file outside.
    def leftover(self, name):
        top = os.path.join(self.tmp, name)
        write(os.path.join(top, "XyZ123", "client.dat"))
        write(os.path.join(top, "XyZ123", "locked", "deeper", "file"))
        os.symlink(os.path.join(self.outside, "data"), os.path.join(top, "XyZ123", "data"))
        os.symlink(os.path.join(self.outside, "file"), os.path.join(top, "link-to-file"))
        os.chmod(os.path.join(top, "XyZ123", "locked", "deeper"), 0)
        os.chmod(os.path.join(top, "XyZ123", "locked"), 0o555)

    def test_removes_only_what_ended_processes_left(self):
        ended = ended_process()
        zombie = os.fork()
        if zombie == 0:
            os._exit(0)
        try:
            while state(zombie) != "Z":
                time.sleep(0.01)
            me = os.getpid()
            cases = [
                # (name, made by, kept)
                ("ravelith-test-%d-AAAAAA" % me, self.leftover, True),
                ("ravelith-test-%d-BBBBBB" % ended, self.leftover, False),
                ("ravelith-walk-%d-CCCCCC" % zombie, self.leftover, False),
                ("ravelith-window-%d-DDDDDD" % ended, self.leftover, False),
                ("ravelith-assets-%d-EEEEEE" % ended, self.leftover, False),
                ("ravelith-hosts-%d-FFFFFF" % ended, lambda n: write(os.path.join(self.tmp, n)), False),
                ("ravelith-test-%d-GGGGGG" % ended,
                 lambda n: os.symlink(os.path.join(self.outside, "data"), os.path.join(self.tmp, n)), True),
                ("ravelith-test-HHHHHH", self.leftover, True),
                ("ravelith-other-%d-IIIIII" % ended, self.leftover, True),
                ("ravelith-test-%dJJJJJJ" % ended, self.leftover, True),
                ("gtest_captured_stream.KKKKKK", lambda n: write(os.path.join(self.tmp, n)), True),
            ]
            nobody = None
            if os.geteuid() == 0:
                try:
                    nobody = pwd.getpwnam("nobody")
                except KeyError:
                    pass
            if nobody is not None:
                name = "ravelith-test-%d-LLLLLL" % ended
                write(os.path.join(self.tmp, name, "file"))
                os.chown(os.path.join(self.tmp, name), nobody.pw_uid, nobody.pw_gid)
                cases.append((name, lambda n: None, True))
            for name, make, _ in cases:
                make(name)
            before = tree(self.tmp)

            result = self.run_sweep()
            self.assertEqual(result.returncode, 0, result.stderr)
            self.assertEqual(result.stderr, "")
            after = tree(self.tmp)
            for name, _, kept in cases:
                with self.subTest(name=name):
                    self.assertEqual(os.path.lexists(os.path.join(self.tmp, name)), kept)
                    if kept:
                        mine = {p: v for p, v in before.items() if p == name or p.startswith(name + "/")}
                        self.assertEqual({p: after.get(p) for p in mine}, mine)
            self.assertEqual(tree(self.outside), self.outsideBefore)
            self.assertEqual(stat.S_IMODE(os.stat(self.tmp).st_mode), 0o1777)
        finally:
            os.waitpid(zombie, 0)

    def test_two_sweeps_at_once(self):
        for round in range(3):
            with self.subTest(round=round):
                ended = ended_process()
                for k in range(40):
                    self.leftover("ravelith-test-%d-%06d" % (ended, k))
                sweeps = [subprocess.Popen([sys.executable, SWEEP, self.tmp], stdout=subprocess.DEVNULL,
                                           stderr=subprocess.PIPE, text=True) for _ in range(2)]
                for s in sweeps:
                    _, err = s.communicate(timeout=60)
                    self.assertEqual(s.returncode, 0, err)
                self.assertEqual(os.listdir(self.tmp), [])
                self.assertEqual(tree(self.outside), self.outsideBefore)
                self.assertEqual(stat.S_IMODE(os.stat(self.tmp).st_mode), 0o1777)


if __name__ == "__main__":
    unittest.main()
