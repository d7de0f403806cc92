"""The menu screens: each screen, its pressed buttons, the red-keyed overlays laid
over the wood, the server list's highlight and scroll bar, and the volume knob."""

import os

from PIL import Image, ImageDraw

from .drawing import (
    FACE, FACE_HI, FACE_INK, FACE_LINE, FACE_SH, P, P_DARK, RED_KEY, SANS_B, SERIF_B,
    TILE_COLOURS, bevel_button, box, crop, field, mix, new, save_png, shade, size_of,
    sunk_panel, text, ttf, wood_text)
from .geometry import (
    BAR_H, BAR_W, BAR_X, CAP_DOWN_H, CAP_UP_H, CELL, CREDITS_PANEL, DOWN_ARROW, H, HEADER_ROW,
    ICON_SIZE, ICON_X, KEYS_BACK, KEY_FIELD, KEY_LABELS, KEY_RECT, KNOB_H, KNOB_W, LIST_HEADERS,
    LIST_PANEL, LIST_ROWS, LIST_ROW_H, MAIN_BUTTONS, MAIN_RECT, NET_BOXES, NET_BUTTONS,
    OPT_BUTTONS, OPT_RECT, SEL_H, SEL_W, SEL_X, SEL_Y, STATUS, TRACK, TRACKS, UP_ARROW, W)
from .match import tile
from .wood import wood


def draw_icon(kind):
    s = ICON_SIZE
    img = new(s, s, (0, 0, 0))
    d = ImageDraw.Draw(img)
    fill = {'dedicated': (70, 110, 170), 'lightning': (56, 58, 66), 'followers': (60, 150, 80)}[kind]
    d.rectangle([0, 0, s - 1, s - 1], fill=fill, outline=shade(fill, 0.55))
    d.line([1, 1, s - 2, 1], fill=mix(fill, (255, 255, 255), 0.35))
    # The symbol is drawn on a 64 x 64 canvas and scaled down.
    big = Image.new('L', (64, 64), 0)
    bd = ImageDraw.Draw(big)
    if kind == 'dedicated':
        bd.text((32, 33), 'D', font=ttf(SANS_B, 46), fill=255, anchor='mm')
        ink = (246, 246, 250)
    elif kind == 'lightning':
        bd.polygon([(38, 4), (14, 36), (30, 36), (22, 60), (50, 26), (34, 26), (44, 4)], fill=255)
        ink = (250, 214, 40)
    else:
        bd.ellipse([6, 18, 58, 48], fill=255)
        bd.ellipse([14, 22, 50, 44], fill=0)
        bd.ellipse([23, 23, 41, 43], fill=255)
        ink = (246, 250, 246)
    m = big.resize((s, s), Image.LANCZOS)
    img.paste(Image.new('RGB', (s, s), ink), (0, 0), m)
    d.rectangle([0, 0, s - 1, s - 1], outline=shade(fill, 0.55))
    return img


def title(img, s, xy=(24, 20), size=28):
    wood_text(img, xy, s, size, anchor='lm', face=SERIF_B)


def tetromino(img, cells, colour, x, y):
    t = tile(colour)
    for cx, cy in cells:
        img.paste(t, (x + CELL * cx, y + CELL * cy))


def draw_main(pressed=None):
    img = wood(1)
    d = ImageDraw.Draw(img)
    cx = 394
    # Title plate.
    f = ttf(SERIF_B, 92)
    for dx, dy in ((4, 5), (3, 4), (2, 3)):
        d.text((cx + dx, 150 + dy), 'RAVELITH', font=f, fill=(40, 22, 8), anchor='mm')
    d.text((cx, 150), 'RAVELITH', font=f, fill=(238, 202, 110), anchor='mm')
    d.text((cx, 148), 'RAVELITH', font=f, fill=(250, 224, 150), anchor='mm')
    d.text((cx, 150), 'RAVELITH', font=f, fill=(236, 196, 96), anchor='mm')
    wood_text(img, (cx, 222), 'a falling-block duel for two', 18, face=SANS_B)
    wood_text(img, (780, 586), '1.3.1', 13, anchor='rm')
    # A plate behind the buttons.
    sunk_panel(img, (288, 300, 500, 578), fill=(120, 76, 40), radius=8)
    for i, ((name, label), r) in enumerate(zip(MAIN_BUTTONS, MAIN_RECT)):
        bevel_button(img, r, label, pressed == name, size=17)
    # Falling blocks on either side.
    tetromino(img, [(0, 0), (1, 0), (2, 0), (1, 1)], TILE_COLOURS[1], 80, 330)
    tetromino(img, [(0, 0), (0, 1), (0, 2), (0, 3)], TILE_COLOURS[6], 150, 400)
    tetromino(img, [(0, 0), (1, 0), (0, 1), (1, 1)], TILE_COLOURS[7], 60, 500)
    tetromino(img, [(1, 0), (2, 0), (0, 1), (1, 1)], TILE_COLOURS[3], 130, 520)
    tetromino(img, [(0, 0), (1, 0), (1, 1), (2, 1)], TILE_COLOURS[2], 600, 350)
    tetromino(img, [(0, 0), (0, 1), (0, 2), (1, 2)], TILE_COLOURS[4], 690, 420)
    tetromino(img, [(1, 0), (1, 1), (1, 2), (0, 2)], TILE_COLOURS[5], 590, 480)
    return img


def track_row():
    """One row of the scroll track, the same on every row from y 169 to 473."""
    row = [(150, 118, 78), (196, 174, 136), (208, 188, 150), (214, 196, 160)]
    row += [(206, 186, 148)] * 4 + [(176, 150, 110), (150, 122, 84), (150, 122, 84),
                                    (176, 150, 110)] + [(206, 186, 148)] * 4
    row += [(214, 196, 160), (208, 188, 150), (196, 174, 136), (150, 118, 78)]
    assert len(row) == BAR_W
    return row


def thumb_row():
    """One row of the thumb's body: a raised bar with dark sides."""
    row = [(74, 46, 24)]
    for i in range(BAR_W - 2):
        t = i / (BAR_W - 3)
        row.append(mix((236, 206, 156), (150, 104, 60), t))
    row.append((74, 46, 24))
    return row


def arrow_button(img, r, up):
    d = ImageDraw.Draw(img)
    x1, y1, x2, y2 = r
    d.rectangle(box(r), fill=FACE, outline=FACE_LINE)
    d.line([x1 + 1, y1 + 1, x2 - 1, y1 + 1], fill=FACE_HI)
    d.line([x1 + 1, y1 + 1, x1 + 1, y2 - 1], fill=FACE_HI)
    d.line([x1 + 1, y2 - 1, x2 - 1, y2 - 1], fill=FACE_SH)
    d.line([x2 - 1, y1 + 1, x2 - 1, y2 - 1], fill=FACE_SH)
    cx, cy = (x1 + x2) / 2, (y1 + y2) / 2
    hh = min(3, (y2 - y1) // 2 - 3)   # a smaller triangle on a low button
    hw = hh + 2
    if up:
        pts = [(cx - hw, cy + hh), (cx + hw, cy + hh), (cx, cy - hh)]
    else:
        pts = [(cx - hw, cy - hh), (cx + hw, cy - hh), (cx, cy + hh)]
    d.polygon(pts, fill=FACE_INK)


HEADER_Y, HEADER_SIZE = 157, 11
HEADER_ANCHOR = {'r': 'rm', 'm': 'mm'}


def draw_network(pressed=None):
    img = wood(1)
    d = ImageDraw.Draw(img)
    title(img, 'Network game', (20, 21), 26)
    for x, y, wdt, r, cap in NET_BOXES:
        field(img, r)
        if cap == 'Host':
            wood_text(img, (r[0] - 7, (r[1] + r[3]) / 2), cap, 15, anchor='rm')
        else:
            wood_text(img, (r[0] + 1, r[1] - 9), cap, 13, anchor='lm')
    for name, (r, label) in NET_BUTTONS.items():
        bevel_button(img, r, label, pressed == name, size=16)
    # The server list.
    x1, y1, x2, y2 = LIST_PANEL
    d.rectangle([x1 - 2, y1 - 2, TRACK[2] + 3, y2 + 2], fill=(74, 46, 24))
    d.rectangle([x1 - 1, y1 - 1, TRACK[2] + 2, y2 + 1], fill=(196, 170, 128))
    d.rectangle(box(LIST_PANEL), fill=P)
    # The header ends above the first row's highlight band.
    d.rectangle([x1, HEADER_ROW[0], x2, HEADER_ROW[1]], fill=P_DARK)
    d.line([x1, SEL_Y - 1, x2, SEL_Y - 1], fill=(150, 122, 84))
    for s, x, a in LIST_HEADERS:
        d.text((x, HEADER_Y), s, font=ttf(SANS_B, HEADER_SIZE), fill=(80, 52, 24),
               anchor=HEADER_ANCHOR[a])
    for x, kind in zip(ICON_X, ('dedicated', 'lightning', 'followers')):
        img.paste(draw_icon(kind), (x, 149))
    # Scroll column: arrows and a track whose rows are all the same.
    arrow_button(img, UP_ARROW, True)
    arrow_button(img, DOWN_ARROW, False)
    row = track_row()
    for y in range(TRACK[1], TRACK[3] + 1):
        for i, c in enumerate(row):
            img.putpixel((TRACK[0] + i, y), c)
    # Legend of the row icons, in the free space between the bottom buttons.
    lx = 166
    for kind, s in (('dedicated', 'dedicated'), ('lightning', 'lightning'),
                    ('followers', 'followers')):
        img.paste(draw_icon(kind), (lx, 531))
        wood_text(img, (lx + 22, 539), s, 13, anchor='lm')
        lx += 22 + int(ttf(SANS_B, 13).getlength(s)) + 24
    # Status line.
    d.rectangle([STATUS[0], STATUS[1] - 2, STATUS[2], STATUS[1] - 1], fill=(74, 46, 24))
    d.rectangle(box(STATUS), fill=P)
    return img


def draw_options(pressed=None):
    img = wood(1)
    d = ImageDraw.Draw(img)
    title(img, 'Options', (20, 21), 26)
    sunk_panel(img, (40, 150, 760, 420), fill=(120, 76, 40), radius=8)
    for (name, label), r in zip(OPT_BUTTONS, OPT_RECT):
        bevel_button(img, r, label, pressed == name, size=14)
    # What the first and the last button do, level with them, left-aligned with the tracks.
    for r, s in ((OPT_RECT[0], 'Choose the game keys'), (OPT_RECT[3], 'Back to the main menu')):
        wood_text(img, (TRACKS[0][0], (r[1] + r[3] + 1) // 2), s, 16, anchor='lm')
    for r, cap in zip(TRACKS, ('Music volume', 'Sound volume')):
        x1, y1, x2, y2 = r
        d.rounded_rectangle([x1 - 3, y1 - 3, x2 + 3, y2 + 3], 5, fill=(86, 54, 28))
        d.rounded_rectangle([x1 - 2, y1 - 2, x2 + 2, y2 + 2], 4, fill=(206, 186, 148))
        d.rectangle(box(r), fill=(222, 204, 166))
        cy = (y1 + y2) // 2
        d.rectangle([x1 + 6, cy - 3, x2 - 6, cy + 2], fill=(74, 46, 24))
        d.line([x1 + 7, cy - 2, x2 - 7, cy - 2], fill=(40, 24, 10))
        for k in range(9):
            tx = x1 + 8 + k * (x2 - x1 - 16) // 8
            d.line([tx, y1 + 3, tx, cy - 6], fill=(150, 122, 84))
            d.line([tx, cy + 5, tx, y2 - 3], fill=(150, 122, 84))
        wood_text(img, (512, cy), cap, 16, anchor='lm')
    return img


def draw_knob():
    img = new(KNOB_W, KNOB_H, (180, 184, 196))
    d = ImageDraw.Draw(img)
    for x in range(KNOB_W):
        c = mix((236, 238, 244), (120, 124, 140), x / (KNOB_W - 1))
        d.line([x, 0, x, KNOB_H - 1], fill=c)
    d.rectangle([0, 0, KNOB_W - 1, KNOB_H - 1], outline=(40, 42, 52))
    for y in (11, 14, 17):
        d.line([3, y, 8, y], fill=(80, 84, 98))
        d.line([3, y + 1, 8, y + 1], fill=(244, 246, 250))
    return img


def draw_keys(pressed=None):
    img = wood(1)
    d = ImageDraw.Draw(img)
    title(img, 'Game keys', (20, 21), 26)
    for n, (label, r) in enumerate(zip(KEY_LABELS, KEY_RECT)):
        bevel_button(img, r, label, pressed == n + 1, size=14)
    for r in KEY_FIELD:
        field(img, r)
    bevel_button(img, KEYS_BACK, 'Back', pressed == 'back', size=16)
    d.rounded_rectangle([100, 526, 700, 566], 8, fill=(74, 46, 24))
    d.rounded_rectangle([101, 527, 699, 565], 7, fill=P)
    text(img, (400, 546), 'Click an action, then press its key. Escape keeps the old key.', 14,
         (60, 34, 14), face=SANS_B)
    return img


def draw_credits_background():
    img = wood(1)
    d = ImageDraw.Draw(img)
    d.rectangle([94, 0, 705, 599], fill=(74, 46, 24))
    d.rectangle([96, 0, 703, 599], fill=(196, 170, 128))
    d.rectangle([98, 0, 701, 599], fill=(222, 204, 166))
    d.rectangle(box(CREDITS_PANEL), fill=P)
    # The name on both side boards, written upwards.
    for x, ang in ((47, 90), (752, 270)):
        m = Image.new('L', (600, 90), 0)
        ImageDraw.Draw(m).text((300, 45), 'RAVELITH', font=ttf(SERIF_B, 54), fill=255,
                               anchor='mm')
        sh = m.rotate(ang, expand=True)
        ink = Image.new('RGB', sh.size, (236, 196, 96))
        dark = Image.new('RGB', sh.size, (40, 22, 8))
        img.paste(dark, (x - sh.width // 2 + 3, 3), sh)
        img.paste(ink, (x - sh.width // 2, 0), sh)
    return img


HIGHLIGHT = (246, 230, 160)
HIGHLIGHT_LINE = (200, 170, 90)


def keyed(final, base):
    """final with every pixel near pure red moved off it, and its red-keyed overlay over base."""
    fd = list(final.getdata())
    bd = base.getdata()
    out = []
    for i, (f, b) in enumerate(zip(fd, bd)):
        if f[0] > 247 and f[1] < 8 and f[2] < 8:
            f = fd[i] = (240, 8, 8)
        out.append(RED_KEY if f == b else f)
    fixed = new(final.width, final.height, (0, 0, 0))
    fixed.putdata(fd)
    img = new(final.width, final.height, RED_KEY)
    img.putdata(out)
    return fixed, img


def selection_picture(net):
    """Band j is copied to row j's place, so the picture maps 1:1 onto (16..771, 167..486).
    Its last 19 columns lie over the scroll column and are a copy of the screen there."""
    img = crop(net, (SEL_X, SEL_Y, SEL_X + SEL_W - 1, SEL_Y + SEL_H - 1))
    d = ImageDraw.Draw(img)
    right = BAR_X - SEL_X - 1
    for j in range(LIST_ROWS):
        y = LIST_ROW_H * j
        d.rectangle([0, y, right, y + LIST_ROW_H - 1], fill=HIGHLIGHT)
        d.line([0, y, right, y], fill=HIGHLIGHT_LINE)
        d.line([0, y + LIST_ROW_H - 1, right, y + LIST_ROW_H - 1], fill=HIGHLIGHT_LINE)
    return img


def scroll_bar_parts():
    trow, body = track_row(), thumb_row()
    bar = new(BAR_W, BAR_H, (0, 0, 0))
    bar.putdata(body * BAR_H)
    edge = trow[:2] + [(74, 46, 24)] * (BAR_W - 4) + trow[BAR_W - 2:]
    up = new(BAR_W, CAP_UP_H, (0, 0, 0))
    up.putdata(edge + body + body)
    # The bottom cap's last row is the track row just below the thumb.
    down = new(BAR_W, CAP_DOWN_H, (0, 0, 0))
    down.putdata(body + body + edge + trow)
    return bar, up, down


def screens():
    """The finished screens and their button rectangles, for the pressed pictures."""
    return {
        'main': (draw_main, [(name, r) for (name, _), r in zip(MAIN_BUTTONS, MAIN_RECT)]),
        'network': (draw_network, [(name, r) for name, (r, _) in NET_BUTTONS.items()]),
        'options': (draw_options, [(name, r) for (name, _), r in zip(OPT_BUTTONS, OPT_RECT)]),
        'setkeys': (draw_keys, [(n + 1, r) for n, r in enumerate(KEY_RECT)] + [('back', KEYS_BACK)]),
    }


def pressed_name(screen, key):
    if screen == 'setkeys':
        return 'sd_backtooptions' if key == 'back' else 'sd_key%d' % key
    return key


def write_menus(out):
    """Writes the menu pictures."""
    d = os.path.join(out, 'data')
    finished = {}
    save_png(d, 'back02c.png', draw_credits_background(), (W, H))
    base = wood(1)
    save_png(d, 'back02a.png', base, (W, H))
    for screen, (draw, buttons) in screens().items():
        final = draw()
        if screen == 'main':
            save_png(d, 'mainmenu.png', final, (W, H))
        else:
            final, overlay = keyed(final, base)
            save_png(d, screen + '.png', overlay, (W, H))
        finished[screen] = final
        for key, r in buttons:
            save_png(d, pressed_name(screen, key) + '.png', crop(draw(pressed=key), r), size_of(r))
    save_png(d, 'barblock.png', draw_knob(), (KNOB_W, KNOB_H))
    bar, up, down = scroll_bar_parts()
    save_png(d, 'bar_up.png', up, (BAR_W, CAP_UP_H))
    save_png(d, 'bar_down.png', down, (BAR_W, CAP_DOWN_H))
    save_png(d, 'nd_bar.png', bar, (BAR_W, BAR_H))
    save_png(d, 'nd_selection.png', selection_picture(finished['network']), (SEL_W, SEL_H))
    for kind in ('dedicated', 'lightning', 'followers'):
        save_png(d, 'i_%s.png' % kind, draw_icon(kind), (ICON_SIZE, ICON_SIZE))
