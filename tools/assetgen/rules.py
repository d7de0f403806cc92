"""The rules every file must keep (also checked by tests/assets)."""

import array
import os
import subprocess
import sys
import tempfile
import wave

from PIL import Image

from .drawing import RED_KEY, keymask
from .fonts import CHARS
from .geometry import BAR_H, BOARD, H, TRACK, W
from .inventory import FILES
from .sound import RATE


def validate(out, fonts):
    bad = []

    def need(cond, what):
        if not cond:
            bad.append(what)

    def png(name):
        return Image.open(os.path.join(out, name))

    for name in FILES:
        need(os.path.exists(os.path.join(out, name)), 'missing ' + name)
        if name.endswith('.png'):
            need(png(name).mode == 'RGB', name + ' is not 8-bit RGB')
    # Selection frames: rings at most 6 px thick, inside pure black.
    sel = png('data/selected.png')
    inside = sel.crop((6, 6, 84, 84)).getcolors()
    need(inside == [(78 * 78, (0, 0, 0))], 'selected.png: left frame not black inside')
    need(sel.crop((96, 6, 174, 84)).getcolors() == [(78 * 78, (0, 0, 0))],
         'selected.png: right frame not black inside')
    # Yes and no share one key mask.
    yn = png('data/yesno.png')
    mask = [p == RED_KEY for p in yn.crop((0, 0, 28, 28)).getdata()]
    need(mask == [p == RED_KEY for p in yn.crop((28, 0, 56, 28)).getdata()],
         'yesno.png: the icons have different masks')
    # Result overlays.
    for name in ('data/youwon.png', 'data/youlost.png'):
        img = png(name)
        px = img.load()
        for y in range(H):
            for x in range(W):
                c = px[x, y]
                if 255 in c:
                    continue
                on_board = BOARD[0] <= x <= BOARD[2] and BOARD[1] <= y <= BOARD[3]
                if c == (0, 0, 0):
                    if not on_board:
                        bad.append('%s: black at (%d,%d) outside the board' % (name, x, y))
                        break
                elif max(c) > 247 or max(c) < 8:
                    bad.append('%s: pixel %s at (%d,%d) is neither key nor opaque' % (name, c, x, y))
                    break
    # The scroll bar's parts against the composed network screen.
    net = Image.open(os.path.join(out, 'data/back02a.png')).copy()
    over = png('data/network.png')
    net.paste(over, (0, 0), keymask(over, RED_KEY))
    track = [net.getpixel((x, TRACK[1])) for x in range(TRACK[0], TRACK[2] + 1)]
    for y in range(TRACK[1], TRACK[3] + 1):
        if [net.getpixel((x, y)) for x in range(TRACK[0], TRACK[2] + 1)] != track:
            bad.append('network.png: track row %d differs' % y)
            break
    down = png('data/bar_down.png')
    need([down.getpixel((x, 3)) for x in range(20)] == track, 'bar_down.png: row 3 is no track row')
    sel = png('data/nd_selection.png')
    need(sel.crop((737, 0, 756, 320)).tobytes() == net.crop((753, 167, 772, 487)).tobytes(),
         'nd_selection.png: the scroll column is not a copy of the network screen')
    bar = png('data/nd_bar.png')
    need(len(set(bar.crop((0, y, 20, y + 1)).tobytes() for y in range(BAR_H))) == 1,
         'nd_bar.png: rows differ')
    # What the fonts must fit.
    f0, f1, f2 = fonts[0], fonts[1], fonts[2]
    fits = [
        (f2.h <= 22, 'font 2 taller than the status line'),
        (f2.text_width('65535_') <= 79, 'font 2: five digits and the cursor overflow the port box'),
        (f2.text_width('9999 ms') <= 93, 'font 2: "9999 ms" overflows the ping area'),
        (f1.h <= 15, 'font 1 taller than the chat line pitch'),
        # Right-aligned at 747, the ping must begin inside its restore, x 707..748.
        (f1.text_width('9999') <= 40, 'font 1: "9999" overflows the list ping column'),
        (shortened_name_left(f1) >= 16, 'font 1: a shortened server name begins left of the list'),
        # Centred on x 332 in the field restored at x 257..399 (and on 644 in 571..712), a name's
        # last inked column, 330 + ceil(width / 2), is at most 399.
        (max(f1.text_width(s) for s in KEY_NAMES) <= 138, 'font 1: a key name overflows its field'),
        (f0.h <= 69, 'font 0 taller than the clock area'),
        (f0.text_width('60:') <= 209, 'font 0: minutes overflow the clock area'),
        (f0.text_width('00') - 10 <= 160, 'font 0: seconds overflow the clock area'),
    ]
    bad += [what for ok, what in fits if not ok]
    for n, f in fonts.items():
        for x, w in f.m['recs']:
            if w <= 0 or x + w > f.strip.width:
                bad.append('font %d: bad glyph record (%d, %d)' % (n, x, w))
    for name, seconds in (('data/kvstmenu.ogg', 40.0), ('data/llydian.ogg', 32.0)):
        bad += loop_problems(os.path.join(out, name), int(round(seconds * RATE)))
    for name in FILES:
        if name.endswith('.wav'):
            with wave.open(os.path.join(out, name)) as w:
                need(w.getframerate() == RATE and w.getsampwidth() == 2, name + ': not 16-bit 44.1 kHz')
    return bad


def shortened_name_left(f1):
    """The first inked column of the widest shortened server name: "..." and 260 px, right-aligned
    at x 290."""
    x, w = f1.m['recs'][CHARS.index('.')]
    ink = min(xx for xx in range(w)
              if any(f1.strip.getpixel((x + xx, yy)) != f1.m['key'] for yy in range(f1.h)))
    return 290 - f1.text_width('...') - 260 + ink


def loop_problems(path, frames):
    """Decodes a music file: it must hold the whole loop and nothing more, and the step from its
    last sample back to its first must be no bigger than the music's ordinary steps."""
    with tempfile.TemporaryDirectory() as tmp:
        wav = os.path.join(tmp, 'decoded.wav')
        subprocess.run(['oggdec', '-Q', '-o', wav, path], check=True)
        with wave.open(wav) as w:
            n, ch = w.getnframes(), w.getnchannels()
            a = array.array('h', w.readframes(n))
    if sys.byteorder == 'big':
        a.byteswap()
    bad = []
    name = os.path.basename(path)
    if n != frames:
        bad.append('%s: %d frames, the loop is %d' % (name, n, frames))
    for c in range(ch):
        x = a[c::ch]
        steps = sorted(abs(x[i + 1] - x[i]) for i in range(0, n - 1, 7))
        if abs(x[0] - x[-1]) > steps[int(len(steps) * 0.99)]:
            bad.append('%s: the loop clicks (channel %d)' % (name, c))
    return bad


# Long key names the key setup shows (SDL's own names, lower case).
KEY_NAMES = ['right shift', 'left shift', 'right ctrl', 'left super', 'right super',
             'print screen', 'scroll lock', 'caps lock', 'numlock', 'backspace', 'page down',
             'right meta', 'compose', 'world 95', 'enter', 'equals', 'keypad enter']
