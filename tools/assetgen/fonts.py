"""The three bitmap fonts: a strip of glyphs and an 800-byte metrics file each."""

import os
import struct

from PIL import Image, ImageDraw

from .drawing import CLK, COND_B, INK, P, SANS_B, new, save_png, ttf

# Codes 33..126 are ASCII; 127..132 are the Nordic letters in the order the keyboard maps them.
CHARS = [chr(c) for c in range(33, 127)] + list('\u00c5\u00c4\u00d6\u00e5\u00e4\u00f6')

FONT_TABLE = {  # number: (file, face, size, key, fringe target, space width, spacing)
    0: ('font116', SANS_B, 52, (0, 0, 0), CLK, 30, 10),
    1: ('chatfont', COND_B, 11, (255, 255, 255), P, 3, 1),
    2: ('onwood', COND_B, 16, (255, 255, 255), P, 6, 3),
}


def nudge_from(c, key, margin=8):
    if all(abs(c[i] - key[i]) < margin for i in range(3)):
        return tuple(key[i] + margin if key[i] < 128 else key[i] - margin for i in range(3))
    return c


def make_font(n, thresh=40):
    """Renders font n: the strip, the 800-byte metrics, and the widths for the checks."""
    name, face, size, key, fringe, space, spacing = FONT_TABLE[n]
    ink = INK[n]
    f = ttf(face, size)
    bbs = {c: f.getbbox(c, anchor='ls') for c in CHARS}
    top = min(b[1] for b in bbs.values())
    bot = max(b[3] for b in bbs.values())
    height, base = bot - top, -top
    dw = max(bbs[c][2] - bbs[c][0] for c in '0123456789')
    cells = []
    for c in CHARS:
        x0, _, x1, _ = bbs[c]
        w, off = x1 - x0, -x0
        if c.isdigit():   # tabular digits: the clock, scores and pings don't jitter
            off += (dw - w) // 2
            w = dw
        m = Image.new('L', (w, height), 0)
        ImageDraw.Draw(m).text((off, base), c, font=f, anchor='ls', fill=255)
        if n == 1 and c == '.':
            # A shortened server name is "..." and up to 260 px more, right-aligned at x 290 in
            # the list: without its blank right column the first dot stays right of x 16, where
            # the list's restore begins, and leaves nothing behind when the list scrolls.
            inked = [xx for xx in range(w) if any(m.getpixel((xx, yy)) >= thresh
                                                   for yy in range(height))]
            w = inked[-1] + 1
            m = m.crop((0, 0, w, height))
        cells.append((w, m))
    gap = 2
    strip = new(sum(w for w, _ in cells) + gap * (len(cells) + 1), height, key)
    px = strip.load()
    recs, x = [], gap
    for w, m in cells:
        mp = m.load()
        for yy in range(height):
            for xx in range(w):
                a = mp[xx, yy]
                if a >= thresh:
                    t = min(1.0, a / 255 * 1.15)
                    col = tuple(int(round(ink[i] * t + fringe[i] * (1 - t))) for i in range(3))
                    px[x + xx, yy] = nudge_from(col, key)
        recs.append((x, w))
        x += w + gap
    dat = b''.join(struct.pack('<ii', rx, rw) for rx, rw in recs)
    assert len(dat) == 800
    widths = {c: w for c, (_, w) in zip(CHARS, recs)}
    return strip, dat, dict(height=height, widths=widths, space=space, spacing=spacing,
                            recs=recs, key=key, name=name)


class BitmapFont:
    """The game's text drawing, for the previews and the fit checks."""

    def __init__(self, strip, metrics):
        self.strip = strip
        self.m = metrics
        self.h = metrics['height']
        key = metrics['key']
        # A mask of the non-key pixels, for keyed blits.
        data = [0 if p == key else 255 for p in strip.getdata()]
        self.alpha = Image.new('L', strip.size)
        self.alpha.putdata(data)

    def char_width(self, ch):
        if ch == ' ':
            return self.m['space'] + self.m['spacing']
        w = self.m['widths'].get(ch)
        return (w or 0) + self.m['spacing']

    def text_width(self, s):
        return sum(self.char_width(c) for c in s)

    def print(self, img, s, x, y, flags=0):
        wdt = self.text_width(s)
        if flags & 0x10:
            x -= int(wdt / 2)
        if flags & 0x100:
            y -= self.h // 2
        if flags & 0x1000:
            x -= wdt
        for c in s:
            if c != ' ' and c in self.m['widths']:
                i = CHARS.index(c)
                gx, gw = self.m['recs'][i]
                cell = self.strip.crop((gx, 0, gx + gw, self.h))
                img.paste(cell, (x, y), self.alpha.crop((gx, 0, gx + gw, self.h)))
            x += self.char_width(c)


def write_fonts(out):
    fonts = {}
    for n in (0, 1, 2):
        strip, dat, m = make_font(n)
        save_png(os.path.join(out, 'fonts'), m['name'] + '.png', strip)
        with open(os.path.join(out, 'fonts', m['name'] + '.dat'), 'wb') as f:
            f.write(dat)
        fonts[n] = BitmapFont(strip, m)
    return fonts
