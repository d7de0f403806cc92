"""Previews: each screen put together from the files the way the game draws it."""

import os

from PIL import Image

from .drawing import CLK, P, RED_KEY, keymask, new
from .fonts import CHARS
from .geometry import (
    BAR_H, BAR_W, BAR_X, BAR_Y, BOARD, BOARD_COLS, BOARD_ROWS, CAP_DOWN_H, CELL, CHAT_HISTORY,
    CHAT_INPUT_AT, CHAT_LINE, CLOCK_AT, COLUMN_X, H, HALVES, ICON_X, KEY_NAME_AT, KEY_RECT,
    KNOB_STEP, LIST_ROWS, LIST_ROW_H, LIST_ROW_Y0, MAIN_RECT, NAME_FITS, NAME_TAIL, NET_BOXES,
    NET_BUTTONS, OPT_RECT, PREVIEW_AT, SEL_W, SEL_X, SEL_Y, SLOT_SIZE, SLOT_X, STATUS_AT,
    TRACKS, W, YESNO_AT, YESNO_SIZE)
from .hashing import H32


def blit_keyed(dst, src, xy, key):
    dst.paste(src, xy, keymask(src, key))


def draw_result(screen, overlay):
    """The game's overlay rule: a 255 component keeps the screen, black halves it."""
    sp, op = screen.load(), overlay.load()
    for y in range(H):
        for x in range(W):
            p = op[x, y]
            if 255 in p:
                continue
            if p == (0, 0, 0):
                s = sp[x, y]
                sp[x, y] = (s[0] >> 1, s[1] >> 1, s[2] >> 1)
            else:
                sp[x, y] = p


SHAPES = {  # rotation 1 of each type, as the slots show them
    1: [(1, 0), (0, 1), (1, 1), (1, 2)], 2: [(0, 1), (1, 1), (1, 2), (2, 2)],
    3: [(1, 1), (2, 1), (0, 2), (1, 2)], 4: [(2, 0), (0, 1), (1, 1), (2, 1)],
    5: [(0, 1), (1, 1), (2, 1), (2, 2)], 6: [(0, 1), (1, 1), (2, 1), (3, 1)],
    7: [(1, 1), (2, 1), (1, 2), (2, 2)]}


def network_preview(data, f1, f2):
    net = data('back02a.png')
    blit_keyed(net, data('network.png'), (0, 0), RED_KEY)
    texts = ['ravelith.example.org', 'Player', 'secret', '8856']
    for (x, y, w, r, cap), t in zip(NET_BOXES, texts):
        shown = '*' * len(t) if cap == 'Password' else t
        f2.print(net, shown + ('_' if cap == 'Nick' else ''), x, y)
    rows = [('game.ravelith.org', 8856, 1, 1, 1, 12, 2, '1.3.1', 'Friday duel', 32),
            ('localhost', 8857, 0, 0, 1, 0, 1, '1.3.1', 'practice', 1),
            ('duel.ravelith.very-long-domain-name.example.net', 9000, 1, 0, 0, 125, 2, '1.3.0',
             'ÅÄÖ åäö', 9999),
            ('192.168.100.200', 65535, 0, 1, 0, 3, 0, '1.2.9', '', 0)]
    rows = rows * 5
    sel = data('nd_selection.png')
    icons = [data('i_dedicated.png'), data('i_lightning.png'), data('i_followers.png')]
    x = COLUMN_X
    for j, (name, port, ded, lig, fol, mins, cnt, t1, t2, ping) in enumerate(rows[:LIST_ROWS]):
        y = LIST_ROW_Y0 + LIST_ROW_H * j
        if j == 2:
            band = (0, LIST_ROW_H * j, SEL_W, LIST_ROW_H * (j + 1))
            net.paste(sel.crop(band), (SEL_X, SEL_Y + LIST_ROW_H * j))
        if f1.text_width(name) > NAME_FITS:   # the browser's shortening of long names
            end = len(name) - 1
            while end > 0 and f1.text_width(name[end - 1:]) <= NAME_TAIL:
                end -= 1
            name = '...' + name[end:]
        f1.print(net, name, x['Server'], y, 0x1000)
        f1.print(net, str(port), x['Port'], y, 0x1000)
        for flag, ix, ic in zip((ded, lig, fol), ICON_X, icons):
            if flag:
                net.paste(ic, (ix, y))
        f1.print(net, '%dmin' % mins, x['Time'], y, 0x1000)
        f1.print(net, str(cnt), x['#'], y, 0x1000)
        f1.print(net, t1, x['Ver'], y, 0x1000)
        f1.print(net, t2, x['Info'], y, 0x10)
        if ping:
            f1.print(net, str(ping), x['Ping'], y, 0x1000)
    # Scroll bar for 20 rows at position 2.
    total, pos, vis = 20, 2, LIST_ROWS
    off = int(pos / total * BAR_H)
    length = int(vis / total * BAR_H)
    net.paste(data('nd_bar.png').crop((0, off, BAR_W, off + length)), (BAR_X, BAR_Y + off))
    net.paste(data('bar_up.png'), (BAR_X, BAR_Y + off))
    net.paste(data('bar_down.png'), (BAR_X, BAR_Y + off + length - (CAP_DOWN_H - 1)))
    f2.print(net, 'Couldn\'t connect: No answer from server.', *STATUS_AT)
    pressed = net.copy()
    pressed.paste(data('nd_join.png'), NET_BUTTONS['nd_join'][0][:2])
    pressed.paste(data('nd_refresh.png'), NET_BUTTONS['nd_refresh'][0][:2])
    return {'network': net, 'network-pressed': pressed}


def options_preview(data):
    opt = data('back02a.png')
    blit_keyed(opt, data('options.png'), (0, 0), RED_KEY)
    knob = data('barblock.png')
    for (x1, y1, _, _), volume in zip(TRACKS, (100, 127)):
        opt.paste(knob, (x1 + KNOB_STEP * volume, y1))
    opt.paste(data('od_musicvolume.png'), OPT_RECT[1][:2])
    return {'options': opt}


def keys_preview(data, f1):
    keys = data('back02a.png')
    blit_keyed(keys, data('setkeys.png'), (0, 0), RED_KEY)
    for name, at in zip(['left', 'right', 'right shift', ',', '.', 'up', 'f1', 'return'], KEY_NAME_AT):
        f1.print(keys, name, at[0], at[1], 0x110)
    keys.paste(data('sd_key3.png'), KEY_RECT[2][:2])
    return {'setkeys': keys}


def credits_preview(data, f2):
    cr = data('back02c.png')
    lines = ['Ravelith 1.3.1', 'By Corvalen', '', 'Code:', 'The Ravelith developers',
             'C++17 and SDL 1.2', '', 'Arts:', 'Pictures drawn by our generator',
             'Letters from the DejaVu fonts', '', '', 'Corvalen:', '    (read "README" for details)']
    for i, s in enumerate(lines):
        f2.print(cr, s, 400, 40 + 30 * i, 0x110)
    return {'credits': cr}


def match_preview(data, f0, f1, f2):
    match = data('background.png')
    tiles = data('palikat.png')

    def block(v, x, y):
        match.paste(tiles.crop((0, CELL * v, CELL, CELL * (v + 1))), (x, y))

    board = [[0] * BOARD_COLS for _ in range(BOARD_ROWS)]
    for r in range(18, BOARD_ROWS):
        for c in range(BOARD_COLS):
            if (H32(r, c) % 7) != 0 or r > 24:
                board[r][c] = 1 + H32(c, r, 3) % 7
        board[r][(r * 5) % BOARD_COLS] = 0
    for r in range(BOARD_ROWS):
        for c in range(BOARD_COLS):
            if board[r][c]:
                block(board[r][c], BOARD[0] + CELL * c, BOARD[1] + CELL * r)
    for v, (bx, by) in ((6, (5, 3)), (1, (2, 10))):
        for cx, cy in SHAPES[v]:
            block(v, BOARD[0] + CELL * (bx + cx), BOARD[1] + CELL * (by + cy))
    selimg = data('selected.png')
    shown = (('Opponent_With_Long', [1, 2, 3, 4, 0], 1, 0, 12345, 17, 9999),
             ('Player', [5, 6, 7, 1, 2], 3, 1, 880, 4, 42))
    for half, (nick, slots, s, shoot, score, lines, ping) in zip(HALVES, shown):
        y0 = half['slots_y']
        for i, v in enumerate(slots):
            if v:
                x0 = SLOT_X + SLOT_SIZE * i + PREVIEW_AT[0]
                for cx, cy in SHAPES[v]:
                    block(v, x0 + CELL * cx, y0 + PREVIEW_AT[1] + CELL * cy)
        frame = selimg.crop((SLOT_SIZE * shoot, 0, SLOT_SIZE * (shoot + 1), SLOT_SIZE))
        blit_keyed(match, frame, (SLOT_X + SLOT_SIZE * s, y0), (0, 0, 0))
    for half, (nick, slots, s, shoot, score, lines, ping) in zip(HALVES, shown):
        f2.print(match, nick, *half['nick_at'], 0x110)
        f2.print(match, str(score), *half['score_at'], 0x1100)
        f2.print(match, str(lines), *half['lines_at'], 0x1100)
        f2.print(match, '%d ms' % ping, *half['ping_at'], 0x1100)
    f0.print(match, '%.2d:' % 2, *CLOCK_AT, 0x1100)
    f0.print(match, '%.2d' % 3, *CLOCK_AT, 0x100)
    chat = ['<Player> hello there', '<Opponent> hi! ready?', '<Player> Å Ä Ö å ä ö',
            '*** Opponent wants a new game', '<Opponent> gl hf', '<Player> you too']
    for k, s in enumerate(chat):
        f1.print(match, s, CHAT_HISTORY[0], CHAT_HISTORY[1] + CHAT_LINE * k)
    f1.print(match, '<Player> typing here_', *CHAT_INPUT_AT)
    yn = data('yesno.png')
    for value, at in zip((1, 0), YESNO_AT):
        icon = yn.crop((YESNO_SIZE * value, 0, YESNO_SIZE * (value + 1), YESNO_SIZE))
        match.paste(icon, at, keymask(icon, RED_KEY))
    won = match.copy()
    draw_result(won, data('youwon.png'))
    lost = match.copy()
    draw_result(lost, data('youlost.png'))
    return {'match': match, 'match-won': won, 'match-lost': lost}


def font_previews(fonts):
    shown = {}
    for n, f in fonts.items():
        sample = new(W, 3 * f.h + 20, P if n else CLK)
        f.print(sample, ''.join(CHARS[:50]), 4, 4)
        f.print(sample, ''.join(CHARS[50:]), 4, 8 + f.h)
        shown['font%d' % n] = sample
    return shown


def write_previews(out, where, fonts):
    def data(name):
        return Image.open(os.path.join(out, 'data', name)).convert('RGB')

    f0, f1, f2 = fonts[0], fonts[1], fonts[2]
    main = data('mainmenu.png')
    main.paste(data('md_options.png'), MAIN_RECT[1][:2])
    shown = {'splash': data('corvalen.jpg'), 'main': data('mainmenu.png'), 'main-pressed': main,
             'waiting': data('waiting.png')}
    shown.update(network_preview(data, f1, f2))
    shown.update(options_preview(data))
    shown.update(keys_preview(data, f1))
    shown.update(credits_preview(data, f2))
    shown.update(match_preview(data, f0, f1, f2))
    shown.update(font_previews(fonts))
    os.makedirs(where, exist_ok=True)
    for name, img in shown.items():
        img.save(os.path.join(where, name + '.png'))
