#!/usr/bin/python3
"""A player's walk through the whole game: the real binary on a private X server, driven with
xdotool like a player (presses and releases as separate steps, keys held for several logic
steps), against a scripted metaserver and game server on 127.0.0.1. It runs in a private network
namespace whose /etc/hosts names the built-in metaserver 127.0.0.1, so nothing can leave loopback.

Usage: walk.py GAME SOURCE_DIR WALK SHOTS_DIR
  WALK "quit":     main menu, network game, Refresh, pick the server, Ping all, a nick, Join, the
                   waiting screen, the opponent arrives, play and chat, Escape, Back, Options
                   (both sliders, mute and unmute, a key bound), Credits, Quit.
  WALK "quitkeys": a "client.dat" of its own (one binding damaged), the key setup screen, Join,
                   and Escape+F10 in the match.
Each screen of the walk is saved as a PNG picture in SHOTS_DIR."""
import os
import shutil
import socket
import struct
import subprocess
import sys
import tempfile
import threading
import time

from PIL import Image

GAME, SOURCE, WALK, SHOTS = [os.path.abspath(a) if i != 2 else a for i, a in enumerate(sys.argv[1:5])]
sys.path.insert(0, os.path.join(SOURCE, "tests", "support"))
from xscreen import read_xwd, stop  # noqa: E402
METASERVER = "ravelith-meta.example.org"
NAMESPACE_MARK = "RAVELITH_WALK_IN_NAMESPACE"
SKIP = 77
LIMIT = 100  # seconds for the whole walk


class Failure(Exception):
    pass


def enter_private_network():
    """Runs this script again inside its own mount and network namespaces: only a loopback
    interface, and /etc/hosts replaced there (never on the machine) by one that names the
    metaserver 127.0.0.1 and gives 127.0.0.1 the reverse name "localhost"."""
    if os.environ.get(NAMESPACE_MARK) == "1":
        subprocess.run(["ip", "link", "set", "lo", "up"], check=True)
        hosts = tempfile.NamedTemporaryFile("w", prefix="ravelith-hosts-%d-" % os.getpid(), dir="/tmp",
                                            delete=False)
        hosts.write("127.0.0.1 localhost\n127.0.0.1 %s\n" % METASERVER)
        hosts.close()
        subprocess.run(["mount", "--bind", hosts.name, "/etc/hosts"], check=True)
        # The mount keeps the file's content; its name is not needed any more.
        os.unlink(hosts.name)
        return
    if subprocess.run(["unshare", "-mn", "true"], stderr=subprocess.DEVNULL).returncode != 0:
        print("skipped: a private network namespace (unshare -mn) is not available here")
        sys.exit(SKIP)
    env = dict(os.environ, **{NAMESPACE_MARK: "1"})
    sys.exit(subprocess.run(["unshare", "-mn", sys.executable] + sys.argv, env=env).returncode)


class peer(threading.Thread):
    """A UDP socket on 127.0.0.1 that logs every datagram and answers through `answer`."""

    def __init__(self, port, answer):
        super().__init__(daemon=True)
        self.sock = socket.socket(socket.AF_INET, socket.SOCK_DGRAM)
        self.sock.bind(("127.0.0.1", port))
        self.sock.settimeout(0.01)
        self.port = self.sock.getsockname()[1]
        self.answer = answer
        self.log = []  # (time, source, bytes)
        self.lock = threading.Lock()
        self.stopping = False
        self.outbox = []  # (due time, bytes), sent to the client in order
        self.client = None

    def run(self):
        while not self.stopping:
            try:
                data, source = self.sock.recvfrom(65536)
                with self.lock:
                    self.log.append((time.time(), source, data))
                    if source[0] == "127.0.0.1":
                        self.answer(self, source, data)
            except socket.timeout:
                pass
            with self.lock:
                while self.outbox and self.outbox[0][0] <= time.time() and self.client is not None:
                    self.sock.sendto(self.outbox.pop(0)[1], self.client)
                if hasattr(self, "tick"):
                    self.tick(self)

    def send_later(self, lines, gap=0.05):
        """Queues lines for the client, at most 20 a second."""
        with self.lock:
            at = max([time.time()] + [due for due, _ in self.outbox])
            for line in lines:
                at += gap
                self.outbox.append((at, line))

    def received(self):
        with self.lock:
            return list(self.log)


def metaserver_answer(listing):
    def answer(meta, source, data):
        if data == b"GIVELIST\x00":
            meta.sock.sendto(listing, source)
    return answer


class gameserver:
    """Before a join it answers a bare PING with PONG; it accepts "CONNECT", then pings every
    500 ms with a rising number until told to stop."""

    def __init__(self):
        self.peer = peer(0, self.answer)
        self.peer.tick = self.tick
        self.accepted = False
        self.pinging = False
        self.next_ping = 0
        self.number = 0

    def answer(self, p, source, data):
        if data == b"PING\x00" and not self.accepted:
            p.sock.sendto(b"PONG\x00", source)
        elif data.startswith(b"CONNECT ") and not self.accepted:
            self.accepted = True
            p.client = source
            p.sock.sendto(b"CONNECTIONACCEPTED\x00", source)
            self.pinging = True
            self.next_ping = time.time() + 0.1

    def tick(self, p):
        if self.pinging and time.time() >= self.next_ping:
            self.number += 1
            p.sock.sendto(b"PING %d\x00" % self.number, p.client)
            self.next_ping += 0.5


def read_screen(fb):
    return read_xwd(os.path.join(fb, "Xvfb_screen0")).crop((0, 0, 800, 600))


def picture(name):
    return Image.open(os.path.join(SOURCE, "data", name)).convert("RGB")


def composed(name):
    """A background the menu lays over data/back02a.png, where pure red lets the base show."""
    top = picture(name)
    base = picture("back02a.png")
    out = top.copy()
    tp, bp, op = top.load(), base.load(), out.load()
    for y in range(top.size[1]):
        for x in range(top.size[0]):
            if tp[x, y] == (255, 0, 0):
                op[x, y] = bp[x, y]
    return out


def matches(screen, expected, box, tolerance=2, step=7):
    """Whether the screen shows the expected picture over the box, sampled every few pixels;
    composed backgrounds may be one off per channel where SDL blends them."""
    sp, ep = screen.load(), expected.load()
    x0, y0, x1, y1 = box
    for y in range(y0, y1, step):
        for x in range(x0, x1, step):
            a, b = sp[x, y], ep[x, y]
            if max(abs(a[i] - b[i]) for i in range(3)) > tolerance:
                return False
    return True


class walk:
    def __init__(self, work, fb, display):
        self.work = work
        self.fb = fb
        self.display = display
        self.err = []
        self.out = []
        self.lock = threading.Lock()
        self.shots = 0
        self.game = None
        self.deadline = time.time() + LIMIT

    # The program and what it writes.
    def start(self, binary):
        # In the sanitizer build LeakSanitizer judges what the program released when it ends.
        env = dict(os.environ, DISPLAY=":" + self.display, SDL_AUDIODRIVER="dummy",
                   LSAN_OPTIONS="print_suppressions=0:suppressions=" + os.path.join(SOURCE, "tests", "e2e", "lsan.supp"))
        env.pop("SDL_VIDEODRIVER", None)
        env.pop("LD_PRELOAD", None)
        self.game = subprocess.Popen([binary], cwd=self.work, env=env, stdout=subprocess.PIPE,
                                     stderr=subprocess.PIPE)
        self.readers = [threading.Thread(target=self.drain, args=(stream, lines), daemon=True)
                        for stream, lines in ((self.game.stdout, self.out), (self.game.stderr, self.err))]
        for reader in self.readers:
            reader.start()

    def drain(self, stream, lines):
        for line in iter(stream.readline, b""):
            with self.lock:
                lines.append(line)

    def ended(self, seconds=10):
        """Waits until the game has ended and its last lines have been read."""
        self.game.wait(timeout=seconds)
        for reader in self.readers:
            reader.join(timeout=seconds)

    def errors(self):
        with self.lock:
            return list(self.err)

    def wait(self, what, test, seconds=8.0):
        end = min(time.time() + seconds, self.deadline)
        while time.time() < end:
            if test():
                return
            if self.game.poll() is not None:
                raise Failure("the game ended (status %s) while waiting for %s" % (self.game.returncode, what))
            time.sleep(0.03)
        raise Failure("gave up waiting for " + what)

    def wait_line(self, line, seconds=8.0, after=0):
        self.wait(repr(line), lambda: line.encode() + b"\n" in self.errors()[after:], seconds)

    def wait_screen(self, what, expected, box, seconds=8.0, tolerance=2):
        self.wait("the " + what, lambda: matches(read_screen(self.fb), expected, box, tolerance), seconds)

    def shot(self, name):
        self.shots += 1
        read_screen(self.fb).save(os.path.join(SHOTS, "%02d-%s.png" % (self.shots, name)))

    # A player's hands. Presses and releases are separate steps with time between them, held
    # long enough for several logic steps but shorter than the game's own key repeat.
    def xdotool(self, *args):
        env = dict(os.environ, DISPLAY=":" + self.display)
        subprocess.run(["xdotool"] + [str(a) for a in args], env=env, check=True, timeout=10)

    def click(self, x, y):
        self.xdotool("mousemove", x, y, "sleep", 0.05, "mousedown", 1, "sleep", 0.08, "mouseup", 1, "sleep", 0.05)

    def drag(self, x0, y, x1):
        self.xdotool("mousemove", x0, y, "sleep", 0.05, "mousedown", 1, "sleep", 0.08,
                     "mousemove", (x0 + x1) // 2, y, "sleep", 0.08, "mousemove", x1, y, "sleep", 0.08,
                     "mouseup", 1, "sleep", 0.05)

    def hold(self, key, then=0.15):
        self.xdotool("keydown", key, "sleep", 0.08, "keyup", key, "sleep", then)


def listing(server_port):
    """The metaserver's answer: one server, 127.0.0.1 with the game server's port, with all
    three icons, its minutes and count, its version and its description, so that the screenshot
    shows every column of a row."""
    w0 = struct.unpack("<I", socket.inet_aton("127.0.0.1"))[0]
    w1 = struct.unpack("<H", struct.pack(">H", server_port))[0]
    entry = b"%d %d 1 1 12 2 1\x01v1.3.1\x01Test games" % (w0, w1)
    return b"LIST \x02" + entry + b"\x00"


def board_with_tile(column, row, tile):
    cells = [0] * 392
    cells[row * 14 + column] = tile
    return b"BLOCKMAP " + bytes(48 + v for v in cells) + b"\x00"


def settings_bytes(nick, keys, sound, music):
    return nick.encode().ljust(21, b"\x00") + b"".join(struct.pack(">H", k) for k in keys) + bytes([sound, music])


DEFAULT_KEYS = [276, 275, 303, 44, 46, 273, 282, 13]


def play(w, meta, server, seeded):
    """The part both walks share: from the main menu into a match with an opponent."""
    main_menu = picture("mainmenu.png")
    network = composed("network.png")
    w.wait_screen("main menu", main_menu, (0, 0, 800, 300), seconds=20)
    w.shot("main-menu")

    if seeded:
        # The key setup screen names the damaged binding "unknown key".
        w.click(394, 409)
        w.wait_screen("options screen", composed("options.png"), (0, 0, 800, 60))
        w.click(138, 195)
        w.wait_screen("key setup screen", composed("setkeys.png"), (0, 0, 800, 60))
        time.sleep(0.2)
        w.shot("key-setup-unknown-key")
        w.click(505, 450)
        w.wait_screen("options screen", composed("options.png"), (0, 0, 800, 60))
        w.click(138, 375)
        w.wait_screen("main menu", main_menu, (0, 0, 800, 300))

    w.click(394, 349)
    w.wait_screen("network game screen", network, (0, 0, 800, 50))
    w.shot("network-game")

    mark = len(w.errors())
    w.click(582, 538)
    w.wait_line("Asking for server list.", after=mark)
    w.wait_line("1", after=mark)
    time.sleep(0.2)
    w.shot("server-list")

    w.click(300, 177)
    time.sleep(0.2)
    w.shot("server-picked")

    w.click(712, 538)
    time.sleep(1.2)  # the ping window is one second
    w.shot("pinged")

    if not seeded:
        # The nick box takes the focus while the pointer is over it.
        w.xdotool("mousemove", 240, 120, "sleep", 0.1)
        for _ in range(6):
            w.xdotool("keydown", "BackSpace", "sleep", 0.08, "keyup", "BackSpace", "sleep", 0.04)
        w.xdotool("type", "--delay", 60, "Tester")
        time.sleep(0.2)
        w.shot("nick-typed")

    mark = len(w.errors())
    w.click(722, 117)
    w.wait_line("Got in!", after=mark)
    if WALK == "quit":
        saved = open(os.path.join(w.work, "client.dat"), "rb").read()
        if len(saved) != 39 or not saved.startswith(b"Tester\x00"):
            raise Failure("Join did not save the nick first: client.dat %r" % saved)

    w.wait_screen("waiting screen", picture("waiting.png"), (200, 230, 600, 370))
    sent = len(server.peer.received())
    w.hold("Left", then=0.3)
    if any(d == b"LEFT\x00" for _, _, d in server.peer.received()[sent:]):
        raise Failure("LEFT was sent while the player waited alone")
    w.shot("waiting-for-an-opponent")

    server.peer.send_later([b"YOUARETWO\x00", b"ENEMYNICK Bob\x00", b"YOURSLOTS 1 2 3 4 5 0 6\x00",
                            board_with_tile(2, 27, 3), b"YOURBLOCK 0 5 0 6 1\x00", b"TIMELEFT 6000 1\x00",
                            b"CHAT Bob: hi\x00"])
    w.wait_line("CHAT: Bob: hi")
    w.wait_line("Set enemy nick to 'Bob'")
    background = picture("background.png")
    # The empty board where the waiting picture had its notice, and tile 3 at its cell.
    w.wait_screen("match screen", background, (200, 230, 312, 370), tolerance=0)
    tile = picture("palikat.png").crop((0, 57, 19, 76))
    cell = read_screen(w.fb).crop((46 + 19 * 2, 17 + 19 * 27, 46 + 19 * 3, 17 + 19 * 28))
    if list(cell.getdata()) != list(tile.getdata()):
        raise Failure("the board cell (2, 27) does not show tile 3")
    w.shot("match")


def walk_quit(w, meta, server):
    play(w, meta, server, seeded=False)
    network = composed("network.png")
    main_menu = picture("mainmenu.png")

    for key in ("Left", "Up", "Shift_R", "comma", "period", "F1"):
        w.hold(key, then=0.2)
    w.click(585, 580)  # the new-game area: its press and its release
    w.hold("Return", then=0.1)
    w.xdotool("key", "h")
    w.xdotool("key", "--delay", 100, "aring")
    time.sleep(0.1)
    w.shot("chat-typed")
    w.hold("Return", then=0.3)
    w.shot("chat-sent")

    mark = len(server.peer.received())
    w.hold("Escape", then=0.0)
    w.wait_screen("network game screen after the match", network, (0, 0, 800, 50))
    time.sleep(0.4)
    back = len(server.peer.received())
    w.shot("browser-after-the-match")
    time.sleep(1.0)  # the server goes on pinging for a second
    server.pinging = False

    w.click(72, 538)
    w.wait_screen("main menu", main_menu, (0, 0, 800, 300))

    options = composed("options.png")
    w.click(394, 409)
    w.wait_screen("options screen", options, (0, 0, 800, 60))
    w.shot("options")
    w.drag(300, 256, 400)   # music: (400 - 242) / 2 = 79
    w.drag(300, 316, 350)   # sound: (350 - 242) / 2 = 54
    w.shot("volumes-dragged")
    w.click(138, 255)       # music off ...
    w.shot("music-muted")
    w.click(138, 255)       # ... and on again, at 79
    w.click(138, 315)       # sound off: saved as 0
    time.sleep(0.2)
    w.shot("volumes-set")

    w.click(138, 195)
    w.wait_screen("key setup screen", composed("setkeys.png"), (0, 0, 800, 60))
    w.shot("key-setup")
    w.click(185, 271)       # shoot
    time.sleep(0.1)
    w.shot("waiting-for-a-key")
    w.hold("s", then=0.2)
    w.shot("shoot-bound-to-s")
    w.click(505, 450)
    w.wait_screen("options screen", options, (0, 0, 800, 60))
    w.click(138, 375)
    w.wait_screen("main menu", main_menu, (0, 0, 800, 300))

    w.click(394, 469)
    w.wait_screen("credits", picture("back02c.png"), (0, 0, 800, 300), tolerance=0)
    time.sleep(1.0)
    w.shot("credits")
    w.hold("Escape", then=0.0)
    w.wait_screen("main menu", main_menu, (0, 0, 800, 300))

    w.click(394, 529)
    w.ended()

    problems = []
    if w.game.returncode != 0:
        problems.append("exit status %s, not 0" % w.game.returncode)
    err = w.errors()
    if not err or err[-1] != b"Stopped sound system.\n":
        problems.append("the last line is %r, not \"Stopped sound system.\"" % (err[-1:] or [b""])[0])
    if b"Network initialized.\n" not in w.out:
        problems.append("no \"Network initialized.\" on standard output")

    client = check_servers(meta, server, problems)
    later = [d for s, d in ((s, d) for _, s, d in server.peer.received()[back:]) if s == client]
    if later:
        problems.append("the game server heard from the client after the browser was back: %r" % later)
    leaving = [d for s, d in ((s, d) for _, s, d in server.peer.received()[mark:back]) if s == client]
    if [d for d in leaving if not d.startswith(b"PONG ")] or len(leaving) > 1:
        problems.append("leaving the match sent %r" % leaving)

    keys = list(DEFAULT_KEYS)
    keys[2] = ord("s")
    expected = settings_bytes("Tester", keys, 0, 79)
    saved = open(os.path.join(w.work, "client.dat"), "rb").read()
    if saved != expected:
        problems.append("client.dat is %r, not %r" % (saved, expected))
    return problems


def walk_quitkeys(w, meta, server, seed):
    play(w, meta, server, seeded=True)
    # F10 first: Escape alone would leave the match before the quit keys are seen together.
    w.xdotool("keydown", "F10", "sleep", 0.05, "keydown", "Escape", "sleep", 0.1, "keyup", "Escape", "keyup", "F10")
    w.ended()
    problems = []
    if w.game.returncode != 1:
        problems.append("exit status %s, not 1" % w.game.returncode)
    err = w.errors()
    if b"Quitting..\n" not in err or b"Stopped sound system.\n" in err:
        problems.append("the quit keys did not end the game at once: %r" % err[-3:])
    check_servers(meta, server, problems, nick=b"Walker")
    saved = open(os.path.join(w.work, "client.dat"), "rb").read()
    if saved != seed:
        problems.append("client.dat is %r, not the %r it held" % (saved, seed))
    return problems


def check_servers(meta, server, problems, nick=b"Tester"):
    """What the two servers heard: from the client's one port only, in order."""
    heard = meta.received()
    if [d for _, _, d in heard] != [b"GIVELIST\x00"]:
        problems.append("the metaserver heard %r" % [d for _, _, d in heard])
        return None
    client = heard[0][1]
    others = [(s, d) for _, s, d in server.peer.received() if s != client]
    if others:
        problems.append("the game server heard from elsewhere: %r" % others)
    lines = [d for _, s, d in server.peer.received() if s == client]
    commands = [d for d in lines if not d.startswith(b"PONG ")]
    expected = [b"PING\x00", b"CONNECT " + nick + b"\x00"]
    if WALK == "quit":
        expected += [b"LEFT\x00", b"ROTATE\x00", b"SHOOT\x00", b"SELECTIONLEFT\x00", b"SELECTIONRIGHT\x00",
                     b"NEWGAME\x00", b"NEWGAME\x00", b"NEWGAME\x00", b"CHAT h\x82\x00"]
    if commands != expected:
        problems.append("the game server heard %r, not %r" % (commands, expected))
    # Each PING n is answered once, in order, by PONG n.
    pongs = [int(d[5:-1]) for d in lines if d.startswith(b"PONG ")]
    if pongs != list(range(1, len(pongs) + 1)) or len(pongs) < 2 or len(pongs) > server.number:
        problems.append("the PONGs were %r for %d PINGs" % (pongs, server.number))
    return client


def take_precedence():
    """The walk plays in real time: a key held for 80 ms must reach the game as one press, not as
    none and not as two (the game repeats a held key after 140 ms), and the game must see a
    click's press and its release in different steps. On a machine busy with other work the game,
    the X server or xdotool can lose the processor for longer than that. Where it may (as root),
    the walk raises its scheduling priority, and with it that of everything it starts."""
    try:
        os.nice(-10)
    except PermissionError:
        pass


def main():
    enter_private_network()
    take_precedence()
    os.makedirs(SHOTS, exist_ok=True)
    for old in os.listdir(SHOTS):
        if old.endswith(".png"):
            os.remove(os.path.join(SHOTS, old))
    work = tempfile.mkdtemp(prefix="ravelith-walk-%d-" % os.getpid(), dir="/tmp")
    fb = os.path.join(work, "fb")
    os.mkdir(fb)
    for folder in ("data", "fonts"):
        os.symlink(os.path.join(SOURCE, folder), os.path.join(work, folder))
    seed = None
    if WALK == "quitkeys":
        keys = list(DEFAULT_KEYS)
        keys[6] = 0xFFFF  # a damaged new-game binding, kept as it is
        seed = settings_bytes("Walker", keys, 100, 60)
        open(os.path.join(work, "client.dat"), "wb").write(seed)

    read_end, write_end = os.pipe()
    xvfb = subprocess.Popen(["Xvfb", "-displayfd", str(write_end), "-screen", "0", "800x600x24", "-fbdir", fb,
                             "-nolisten", "tcp", "-noreset", "-nocursor", "-ardelay", "60000"],
                            pass_fds=[write_end], stdout=subprocess.DEVNULL,
                            stderr=open(os.path.join(work, "xvfb.log"), "w"))
    os.close(write_end)
    server = gameserver()
    meta = peer(8855, metaserver_answer(listing(server.peer.port)))
    meta.start()
    server.peer.start()
    w = None
    try:
        display = os.read(read_end, 64).decode().strip()
        w = walk(work, fb, display)
        w.start(GAME)
        problems = walk_quit(w, meta, server) if WALK == "quit" else walk_quitkeys(w, meta, server, seed)
    except Failure as failure:
        problems = [str(failure)]
        if w is not None and w.game is not None:
            try:
                w.shot("when-it-failed")
            except Exception:
                pass
    finally:
        if w is not None and w.game is not None and w.game.poll() is None:
            w.game.kill()
            w.game.wait()
        meta.stopping = server.peer.stopping = True
        stop(xvfb)
    if w is not None:
        time.sleep(0.2)  # the readers take the last lines
        err = b"".join(w.errors())
        if b"String=(null)" in err or b"Server hasn't pinged" in err:
            problems.append("stderr has a line it should not have")
        if b"ERROR: AddressSanitizer" in err or b"ERROR: LeakSanitizer" in err or b"runtime error:" in err:
            problems.append("the sanitizers reported:\n" + err.decode(errors="replace")[-4000:])
    shutil.rmtree(work, ignore_errors=True)
    if problems:
        print("walk %s failed:" % WALK)
        for p in problems:
            print("  " + p)
        if w is not None:
            print("stderr ended with:", b"".join(w.errors()[-15:]).decode(errors="replace"))
        print("screens of the walk:", SHOTS)
        return 1
    print("walk %s passed; screens of the walk: %s" % (WALK, SHOTS))
    return 0


sys.exit(main())
