"""The rules every file must keep (also checked by tests/assets)."""

import array
import os
import re
import subprocess
import sys
import tempfile
import wave

from PIL import Image

from .drawing import P_DARK, RED_KEY, SANS_B, keymask, ttf
from .fonts import CHARS
from .geometry import (
    BAR_H, BAR_W, BAR_X, BOARD, CAP_DOWN_H, CHAT_INPUT_AT, CHAT_LINE, CHAT_PANEL, CHAT_ROOM, CLOCK,
    CLOCK_AT, COLUMN_CLEAR, COLUMN_X, CREDITS_BAND, CREDITS_PANEL, CREDITS_X, FRAME_MAX, H, HALVES,
    HEADER_ROW, ICON_SIZE, ICON_X, KEY_FIELD, KEY_NAME_AT, LINES_CAPTION, LIST_FITS, LIST_HEADERS,
    NAME_TAIL, NET_BOXES, NICK_MAX, PING_RESTORE, SCORE_CAPTION, SEL_H, SEL_W, SEL_X, SEL_Y,
    SLOT_SIZE, STATUS, STATUS_AT, TRACK, W, YESNO_SIZE)
from .inventory import FILES
from .music import LOOPS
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
    # Selection frames: rings at most FRAME_MAX px thick, inside pure black.
    sel = png('data/selected.png')
    clear = SLOT_SIZE - 2 * FRAME_MAX
    for k, side in enumerate(('left', 'right')):
        x, y = SLOT_SIZE * k + FRAME_MAX, FRAME_MAX
        need(sel.crop((x, y, x + clear, y + clear)).getcolors() == [(clear * clear, (0, 0, 0))],
             'selected.png: %s frame not black inside' % side)
    # Yes and no share one key mask.
    yn = png('data/yesno.png')
    s = YESNO_SIZE
    mask = [p == RED_KEY for p in yn.crop((0, 0, s, s)).getdata()]
    need(mask == [p == RED_KEY for p in yn.crop((s, 0, 2 * s, s)).getdata()],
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
    need([down.getpixel((x, CAP_DOWN_H - 1)) for x in range(BAR_W)] == track,
         'bar_down.png: the last row is no track row')
    sel = png('data/nd_selection.png')
    over_bar = sel.crop((BAR_X - SEL_X, 0, SEL_W, SEL_H))
    need(over_bar.tobytes() == net.crop((BAR_X, SEL_Y, SEL_X + SEL_W, SEL_Y + SEL_H)).tobytes(),
         'nd_selection.png: the scroll column is not a copy of the network screen')
    bar = png('data/nd_bar.png')
    need(len(set(bar.crop((0, y, BAR_W, y + 1)).tobytes() for y in range(BAR_H))) == 1,
         'nd_bar.png: rows differ')
    # What the fonts must fit.
    f0, f1, f2 = fonts[0], fonts[1], fonts[2]
    port_box = next(w for _, _, w, _, cap in NET_BOXES if cap == 'Port')
    ping_area = min(half['ping_at'][0] - half['ping'][0] for half in HALVES)
    # A key name is centred on its place in the field restored around it: its last inked column,
    # x - floor(width / 2) + width - 1 - spacing, is inside the field (x 332 in 257..399 leaves
    # 138 px).
    key_name = min(2 * (r[2] - at[0] + 1 + f1.m['spacing'])
                   for r, at in zip(KEY_FIELD, KEY_NAME_AT))
    fits = [
        (f2.h <= STATUS[3] - STATUS[1] + 1, 'font 2 taller than the status line'),
        (f2.text_width('65535_') <= port_box,
         'font 2: five digits and the cursor overflow the port box'),
        (f2.text_width('9999 ms') <= ping_area, 'font 2: "9999 ms" overflows the ping area'),
        (f1.h <= CHAT_LINE, 'font 1 taller than the chat line pitch'),
        (shortened_name_left(f1) >= SEL_X,
         'font 1: a shortened server name begins left of the list'),
        (max(f1.text_width(s) for s in KEY_NAMES) <= key_name,
         'font 1: a key name overflows its field'),
        # Centred on the clock's y, the digits' top row is inside the clock area.
        (f0.h <= 2 * (CLOCK_AT[1] - CLOCK[1]) + 1, 'font 0 taller than the clock area'),
        (f0.text_width('60:') <= CLOCK_AT[0] - CLOCK[0], 'font 0: minutes overflow the clock area'),
        (f0.text_width('00') - f0.m['spacing'] <= CLOCK[2] - CLOCK_AT[0],
         'font 0: seconds overflow the clock area'),
    ]
    bad += [what for ok, what in fits if not ok]
    bad += list_column_problems(over, f1)
    bad += match_text_problems(f1, f2)
    bad += menu_text_problems(f2)
    for n, f in fonts.items():
        for x, w in f.m['recs']:
            if w <= 0 or x + w > f.strip.width:
                bad.append('font %d: bad glyph record (%d, %d)' % (n, x, w))
    for name, (_, _, seconds) in LOOPS.items():
        bad += loop_problems(os.path.join(out, 'data', name), int(round(seconds * RATE)))
    for name in FILES:
        if name.endswith('.wav'):
            with wave.open(os.path.join(out, name)) as w:
                need(w.getframerate() == RATE and w.getsampwidth() == 2, name + ': not 16-bit 44.1 kHz')
    return bad


def list_column_problems(network, f1):
    """The server list's columns stay apart: each column's widest realistic text, right-aligned
    at its x, begins where LIST_FITS allows; each header lies over its own column, as the
    picture network.png shows it."""
    bad = []
    for column, text, leftmost, left_of in LIST_FITS:
        start = COLUMN_X[column] - f1.text_width(text)
        if start < leftmost:
            bad.append('font 1: "%s" begins at x %d in the list, over %s (from %d on)'
                       % (text, start, left_of, leftmost))
    # Each header, as network.png shows it, lies over its own column: from where the column's
    # text may begin (the name from the list's left edge, the info text between the version and
    # the ping restore) to its x, and ends at its x (the info's is centred on it). Nothing else is
    # inked in the header row but the three icons.
    spans = dict((column, (leftmost, COLUMN_X[column] - 1))
                 for column, _, leftmost, _ in LIST_FITS)
    spans['Server'] = (SEL_X, COLUMN_X['Server'] - 1)
    spans['Info'] = (COLUMN_X['Ver'] + COLUMN_CLEAR, PING_RESTORE[0] - 1)
    net = network.convert('RGB')
    px = net.load()
    icons = set(x for x0 in ICON_X for x in range(x0, x0 + ICON_SIZE))
    inked = [x for x in range(SEL_X, BAR_X) if x not in icons
             and any(px[x, y] != P_DARK for y in range(HEADER_ROW[0], HEADER_ROW[1] + 1))]
    for x in inked:
        if not any(lo <= x <= hi for lo, hi in spans.values()):
            bad.append('network.png: the header row is inked at x %d, between two columns' % x)
            break
    for name, x, anchor in LIST_HEADERS:
        lo, hi = spans[name]
        ink = [i for i in inked if lo <= i <= hi]
        if not ink:
            bad.append('network.png: no header "%s" over its column (%d..%d)' % (name, lo, hi))
        elif (anchor == 'r' and ink[-1] < x - 1 - COLUMN_CLEAR
              or anchor == 'm' and abs(ink[0] + ink[-1] - 2 * x) > 2 * COLUMN_CLEAR):
            bad.append('network.png: header "%s" (x %d..%d) is not at its column\'s x %d'
                       % (name, ink[0], ink[-1], x))
    return bad


def last_ink(f, s, x, flags):
    """The first and last column that text s covers when the game prints it at x."""
    w = f.text_width(s)
    if flags & 0x10:
        x -= int(w / 2)
    if flags & 0x1000:
        x -= w
    return x, x + w - 1 - f.m['spacing']


def match_text_problems(f1, f2):
    """The match screen: nicks, scores and lines each inside the area restored under them."""
    bad = []
    widest = max(CHARS, key=lambda c: f2.char_width(c))
    nick = widest * NICK_MAX
    for side, half in zip(('top', 'bottom'), HALVES):
        x0, x1 = last_ink(f2, nick, half['nick_at'][0], 0x10)
        if x0 < half['nick'][0] or x1 > half['nick'][2]:
            bad.append('font 2: a nick of %d "%s" leaves the %s nick area'
                       % (NICK_MAX, widest, side))
        for key, area, caption in (('score_at', 'score', SCORE_CAPTION),
                                   ('lines_at', 'lines', LINES_CAPTION)):
            at, r = half[key], half[area]
            x0, x1 = last_ink(f2, '999999', at[0], 0x1000)
            label, cx, size = caption
            caption_end = cx + ttf(SANS_B, size).getbbox(label, anchor='lm')[2] - 1
            if x0 < caption_end + COLUMN_CLEAR or x1 > r[2]:
                bad.append('font 2: six digits of %s run into "%s" or leave the area (%s half)'
                           % (area, label, side))
        for key, area in (('score_at', 'score'), ('lines_at', 'lines'), ('ping_at', 'ping')):
            top = half[key][1] - f2.h // 2
            if top < half[area][1] or top + f2.h - 1 > half[area][3]:
                bad.append('font 2: taller than the %s area (%s half)' % (area, side))
    # A chat line is "<nick>" and the typed text: beside a nick of twenty of the widest letters,
    # the chat box still takes the cursor and eight of them.
    widest1 = max(CHARS, key=lambda c: f1.char_width(c))
    room = CHAT_ROOM - f1.text_width(widest1 * NICK_MAX) - f1.text_width('<>')
    if room < f1.text_width('_' + widest1 * 8):
        bad.append('font 1: the chat box beside a long nick is %d px wide' % room)
    if CHAT_INPUT_AT[1] + f1.h - 1 > CHAT_PANEL[3]:
        bad.append('font 1: the chat input runs off the chat panel')
    return bad


def menu_text_problems(f2):
    """Font 2 in the menus: text boxes, the status line's messages and the credits."""
    bad = []
    for x, y, w, field, cap in NET_BOXES:
        # Inside the field's 1-px border.
        if y + f2.h - 1 > field[3] - 1:
            bad.append('font 2: taller than the %s box' % cap)
    for s in STATUS_MESSAGES:
        if last_ink(f2, s, STATUS_AT[0], 0)[1] > STATUS[2]:
            bad.append('font 2: status "%s" runs off the screen' % s)
    above, band = CREDITS_BAND
    if f2.h // 2 > above or f2.h - f2.h // 2 > band - above:
        bad.append('font 2: a credits line is taller than its restored band')
    for s in credit_lines():
        x0, x1 = last_ink(f2, s, CREDITS_X, 0x10)
        if s and (x0 < CREDITS_PANEL[0] or x1 > CREDITS_PANEL[2]):
            bad.append('font 2: the credits line "%s" leaves the parchment' % s)
    return bad


def credit_lines():
    """The credits' lines as the program holds them: src/menu/creditlines.inc, one C string
    literal and a comma per line, with // comments and blank lines between them."""
    path = os.path.join(os.path.dirname(os.path.dirname(os.path.dirname(
        os.path.abspath(__file__)))), 'src', 'menu', 'creditlines.inc')
    lines = []
    with open(path, encoding='utf-8') as f:
        for k, line in enumerate(f, 1):
            line = line.strip()
            if not line or line.startswith('//'):
                continue
            m = re.fullmatch(r'"((?:[^"\\]|\\["\\])*)",', line)
            if not m:
                raise ValueError('%s:%d: not one "text", per line' % (path, k))
            lines.append(re.sub(r'\\(.)', r'\1', m.group(1)))
    return lines


def shortened_name_left(f1):
    """The first inked column of the widest shortened server name: "..." and NAME_TAIL px,
    right-aligned at the server column's x."""
    x, w = f1.m['recs'][CHARS.index('.')]
    ink = min(xx for xx in range(w)
              if any(f1.strip.getpixel((x + xx, yy)) != f1.m['key'] for yy in range(f1.h)))
    return COLUMN_X['Server'] - f1.text_width('...') - NAME_TAIL + ink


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
             'right meta', 'compose', 'world 95', 'enter', 'equals', 'keypad enter',
             'unknown key']

# Every fixed message of the network screen's status line; "Couldn't connect: " is shown with the
# reason of the longest realistic refusal, our own. The line cannot hold every reason: a server
# may send up to 199 characters, and 800 px take fewer than 70, so a long reason runs off the right
# edge (nothing is restored there but the line itself).
STATUS_MESSAGES = ['Pinging servers...', "Couldn't resolve host!", 'Trying to connect...',
                   "Couldn't connect: No answer from server.", 'Resolving metaserver...',
                   "Couldn't resolve. Are you online?", 'Contacting metaserver...']

# Places where the layout cannot hold every realistic value, so that no rule can check them:
# - the list's info text (centred on x 615) is the server's free text: a long one runs into
#   the version and under the ping restore;
# - the nick, host and masked boxes refuse a character that would not fit, so a 20-letter nick
#   of wide letters or a long host name is cut short while it is typed, never drawn outside;
# - a chat line received from the server may be longer than the history area's 445 px.
