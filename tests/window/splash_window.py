#!/usr/bin/python3
"""Starts the game on a private Xvfb server and checks that its window is 800 by 600 at the
top left and shows the splash picture. Usage: splash_window.py GAME FAILSHIM SOURCE_DIR"""
import os
import shutil
import subprocess
import sys
import tempfile
import time

from PIL import Image

game, shim, source = sys.argv[1:4]
sys.path.insert(0, os.path.join(source, "tests", "support"))
from xscreen import read_xwd, stop  # noqa: E402


def compare(screen, splash):
    """The largest channel difference between the window and the splash, and three pixels of the
    root window just outside 800 by 600."""
    window = screen.crop((0, 0, 800, 600))
    worst = 0
    for y in range(0, 600, 7):
        for x in range(0, 800, 7):
            if abs(x - 512) < 24 and abs(y - 384) < 24:
                continue  # the X server's pointer, which starts at the centre of its screen
            a = window.getpixel((x, y))
            b = splash.getpixel((x, y))
            worst = max(worst, max(abs(a[i] - b[i]) for i in range(3)))
    return worst, [screen.getpixel(p) for p in ((801, 300), (400, 601), (1000, 700))]


def main():
    work = tempfile.mkdtemp(prefix="ravelith-window-%d-" % os.getpid(), dir="/tmp")
    fb = os.path.join(work, "fb")
    os.mkdir(fb)
    for folder in ("data", "fonts"):
        os.symlink(os.path.join(source, folder), os.path.join(work, folder))
    read_end, write_end = os.pipe()
    xvfb = subprocess.Popen(["Xvfb", "-displayfd", str(write_end), "-screen", "0", "1024x768x24",
                             "-fbdir", fb, "-nolisten", "tcp",
                             # SDL opens the display twice; a server that resets when the first
                             # connection closes would refuse the second.
                             "-noreset"],
                            pass_fds=[write_end], stdout=subprocess.DEVNULL,
                            stderr=open(os.path.join(work, "xvfb.log"), "w"))
    os.close(write_end)
    game_run = None
    try:
        display = os.read(read_end, 64).decode().strip()
        # The shim keeps the splash up for a while after its flip, then clicks the main menu's
        # quit button, so the game ends as a player's quit ends it.
        env = dict(os.environ, DISPLAY=":" + display, SDL_AUDIODRIVER="dummy", LD_PRELOAD=shim,
                   RAVELITH_TEST_HOLD="6000", RAVELITH_TEST_CLICK="394,529",
                   ASAN_OPTIONS="verify_asan_link_order=0:detect_leaks=0")
        env.pop("SDL_VIDEODRIVER", None)
        game_run = subprocess.Popen([game], cwd=work, env=env, stdout=subprocess.PIPE,
                                    stderr=subprocess.PIPE, text=True)
        deadline = time.time() + 20
        shown = False
        said = ""
        while time.time() < deadline:
            line = game_run.stderr.readline()
            said += line
            if not line:
                break
            if line == 'Loaded file "data/corvalen.jpg" .. \n':
                shown = True
                break
        if not shown:
            game_run.kill()
            out, err = game_run.communicate(timeout=20)
            print("the splash was never loaded; status", game_run.returncode, "stdout", repr(out),
                  "stderr", repr(said + err), "display", repr(display),
                  "X server", repr(open(os.path.join(work, "xvfb.log")).read()[-2000:]))
            return 1
        # The splash is flipped right after its line, and the shim holds the program there for a
        # while. Look until the window shows it, so a slow machine is no failure.
        splash = Image.open(os.path.join(source, "data", "corvalen.jpg")).convert("RGB")
        look_until = time.time() + 4.0
        while True:
            time.sleep(0.2)
            worst, outside = compare(read_xwd(os.path.join(fb, "Xvfb_screen0")), splash)
            if (worst <= 8 and all(p == (0, 0, 0) for p in outside)) or time.time() > look_until:
                break
        out, err = game_run.communicate(timeout=20)
        if game_run.returncode != 0:
            print("the game ended with", game_run.returncode, err)
            return 1
        # Outside the window the root stays black: the window is exactly 800 by 600.
        if worst > 8 or any(p != (0, 0, 0) for p in outside):
            print("window differs from the splash: worst channel difference", worst, "outside", outside)
            return 1
        return 0
    finally:
        if game_run is not None and game_run.poll() is None:
            game_run.kill()
            game_run.wait()
        stop(xvfb)
        shutil.rmtree(work, ignore_errors=True)


sys.exit(main())
