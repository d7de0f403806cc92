"""The match pictures: the board and panels, the tiles, the selection frames, the yes and no
icons, the result overlays and the waiting screen."""

import os

from PIL import Image, ImageChops, ImageDraw, ImageFilter

from .drawing import (
    BG, CLK, GRID, P, RED_KEY, SANS, SANS_B, SERIF_B, SLOT, TILE_COLOURS, WELL, box, mix, new,
    save_png, shade, text, ttf)
from .geometry import (
    BOARD, BOARD_COLS, BOARD_FRAME, BOARD_ROWS, CELL, CHAT_PANEL, CLOCK, H, HALVES,
    LINES_CAPTION, NEWGAME_AREA, PREVIEW_AT, QUIT_AREA, SCORE_CAPTION, SLOTS, SLOT_SIZE, SLOT_X,
    TILES, W, YESNO_AT, YESNO_SIZE)


def tile(colour):
    """One block tile, a cell in size: outline, light top and left, dark bottom and right, a small
    gloss."""
    img = new(CELL, CELL, colour)
    d = ImageDraw.Draw(img)
    e = CELL - 1
    light = mix(colour, (255, 255, 255), 0.5)
    light2 = mix(colour, (255, 255, 255), 0.22)
    dark = shade(colour, 0.62)
    dark2 = shade(colour, 0.8)
    d.rectangle([0, 0, e, e], outline=shade(colour, 0.38))
    d.line([1, 1, e - 1, 1], fill=light)
    d.line([1, 1, 1, e - 1], fill=light)
    d.line([2, 2, e - 2, 2], fill=light2)
    d.line([2, 2, 2, e - 2], fill=light2)
    d.line([1, e - 1, e - 1, e - 1], fill=dark)
    d.line([e - 1, 1, e - 1, e - 1], fill=dark)
    d.line([2, e - 2, e - 2, e - 2], fill=dark2)
    d.line([e - 2, 2, e - 2, e - 2], fill=dark2)
    d.rectangle([4, 4, 6, 5], fill=mix(colour, (255, 255, 255), 0.35))
    img.putpixel((CELL // 2, CELL // 2), colour)
    return img


def empty_cell():
    img = new(CELL, CELL, WELL)
    d = ImageDraw.Draw(img)
    d.line([0, 0, CELL - 1, 0], fill=GRID)
    d.line([0, 0, 0, CELL - 1], fill=GRID)
    return img


def make_tiles():
    img = new(CELL, CELL * TILES, WELL)
    img.paste(empty_cell(), (0, 0))
    for v in range(1, TILES):
        img.paste(tile(TILE_COLOURS[v]), (0, CELL * v))
    return img


def well(img, x, y, cols, rows):
    cell = empty_cell()
    for r in range(rows):
        for c in range(cols):
            img.paste(cell, (x + CELL * c, y + CELL * r))


def steel_button(img, r, label, size=15):
    d = ImageDraw.Draw(img)
    x1, y1, x2, y2 = r
    d.rounded_rectangle([x1, y1, x2, y2], 6, fill=(16, 18, 30))
    d.rounded_rectangle([x1 + 1, y1 + 1, x2 - 1, y2 - 1], 5, fill=(46, 52, 80))
    d.rounded_rectangle([x1 + 1, y1 + 1, x2 - 2, y2 - 2], 5, fill=(128, 140, 188))
    d.rounded_rectangle([x1 + 3, y1 + 3, x2 - 3, y2 - 3], 4, fill=(84, 96, 144))
    for k in range((y2 - y1) // 2 - 3):
        d.line([x1 + 5, y1 + 4 + k, x2 - 5, y1 + 4 + k],
               fill=mix((84, 96, 144), (120, 132, 180), 0.6 * (1 - k / ((y2 - y1) / 2 - 3))))
    cx, cy = (x1 + x2 + 1) / 2, (y1 + y2 + 1) / 2
    text(img, (cx, cy), label, size, (240, 242, 250), shadow=(20, 22, 40))


def strip_panel(img, r):
    d = ImageDraw.Draw(img)
    d.rectangle(box(r), fill=P)
    d.line([r[0], r[1], r[2], r[1]], fill=(246, 236, 212))
    d.line([r[0], r[3], r[2], r[3]], fill=(196, 176, 136))


def caption(img, xy, s, size=10, ink=(128, 100, 64), anchor='lt'):
    text(img, xy, s, size, ink, anchor=anchor, face=SANS_B)


def draw_match_background():
    img = new(W, H, BG)
    d = ImageDraw.Draw(img)
    # A faint diagonal texture on the bare areas, kept off every restored area by the panels.
    for k in range(-H, W, 24):
        d.line([k, 0, k + H, H], fill=(37, 41, 62))
    # Board: frame, then the empty cells (what an empty board cell restores to).
    fx1, fy1, fx2, fy2 = BOARD_FRAME
    for i, c in enumerate([(16, 18, 30), (112, 124, 170), (84, 94, 136), (54, 60, 90)]):
        d.rectangle([fx1 + i, fy1 + i, fx2 - i, fy2 - i], outline=c)
    well(img, BOARD[0], BOARD[1], BOARD_COLS, BOARD_ROWS)
    # Clock panel: font 0 draws on CLK only.
    d.rounded_rectangle(box(CLOCK), 10, fill=CLK, outline=(70, 78, 112), width=2)
    d.rectangle([CLOCK[0] + 2, 0, CLOCK[2] - 2, 2], fill=CLK)
    caption(img, (340, 28), 'TIME', 11, (112, 122, 160))
    caption(img, (340, 42), 'LEFT', 11, (112, 122, 160))
    # The two halves of the right-hand panel.
    for half in HALVES:
        strip_panel(img, half['nick'])
        caption(img, (354, half['nick'][1] + 3), half['nick_caption'])
        y0 = half['slots_y']
        d.rectangle([SLOT_X, y0, SLOT_X + SLOTS * SLOT_SIZE - 1, y0 + SLOT_SIZE - 1], fill=BG)
        for i in range(SLOTS):
            x0 = SLOT_X + SLOT_SIZE * i
            d.rounded_rectangle([x0 + 1, y0 + 1, x0 + SLOT_SIZE - 2, y0 + SLOT_SIZE - 2], 6,
                                fill=SLOT, outline=(80, 88, 124))
            px, py = x0 + PREVIEW_AT[0], y0 + PREVIEW_AT[1]
            d.rectangle([px - 1, py - 1, px + 4 * CELL, py + 4 * CELL], fill=(14, 16, 26))
            well(img, px, py, 4, 4)
        strip_panel(img, half['strip'])
        sx1, sy1, sx2, sy2 = half['strip']
        # Darker gaps that nothing restores, so that "17" and "9999 ms" stay apart.
        for gx1, gx2 in ((half['score'][2] + 1, half['lines'][0] - 1),
                         (half['lines'][2] + 1, half['ping'][0] - 1)):
            d.rectangle([gx1, sy1, gx2, sy2], fill=(200, 180, 140))
            d.line([gx1 + 3, sy1 + 4, gx1 + 3, sy2 - 4], fill=(150, 122, 84))
        cy = (sy1 + sy2 + 1) // 2
        for label, x, size in (SCORE_CAPTION, LINES_CAPTION):
            caption(img, (x, cy), label, size, anchor='lm')
        # The ping area's text is right-aligned and may fill it: its caption sits above it.
        caption(img, (706, half['ping'][1] - 1), 'PING', 8, anchor='lt')
    # Chat panel.
    d.rectangle(box(CHAT_PANEL), fill=P, outline=(150, 122, 84))
    d.line([350, 530, 795, 530], fill=(178, 152, 110))
    # A prompt mark in the margin left of the input line.
    d.polygon([(347, 536), (351, 539), (347, 542)], fill=(150, 122, 84))
    # Bottom row: new-game wishes, the two mouse areas, the logo.
    caption(img, (462, 556), 'OPP', 9, (150, 160, 196), anchor='mt')
    caption(img, (495, 556), 'YOU', 9, (150, 160, 196), anchor='mt')
    text(img, (440, 572), 'Rematch', 11, (150, 160, 196), anchor='rm')
    text(img, (440, 586), 'wanted?', 11, (150, 160, 196), anchor='rm')
    for (x, y) in YESNO_AT:
        d.rectangle([x - 1, y - 1, x + YESNO_SIZE, y + YESNO_SIZE], fill=(24, 27, 42))
    steel_button(img, (NEWGAME_AREA[0] + 2, NEWGAME_AREA[1] + 2, NEWGAME_AREA[2] - 2,
                       NEWGAME_AREA[3] - 2), 'NEW GAME')
    steel_button(img, (QUIT_AREA[0] + 2, QUIT_AREA[1] + 2, QUIT_AREA[2] - 2, QUIT_AREA[3] - 2),
                 'QUIT')
    d.rectangle([0, BOARD_FRAME[3] + 1, CHAT_PANEL[0] - 1, H - 1], fill=BG)
    text(img, (46, 575), 'RAVELITH', 26, (232, 200, 120), anchor='lm', face=SERIF_B,
         shadow=(12, 14, 24), offset=(2, 2))
    text(img, (220, 566), 'Esc: leave', 12, (150, 160, 196), anchor='lm')
    text(img, (220, 584), 'the match', 12, (150, 160, 196), anchor='lm')
    return img


def draw_waiting(bg):
    img = Image.eval(bg, lambda v: v * 45 // 100)
    d = ImageDraw.Draw(img)
    r = (170, 220, 630, 380)
    d.rounded_rectangle([r[0] - 3, r[1] - 3, r[2] + 3, r[3] + 3], 14, fill=(12, 14, 24))
    d.rounded_rectangle(box(r), 12, fill=P, outline=(150, 122, 84), width=2)
    text(img, (400, 262), 'Waiting for an opponent\u2026', 24, (60, 34, 14))
    text(img, (400, 308), 'The match starts when a second player joins.', 15, (90, 62, 36),
         face=SANS)
    text(img, (400, 340), 'Press Escape to leave.', 15, (90, 62, 36), face=SANS_B)
    # A T block falling into the empty board.
    t = Image.eval(tile(TILE_COLOURS[1]), lambda v: v * 45 // 100)
    for cx, cy in ((0, 0), (1, 0), (2, 0), (1, 1)):
        img.paste(t, (BOARD[0] + CELL * (5 + cx), BOARD[1] + CELL * (3 + cy)))
    return img


def draw_selected():
    """The frame over a slot that may not shoot, then the one over a slot that may; each ring is
    4 px thick, within FRAME_MAX."""
    s = SLOT_SIZE
    img = new(2 * s, s, (0, 0, 0))
    d = ImageDraw.Draw(img)
    for k, colour in ((0, (140, 140, 150)), (1, (250, 220, 60))):
        x = s * k
        d.rectangle([x, 0, x + s - 1, s - 1], outline=colour, width=4)
        # Hard, slightly darker inner line for depth; the inside stays pure black (transparent).
        d.rectangle([x + 3, 3, x + s - 4, s - 4], outline=shade(colour, 0.7))
    return img


def draw_yesno():
    """Both icons share one hard-edged silhouette: the one drawn later covers the earlier."""
    s = YESNO_SIZE
    img = new(2 * s, s, RED_KEY)
    d = ImageDraw.Draw(img)
    for k, fill in ((0, (110, 110, 120)), (1, (60, 170, 80))):
        x = s * k
        d.rounded_rectangle([x, 0, x + s - 1, s - 1], 4, fill=shade(fill, 0.55))
        d.rounded_rectangle([x + 1, 1, x + s - 2, s - 2], 3, fill=fill)
        d.line([x + 2, 2, x + s - 3, 2], fill=mix(fill, (255, 255, 255), 0.3))
    # Symbols drawn on a 112 x 112 canvas and scaled down, so their edges are smooth in the icon.
    big = Image.new('L', (112, 112), 0)
    bd = ImageDraw.Draw(big)
    bd.line([28, 28, 84, 84], fill=255, width=14)
    bd.line([28, 84, 84, 28], fill=255, width=14)
    cross = big.resize((s, s), Image.LANCZOS)
    big = Image.new('L', (112, 112), 0)
    bd = ImageDraw.Draw(big)
    bd.line([(22, 58), (46, 82), (92, 30)], fill=255, width=15, joint='curve')
    check = big.resize((s, s), Image.LANCZOS)
    img.paste(Image.new('RGB', (s, s), (224, 224, 230)), (0, 0), cross)
    img.paste(Image.new('RGB', (s, s), (246, 250, 246)), (s, 0), check)
    return img


OUTLINE = (20, 20, 24)


def result_overlay(lines, fill, hint):
    """White (transparent) everywhere, black (half-dark) on the board, opaque lettering on it."""
    img = new(W, H, (255, 255, 255))
    ImageDraw.Draw(img).rectangle(box(BOARD), fill=(0, 0, 0))
    cover = Image.new('L', (W, H), 0)
    d = ImageDraw.Draw(cover)
    cx = (BOARD[0] + BOARD[2] + 1) // 2
    for s, y in zip(lines, (230, 310)):
        d.text((cx, y), s, font=ttf(SANS_B, 64), fill=255, anchor='mm')
    small = Image.new('L', (W, H), 0)
    ds = ImageDraw.Draw(small)
    for s, y in zip(hint, (112, 132)):
        ds.text((cx, y), s, font=ttf(SANS_B, 16), fill=255, anchor='mm')
    # Letters blend only into their own hard-edged dark outline: a blend towards black or white
    # would make pixels that the game reads as half-dark or see-through.
    ink = ImageChops.lighter(cover, small)
    hard = ink.point(lambda a: 255 if a >= 24 else 0)
    outline = hard.filter(ImageFilter.MaxFilter(5))
    px, cp, op, ip, cover_px = img.load(), ink.load(), outline.load(), small.load(), cover.load()
    hint_fill = (236, 226, 200)
    for y in range(BOARD[1], BOARD[3] + 1):
        for x in range(BOARD[0], BOARD[2] + 1):
            if op[x, y]:
                a = cp[x, y] / 255
                f = hint_fill if ip[x, y] > cover_px[x, y] else fill
                c = mix(OUTLINE, f, min(1.0, a * 1.2))
                px[x, y] = c
    return img


def write_match(out):
    """Writes the match pictures and returns the match background, which the waiting screen
    darkens."""
    d = os.path.join(out, 'data')
    bg = draw_match_background()
    save_png(d, 'background.png', bg, (W, H))
    save_png(d, 'palikat.png', make_tiles(), (CELL, CELL * TILES))
    save_png(d, 'selected.png', draw_selected(), (2 * SLOT_SIZE, SLOT_SIZE))
    save_png(d, 'yesno.png', draw_yesno(), (2 * YESNO_SIZE, YESNO_SIZE))
    save_png(d, 'youwon.png', result_overlay(('YOU', 'WON!'), (246, 206, 60),
                                             ('Click NEW GAME', 'to play again')), (W, H))
    save_png(d, 'youlost.png', result_overlay(('YOU', 'LOST'), (230, 90, 80),
                                              ('Click NEW GAME', 'to play again')), (W, H))
    save_png(d, 'waiting.png', draw_waiting(bg), (W, H))
