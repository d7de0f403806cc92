"""The faces, the palette and the drawing helpers the pictures share."""

import os

from PIL import Image, ImageDraw, ImageFont

FONTDIR = '/usr/share/fonts/truetype/dejavu'
SANS = FONTDIR + '/DejaVuSans.ttf'
SANS_B = FONTDIR + '/DejaVuSans-Bold.ttf'
COND_B = FONTDIR + '/DejaVuSansCondensed-Bold.ttf'
SERIF_B = FONTDIR + '/DejaVuSerif-Bold.ttf'


# Palette

P = (232, 216, 182)          # parchment: under every text the fonts 1 and 2 draw
P_DARK = (214, 194, 150)
BG = (34, 38, 58)            # match screen
BG_LINE = (48, 54, 80)
WELL = (20, 22, 36)
GRID = (30, 33, 52)
CLK = (28, 32, 52)
SLOT = (58, 64, 92)
FACE = (214, 178, 124)
FACE_HI = (240, 214, 170)
FACE_SH = (120, 82, 46)
FACE_LINE = (70, 44, 22)
FACE_INK = (50, 30, 15)
WOOD_INK = (244, 232, 204)   # light text on wood
WOOD_SHADOW = (38, 22, 10)
RED_KEY = (255, 0, 0)

INK = {0: (255, 220, 100), 1: (24, 28, 48), 2: (60, 34, 14)}

TILE_COLOURS = [None, (160, 80, 200), (220, 60, 60), (70, 190, 80), (240, 150, 40),
                (60, 110, 230), (60, 200, 220), (235, 215, 60)]   # T Z S L J I O


# Helpers

_fonts = {}


def ttf(path, size):
    key = (path, size)
    if key not in _fonts:
        _fonts[key] = ImageFont.truetype(path, size)
    return _fonts[key]


def new(w, h, colour):
    return Image.new('RGB', (w, h), colour)


def box(r):
    """PIL's rectangle from an inclusive rectangle."""
    return [r[0], r[1], r[2], r[3]]


def size_of(r):
    return r[2] - r[0] + 1, r[3] - r[1] + 1


def crop(img, r):
    return img.crop((r[0], r[1], r[2] + 1, r[3] + 1))


def mix(a, b, t):
    return tuple(int(round(a[i] + (b[i] - a[i]) * t)) for i in range(3))


def shade(c, f):
    return tuple(max(0, min(254, int(round(v * f)))) for v in c)


def text(img, xy, s, size, ink, anchor='mm', face=SANS_B, shadow=None, offset=(1, 1)):
    d = ImageDraw.Draw(img)
    f = ttf(face, size)
    if shadow is not None:
        d.text((xy[0] + offset[0], xy[1] + offset[1]), s, font=f, fill=shadow, anchor=anchor)
    d.text(xy, s, font=f, fill=ink, anchor=anchor)


def wood_text(img, xy, s, size, anchor='mm', face=SANS_B):
    """Light lettering with a dark drop shadow, legible on every shade of the wood."""
    d = ImageDraw.Draw(img)
    f = ttf(face, size)
    for dx, dy in ((1, 1), (2, 2), (1, 2), (2, 1), (0, 1), (1, 0)):
        d.text((xy[0] + dx, xy[1] + dy), s, font=f, fill=WOOD_SHADOW, anchor=anchor)
    d.text(xy, s, font=f, fill=WOOD_INK, anchor=anchor)


def sunk_panel(img, r, fill=P, radius=4):
    """An area set into the wood: a dark rim, then a light one, then the fill."""
    d = ImageDraw.Draw(img)
    x1, y1, x2, y2 = r
    d.rounded_rectangle([x1 - 2, y1 - 2, x2 + 2, y2 + 2], radius + 2, fill=(74, 46, 24))
    d.rounded_rectangle([x1 - 1, y1 - 1, x2 + 1, y2 + 1], radius + 1, fill=(196, 170, 128))
    d.rounded_rectangle(box(r), radius, fill=fill)


def field(img, r):
    """A text field: parchment with a 1-px border and an inner shadow outside the text area."""
    d = ImageDraw.Draw(img)
    d.rectangle([r[0] - 1, r[1] - 1, r[2] + 1, r[3] + 1], outline=(196, 170, 128))
    d.rectangle(box(r), fill=P, outline=(74, 46, 24))
    d.line([r[0] + 1, r[1] + 1, r[2] - 1, r[1] + 1], fill=(206, 188, 150))
    d.line([r[0] + 1, r[1] + 1, r[0] + 1, r[3] - 1], fill=(206, 188, 150))


def bevel_button(img, r, label, pressed, size=17, face_font=SANS_B):
    """A raised wooden button filling exactly the inclusive rectangle r; pressed = pushed in."""
    d = ImageDraw.Draw(img)
    x1, y1, x2, y2 = r
    face = shade(FACE, 0.88) if pressed else FACE
    hi, sh = (FACE_SH, FACE_HI) if pressed else (FACE_HI, FACE_SH)
    d.rounded_rectangle([x1, y1, x2, y2], 7, fill=FACE_LINE)
    d.rounded_rectangle([x1 + 1, y1 + 1, x2 - 1, y2 - 1], 6, fill=sh)
    d.rounded_rectangle([x1 + 1, y1 + 1, x2 - 3, y2 - 3], 6, fill=hi)
    d.rounded_rectangle([x1 + 3, y1 + 3, x2 - 3, y2 - 3], 4, fill=face)
    # A soft sheen on the upper half of a raised face, none on a pushed one.
    if not pressed:
        for k in range(0, (y2 - y1) // 2 - 4):
            c = mix(face, FACE_HI, 0.35 * (1 - k / ((y2 - y1) / 2 - 4)))
            d.line([x1 + 5, y1 + 4 + k, x2 - 5, y1 + 4 + k], fill=c)
    cx = (x1 + x2 + 1) / 2 + (1 if pressed else 0)
    cy = (y1 + y2 + 1) / 2 + (1 if pressed else 0)
    f = ttf(face_font, size)
    if not pressed:
        d.text((cx, cy + 1), label, font=f, fill=(246, 228, 196), anchor='mm')
    d.text((cx, cy), label, font=f, fill=FACE_INK, anchor='mm')


def save_png(out, name, img, size=None):
    assert img.mode == 'RGB', name
    if size:
        assert img.size == size, (name, img.size, size)
    path = os.path.join(out, name)
    img.save(path, 'PNG', optimize=False, compress_level=9)


def keymask(img, key):
    m = Image.new('L', img.size)
    m.putdata([0 if p == key else 255 for p in img.getdata()])
    return m
