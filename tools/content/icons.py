#!/usr/bin/env python3
"""The icons drawn on the buttons and tabs that carry no label: each is drawn
with the pack's palette and canvas on a square cell as large as its button's
inside, or on a cell of 32 to 63 pixels enlarged by whole pixels when the
button is larger, and laid in its middle."""

import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import draw_things  # noqa: E402
import pixel_art as art  # noqa: E402

C = art.colour
CELL = art.CELL

# Symbols as pixel masks, enlarged to fill the cell.
QUESTION = ['.#####.', '##...##', '.....##', '...###.', '...##..', '.......', '...##..']
ARROW = ['....#...', '....##..', '#######.', '########', '#######.', '....##..', '....#...']
CROSS = ['##...##', '###.###', '.#####.', '..###..', '.#####.', '###.###', '##...##']
PLUS = ['.......', '..###..', '#######', '#######', '#######', '..###..', '.......']
MINUS = ['.......', '.......', '#######', '#######', '#######', '.......', '.......']
BIN = ['..###..', '#######', '.#####.', '.#.#.#.', '.#.#.#.', '.#.#.#.', '.#####.']
FUNNEL = ['#######', '#######', '.#####.', '..###..', '..###..', '..###..', '..##...']
INFO = ['..##..', '..##..', '......', '.###..', '..##..', '..##..', '.####.']


def turned(rows, direction):
    """A mask that points right, turned to point left, up or down."""
    if direction == 'left':
        return [row[::-1] for row in rows]
    columns = [''.join(row[x] for row in rows) for x in range(len(rows[0]))]
    return columns[::-1] if direction == 'up' else columns


def mask(c, rows, base, x0=0, y0=0, side=None, **options):
    """Fills a mask enlarged by whole pixels to fit a square of the given side."""
    side = side or c.width
    scale = max(1, (side - 2) // max(len(rows), len(rows[0])))
    left = x0 + (side - len(rows[0]) * scale) // 2
    top = y0 + (side - len(rows) * scale) // 2

    def inside(x, y):
        col, row = (x - left) // scale, (y - top) // scale
        return 0 <= row < len(rows) and 0 <= col < len(rows[0]) and x >= left and y >= top and rows[row][col] == '#'
    c.shape(inside, base, **options)


def joystick(c, s):
    c.ellipse(s / 2.0, s * 0.8, s * 0.42, s * 0.16, C('dark_stone'))
    c.box(int(s * 0.46), int(s * 0.35), max(2, s // 10), int(s * 0.42), C('iron'))
    c.ellipse(s / 2.0, s * 0.28, s * 0.22, s * 0.22, C('red'))


def pad(c, s):
    third = s // 3
    c.shape(lambda x, y: (third <= x < s - third and 1 <= y < s - 1) or (third <= y < s - third and 1 <= x < s - 1),
            C('dark_stone'))
    for direction, x0, y0 in (('up', third, 1), ('down', third, s - third - 1), ('left', 1, third),
                              ('right', s - third - 1, third)):
        mask(c, turned(['#...', '##..', '###.', '##..', '#...'], direction), C('white'), x0, y0, third, outline=False, shade=False)


def backpack(c, s):
    u = s / 32.0
    c.ellipse(s / 2.0, 10 * u, 5 * u, 4 * u, C('dark_wood'), shade=False)
    c.ellipse(s / 2.0, 10 * u, 3 * u, 2 * u, art.mix(C('leather'), C('white'), 0.1), outline=False, shade=False)
    c.box(int(7 * u), int(11 * u), int(18 * u), int(18 * u), C('leather'))
    c.box(int(7 * u), int(11 * u), int(18 * u), int(7 * u), C('brown'))
    c.box(int(11 * u), int(21 * u), int(10 * u), int(6 * u), C('brown'))
    c.rect(int(15 * u), int(16 * u), max(1, int(2 * u)), max(1, int(3 * u)), C('gold'))


def craft(c, s):
    u = s / 32.0
    c.shape(lambda x, y: (6 * u <= x < 26 * u and 20 * u <= y < 23 * u) or (11 * u <= x < 21 * u and 23 * u <= y < 27 *
                                                                             u) or (8 * u <= x < 24 * u and 27 * u <= y < 30 * u),
            C('dark_stone'))
    draw_things.tool(c, 'iron_hammer', int(2 * u), 0, int(24 * u), int(22 * u), 'hammer')


def paper(name):
    return lambda c, s: draw_things.paper(c, name, 0, 0, s, s)


def gear(c, s):
    r = s * 0.46
    middle = s / 2.0

    def inside(x, y):
        dx, dy = x + 0.5 - middle, y + 0.5 - middle
        d = (dx * dx + dy * dy) ** 0.5
        if d < r * 0.28:
            return False
        if d <= r * 0.72:
            return True
        # Eight teeth round the wheel.
        angle = (math.atan2(dy, dx) / (2 * math.pi) * 8) % 1.0
        return d <= r and 0.25 <= angle < 0.75
    c.shape(inside, C('iron'))


def clock(c, s):
    middle = s / 2.0
    c.ellipse(middle, middle, s * 0.44, s * 0.44, C('white'))
    c.line(int(middle), int(middle), int(middle), int(s * 0.2), C('black'))
    c.line(int(middle), int(middle), int(s * 0.72), int(middle), C('black'))


def eye(c, s):
    middle = s / 2.0
    c.ellipse(middle, middle, s * 0.44, s * 0.26, C('white'))
    c.ellipse(middle, middle, s * 0.16, s * 0.16, C('blue'))
    c.rect(int(middle) - 1, int(middle) - 1, 2, 2, C('black'))


def book(c, s):
    u = s / 32.0
    c.box(int(6 * u), int(4 * u), int(20 * u), int(24 * u), C('ruby'))
    c.box(int(8 * u), int(25 * u), int(18 * u), max(1, int(3 * u)), C('bone'), shade=False)
    c.rect(int(9 * u), int(6 * u), max(1, int(2 * u)), int(19 * u), art.ramp(C('ruby'))[2])
    c.rect(int(13 * u), int(10 * u), int(10 * u), max(1, int(2 * u)), C('gold'))


DRAWERS = {
    'question': lambda c, s: mask(c, QUESTION, C('white')),
    'right': lambda c, s: mask(c, ARROW, C('white')),
    'left': lambda c, s: mask(c, turned(ARROW, 'left'), C('white')),
    'up': lambda c, s: mask(c, turned(ARROW, 'up'), C('white')),
    'down': lambda c, s: mask(c, turned(ARROW, 'down'), C('white')),
    'back': lambda c, s: mask(c, turned(ARROW, 'left'), C('white')),
    'close': lambda c, s: mask(c, CROSS, C('white')),
    'plus': lambda c, s: mask(c, PLUS, C('white')),
    'minus': lambda c, s: mask(c, MINUS, C('white')),
    'bin': lambda c, s: mask(c, BIN, C('white')),
    'info': lambda c, s: mask(c, INFO, C('white')),
    'filter': lambda c, s: mask(c, FUNNEL, C('white')),
    'eye': eye,
    'joystick': joystick,
    'pad': pad,
    'backpack': backpack,
    'craft': craft,
    'quest': paper('quest_scroll'),
    'treasure': paper('treasure_map'),
    'settings': gear,
    'book': book,
    'clock': clock,
}


def icon(kind, side):
    c = art.Canvas(side, side)
    DRAWERS[kind](c, side)
    return c


def stamp(picture, kind, margin):
    """Draws the icon of the kind in the middle of a picture (a make_content
    Picture), clear of a margin round its edge."""
    room = min(picture.width, picture.height) - 2 * margin
    scale = max(1, room // CELL)
    side = room // scale
    c = icon(kind, side)
    left = (picture.width - side * scale) // 2
    top = (picture.height - side * scale) // 2
    for y in range(side * scale):
        for x in range(side * scale):
            p = c.px[(y // scale) * side + x // scale]
            if p is not None and p[3] > 0:
                picture.put(left + x, top + y, p)
    return picture
