"""Every place the game's code draws, restores or hit-tests, written once for every picture
that has to fit it. Rectangles are (x1, y1, x2, y2) with both corners included, as the game's
buttons and restores take them."""

W, H = 800, 600

MAIN_BUTTONS = [('md_networkgame', 'Network game'), ('md_options', 'Options'),
                ('md_credits', 'Credits'), ('md_quit', 'Quit')]
MAIN_RECT = [(314, 324 + 60 * i, 474, 374 + 60 * i) for i in range(4)]

NET_BUTTONS = {  # name: (rect, label)
    'nd_refresh': ((523, 514, 642, 563), 'Refresh'),
    'nd_pingall': ((653, 514, 772, 563), 'Ping all'),
    'nd_backtomain': ((13, 514, 132, 563), 'Back'),
    'nd_join': ((673, 92, 772, 142), 'Join'),
    'nd_follow': ((564, 92, 666, 142), 'Follow'),
}
# Text boxes: text position and width; the field drawn around each; its caption.
NET_BOXES = [  # (x, y, width, field rect, caption)
    (158, 58, 606, (152, 53, 769, 82), 'Host'),
    (158, 113, 160, (152, 108, 321, 137), 'Nick'),
    (339, 113, 109, (333, 108, 452, 137), 'Password'),
    (471, 113, 79, (465, 108, 554, 137), 'Port'),
]
LIST_PANEL = (13, 146, 752, 496)
LIST_ROW_Y0 = 168          # row j text at y 168 + 20j; highlight band from 167 + 20j
LIST_ROW_H = 20
LIST_ROWS = 16
SEL_X, SEL_Y, SEL_W = 16, 167, 756
SEL_H = LIST_ROWS * LIST_ROW_H
BAR_X, BAR_Y, BAR_W, BAR_H = 753, 169, 20, 304
# The track is one row longer than the bar, for the thumb's bottom cap: the game draws that cap's
# four rows from the thumb's last two rows down to the row below the thumb.
TRACK = (BAR_X, BAR_Y, BAR_X + BAR_W - 1, BAR_Y + BAR_H)
CAP_UP_H, CAP_DOWN_H = 3, 4
# The up arrow answers at y 158..177, and the bar is drawn from y 169: its button can only be the
# 11 rows between, or part of what looks clickable would not be.
UP_ARROW = (BAR_X, 158, TRACK[2], BAR_Y - 1)
DOWN_ARROW = (BAR_X, TRACK[3] + 1, TRACK[2], 493)
STATUS = (0, 578, 799, 599)
STATUS_AT = (3, 578)
ICON_X = (337, 353, 369)   # at y 168 + 20j, like the row's text
ICON_SIZE = 16
LIST_HEADERS = [  # (text, x, anchor): right end, or centre for 'm', of the column and its header
    ('Server', 290, 'r'), ('Port', 334, 'r'), ('Time', 427, 'r'), ('#', 473, 'r'),
    ('Ver', 521, 'r'), ('Info', 615, 'm'), ('Ping', 747, 'r')]
COLUMN_X = {name: x for name, x, _ in LIST_HEADERS}
HEADER_ROW = (148, SEL_Y - 2)   # the header's band, with the icons at its top from y 149
# A server name wider than this is shortened to "..." and as many last letters as fit the tail.
NAME_FITS, NAME_TAIL = 270, 260
PING_RESTORE = (707, 748)   # what the list restores under a ping
# Right-aligned at its column's x, the widest text a column realistically shows must begin at or
# right of the place given: three px clear of what stands left of it (a text's right end, the
# followers icon's last column), and for the ping inside its own restore.
COLUMN_CLEAR = 3
LIST_FITS = [  # (column, widest realistic text, leftmost start, what stands left of it)
    ('Port', '65535', COLUMN_X['Server'] + COLUMN_CLEAR, 'the server name'),
    ('Time', '99min', ICON_X[2] + ICON_SIZE - 1 + COLUMN_CLEAR, 'the followers icon'),
    ('#', '999', COLUMN_X['Time'] + COLUMN_CLEAR, 'the minutes'),
    ('Ver', 'v1.3.1', COLUMN_X['#'] + COLUMN_CLEAR, 'the count'),
    ('Ping', '9999', PING_RESTORE[0] + 1, "the ping column's restore"),
]

OPT_BUTTONS = [('od_setkeys', 'Set keys'), ('od_musicvolume', 'Music on/off'),
               ('od_soundvolume', 'Sound on/off'), ('od_backtomain', 'Back')]
OPT_RECT = [(71, 171 + 60 * i, 206, 220 + 60 * i) for i in range(4)]
TRACKS = [(234, 242, 499, 270), (234, 302, 499, 330)]   # music, sound (restored every frame)
KNOB_W, KNOB_H = 12, 29
KNOB_STEP = 2              # the knob for volume v at x1 + 2v

KEY_LABELS = ['Left', 'Right', 'Shoot', 'Select left', 'Select right', 'Rotate', 'New game', 'Chat']
KEY_RECT = ([(126, 126 + 60 * j, 245, 176 + 60 * j) for j in range(6)]
            + [(445, 126 + 60 * k, 564, 176 + 60 * k) for k in range(2)])
KEY_FIELD = ([(257, 128 + 60 * j, 399, 175 + 60 * j) for j in range(6)]
             + [(571, 128 + 60 * k, 712, 175 + 60 * k) for k in range(2)])
KEY_NAME_AT = [(332, 152 + 60 * j) for j in range(6)] + [(644, 152 + 60 * k) for k in range(2)]
KEYS_BACK = (446, 426, 565, 475)

# Credits: lines centred on x 400 and on y, each wiped by restoring its width and 50 rows from
# 20 above its y; the parchment they scroll over.
CREDITS_X = 400
CREDITS_BAND = (20, 50)
CREDITS_PANEL = (100, 0, 699, 599)

# Match screen.
CELL = 19
TILES = 8                           # the empty cell and the seven block types, one under another
BOARD_COLS, BOARD_ROWS = 14, 28
BOARD = (46, 17, 46 + CELL * BOARD_COLS - 1, 17 + CELL * BOARD_ROWS - 1)
BOARD_FRAME = (42, 13, 315, 552)
CLOCK = (323, 0, 692, 73)
CLOCK_AT = (532, 34)                # minutes end there, seconds start there, centred on y 34
# Each half has five slots of 90 x 90 from x 350; a slot's 4 x 4 preview is drawn 7 px in from its
# left and 8 from its top, and the selection frame over the slot must leave it clear.
SLOT_X, SLOT_SIZE, SLOTS = 350, 90, 5
PREVIEW_AT = (7, 8)
FRAME_MAX = SLOT_SIZE - PREVIEW_AT[1] - 4 * CELL
HALVES = [  # opponent (top), you (bottom); *_at: where the nick is centred, the rest right-aligned
    dict(nick=(350, 74, 799, 112), slots_y=113, score=(350, 203, 559, 239),
         lines=(567, 203, 696, 239), ping=(703, 206, 796, 239), strip=(350, 203, 799, 239),
         nick_at=(574, 93), score_at=(558, 221), lines_at=(693, 221), ping_at=(796, 221),
         nick_caption='OPPONENT'),
    dict(nick=(350, 252, 799, 289), slots_y=291, score=(350, 381, 559, 421),
         lines=(567, 381, 696, 421), ping=(703, 384, 796, 417), strip=(350, 381, 799, 421),
         nick_at=(574, 271), score_at=(558, 400), lines_at=(693, 400), ping_at=(796, 400),
         nick_caption='YOU'),
]
CHAT_PANEL = (346, 428, 799, 552)
CHAT_HISTORY = (353, 434, 797, 527)
CHAT_LINE = 15                      # line k of the history at y 434 + 15k
CHAT_INPUT_AT = (353, 533)
# The chat box is 443 px less the own nick and "<>" wide, so that "<nick> text" ends inside the
# history area.
CHAT_ROOM = 443
NICK_MAX = 20                       # characters, no spaces
# Captions at the left of the score and lines areas, (text, x, size), centred on the text's y.
SCORE_CAPTION = ('SCORE', 356, 11)
LINES_CAPTION = ('LINES', 573, 11)
YESNO_AT = [(448, 566), (481, 566)]
YESNO_SIZE = 28
NEWGAME_AREA = (518, 561, 652, 599)
QUIT_AREA = (653, 561, 799, 599)
