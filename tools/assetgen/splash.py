"""The splash screen, shown while everything else loads."""

import os

from PIL import Image, ImageDraw

from .drawing import SANS, SANS_B, SERIF_B, TILE_COLOURS, mix, new, text, ttf
from .geometry import CELL, H, W
from .match import tile


def draw_splash():
    img = new(W, H, (0, 0, 0))
    d = ImageDraw.Draw(img)
    for y in range(H):
        t = y / (H - 1)
        d.line([0, y, W - 1, y], fill=mix((30, 34, 60), (8, 9, 16), t))
    # Blocks drifting down both sides, dimmed.
    layout = [(1, [(0, 0), (1, 0), (2, 0), (1, 1)], 40, 430),
              (6, [(0, 0), (1, 0), (2, 0), (3, 0)], 60, 500),
              (4, [(0, 0), (0, 1), (0, 2), (1, 2)], 700, 420),
              (7, [(0, 0), (1, 0), (0, 1), (1, 1)], 680, 520),
              (3, [(1, 0), (2, 0), (0, 1), (1, 1)], 120, 540),
              (2, [(0, 0), (1, 0), (1, 1), (2, 1)], 600, 540),
              (5, [(1, 0), (1, 1), (1, 2), (0, 2)], 740, 340)]
    for v, cells, x, y in layout:
        t = Image.eval(tile(TILE_COLOURS[v]), lambda c: c * 2 // 3)
        for cx, cy in cells:
            img.paste(t, (x + CELL * cx, y + CELL * cy))
    text(img, (400, 170), 'Corvalen presents', 26, (200, 206, 230), face=SANS)
    f = ttf(SERIF_B, 110)
    for k in range(6, 0, -1):
        d.text((400 + k, 280 + k), 'RAVELITH', font=f, fill=(20 + 6 * k, 12 + 3 * k, 4), anchor='mm')
    d.text((400, 280), 'RAVELITH', font=f, fill=(242, 206, 110), anchor='mm')
    text(img, (400, 370), 'a falling-block duel for two', 20, (180, 186, 214), face=SANS)
    text(img, (400, 560), 'Loading\u2026', 18, (150, 156, 190), face=SANS_B)
    return img


def write_splash(out):
    # Baseline with full-resolution colour, so that the lettering stays sharp.
    draw_splash().save(os.path.join(out, 'data', 'corvalen.jpg'), 'JPEG', quality=90,
                       subsampling=0, progressive=False, optimize=False)
