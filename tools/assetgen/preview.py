"""Previews: each screen put together from the files the way the game draws it."""

import os

from PIL import Image

from .drawing import CLK, P, RED_KEY, keymask, new
from .fonts import CHARS
from .geometry import (
    BAR_H, BAR_X, BAR_Y, CHAT_INPUT_Y, H, HALVES, ICON_X, KEY_NAME_AT, KEY_RECT, LIST_ROW_Y0,
    MAIN_RECT, NET_BOXES, NET_BUTTONS, OPT_RECT, SEL_W, SEL_X, SEL_Y, W, YESNO_AT)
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


def write_previews(out, where, fonts, info):
    os.makedirs(where, exist_ok=True)
    data = lambda n: Image.open(os.path.join(out, 'data', n)).convert('RGB')
    f0, f1, f2 = fonts[0], fonts[1], fonts[2]

    def save(name, img):
        img.save(os.path.join(where, name + '.png'))

    save('splash', data('corvalen.jpg'))
    save('main', data('mainmenu.png'))
    m = data('mainmenu.png')
    m.paste(data('md_options.png'), MAIN_RECT[1][:2])
    save('main-pressed', m)

    base = data('back02a.png')
    net = base.copy()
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
    for j, (name, port, ded, lig, fol, mins, cnt, t1, t2, ping) in enumerate(rows[:16]):
        y = LIST_ROW_Y0 + 20 * j
        if j == 2:
            net.paste(sel.crop((0, 20 * j, SEL_W, 20 * j + 20)), (SEL_X, SEL_Y + 20 * j))
        if f1.text_width(name) > 270:   # the browser's shortening of long names
            end = len(name) - 1
            while end > 0 and f1.text_width(name[end - 1:]) <= 260:
                end -= 1
            name = '...' + name[end:]
        f1.print(net, name, 290, y, 0x1000)
        f1.print(net, str(port), 334, y, 0x1000)
        for flag, x, ic in zip((ded, lig, fol), ICON_X, icons):
            if flag:
                net.paste(ic, (x, y))
        f1.print(net, '%dmin' % mins, 427, y, 0x1000)
        f1.print(net, str(cnt), 473, y, 0x1000)
        f1.print(net, t1, 521, y, 0x1000)
        f1.print(net, t2, 615, y, 0x10)
        if ping:
            f1.print(net, str(ping), 747, y, 0x1000)
    # Scroll bar for 20 rows at position 2.
    total, pos, vis = 20, 2, 16
    off = int(pos / total * BAR_H)
    length = int(vis / total * BAR_H)
    net.paste(data('nd_bar.png').crop((0, off, 20, off + length)), (BAR_X, BAR_Y + off))
    net.paste(data('bar_up.png'), (BAR_X, BAR_Y + off))
    net.paste(data('bar_down.png'), (BAR_X, BAR_Y + off + length - 3))
    f2.print(net, 'Couldn\'t connect: No answer from server.', 3, 578)
    save('network', net)
    n2 = net.copy()
    n2.paste(data('nd_join.png'), NET_BUTTONS['nd_join'][0][:2])
    n2.paste(data('nd_refresh.png'), NET_BUTTONS['nd_refresh'][0][:2])
    save('network-pressed', n2)

    opt = base.copy()
    blit_keyed(opt, data('options.png'), (0, 0), RED_KEY)
    knob = data('barblock.png')
    opt.paste(knob, (2 * 100 + 234, 242))
    opt.paste(knob, (2 * 127 + 234, 302))
    opt.paste(data('od_musicvolume.png'), OPT_RECT[1][:2])
    save('options', opt)

    keys = base.copy()
    blit_keyed(keys, data('setkeys.png'), (0, 0), RED_KEY)
    for name, at in zip(['left', 'right', 'right shift', ',', '.', 'up', 'f1', 'return'], KEY_NAME_AT):
        f1.print(keys, name, at[0], at[1], 0x110)
    keys.paste(data('sd_key3.png'), KEY_RECT[2][:2])
    save('setkeys', keys)

    cr = data('back02c.png')
    lines = ['Ravelith 1.3.1', 'By Corvalen', '', 'Code:', 'The Ravelith developers',
             'C++17 and SDL 1.2', '', 'Arts:', 'Pictures drawn by our generator',
             'Letters from the DejaVu fonts', '', '', 'Corvalen:', '    (read "README" for details)']
    for i, s in enumerate(lines):
        f2.print(cr, s, 400, 40 + 30 * i, 0x110)
    save('credits', cr)

    match = data('background.png')
    tiles = data('palikat.png')
    board = [[0] * 14 for _ in range(28)]
    for r in range(18, 28):
        for c in range(14):
            if (H32(r, c) % 7) != 0 or r > 24:
                board[r][c] = 1 + H32(c, r, 3) % 7
        board[r][(r * 5) % 14] = 0
    for r in range(28):
        for c in range(14):
            if board[r][c]:
                v = board[r][c]
                match.paste(tiles.crop((0, 19 * v, 19, 19 * v + 19)), (46 + 19 * c, 17 + 19 * r))
    for v, (bx, by) in ((6, (5, 3)), (1, (2, 10))):
        for cx, cy in SHAPES[v]:
            match.paste(tiles.crop((0, 19 * v, 19, 19 * v + 19)),
                        (46 + 19 * (bx + cx), 17 + 19 * (by + cy)))
    selimg = data('selected.png')
    for half, slots, s, shoot in ((HALVES[0], [1, 2, 3, 4, 0], 1, 0), (HALVES[1], [5, 6, 7, 1, 2], 3, 1)):
        y0 = half['slots_y']
        for i, v in enumerate(slots):
            if v:
                for cx, cy in SHAPES[v]:
                    match.paste(tiles.crop((0, 19 * v, 19, 19 * v + 19)),
                                (357 + 90 * i + 19 * cx, y0 + 8 + 19 * cy))
        blit_keyed(match, selimg.crop((90 * shoot, 0, 90 * shoot + 90, 90)), (350 + 90 * s, y0),
                   (0, 0, 0))
    f2.print(match, 'Opponent_With_Long', 574, 93, 0x110)
    f2.print(match, 'Player', 574, 271, 0x110)
    for yy, score, lines_, ping in ((221, 12345, 17, 9999), (400, 880, 4, 42)):
        f2.print(match, str(score), 558, yy, 0x1100)
        f2.print(match, str(lines_), 693, yy, 0x1100)
        f2.print(match, '%d ms' % ping, 796, yy, 0x1100)
    f0.print(match, '%.2d:' % 2, 532, 34, 0x1100)
    f0.print(match, '%.2d' % 3, 532, 34, 0x100)
    chat = ['<Player> hello there', '<Opponent> hi! ready?', '<Player> Å Ä Ö å ä ö',
            '*** Opponent wants a new game', '<Opponent> gl hf', '<Player> you too']
    for k, s in enumerate(chat):
        f1.print(match, s, 353, 434 + 15 * k)
    f1.print(match, '<Player> typing here_', 353, CHAT_INPUT_Y)
    yn = data('yesno.png')
    match.paste(yn.crop((28, 0, 56, 28)), YESNO_AT[0], keymask(yn.crop((28, 0, 56, 28)), RED_KEY))
    match.paste(yn.crop((0, 0, 28, 28)), YESNO_AT[1], keymask(yn.crop((0, 0, 28, 28)), RED_KEY))
    save('match', match)
    won = match.copy()
    draw_result(won, data('youwon.png'))
    save('match-won', won)
    lost = match.copy()
    draw_result(lost, data('youlost.png'))
    save('match-lost', lost)
    save('waiting', data('waiting.png'))
    for n, f in fonts.items():
        sample = new(800, 3 * f.h + 20, P if n else CLK)
        f.print(sample, ''.join(CHARS[:50]), 4, 4)
        f.print(sample, ''.join(CHARS[50:]), 4, 8 + f.h)
        save('font%d' % n, sample)
