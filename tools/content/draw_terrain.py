#!/usr/bin/env python3
"""Pictures of the map's cells: grounds and waters by material, their
transitions and the beach's shores (the ground's own texture along the sides
or corners the piece covers, with a ragged edge), cliff and cave wall faces,
rock masses and doors by rock kind, fence pieces by the sides they join, and
the hand-placed decorations. Each picture is one 32-pixel cell."""

import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import pixel_art as art  # noqa: E402
import draw_things  # noqa: E402

C = art.colour
CELL = art.CELL
BAND = 10

# Ground id -> (base colour, detail kind).
GROUNDS = {
    0: ('grass', 'blades'), 1: ('path', 'pebbles'), 2: ('dirt', 'pebbles'), 10: ('sand', 'ripples'),
    15: ('pine', 'litter'), 16: ('leaf', 'litter'), 17: ('moss', 'blades'), 20: ('dry', 'blades'),
    25: ('pavement', 'slabs'), 40: ((96, 120, 84), 'blades'), 41: ((150, 110, 70), 'ferns'), 50: ('clay', 'pebbles'),
    51: ('ash', 'embers'), 52: ('snow', 'sparkle'), 53: ('sulfur', 'pebbles'), 54: ('lava', 'crust'),
    98: ((112, 104, 96), 'cracks'), 4: ('water', 'waves'), 5: ((40, 92, 184), 'waves'), 6: ('deep', 'waves'),
    7: ((56, 120, 200), 'waves'), 8: ('sand', 'ripples'),
}
# Rock kind (the family's face id) -> rock colour.
ROCKS = {201: (132, 108, 84), 250: (112, 98, 86), 275: (98, 100, 116), 300: (150, 126, 90), 305: (120, 110, 100),
         310: (84, 82, 92), 315: (96, 56, 44), 320: (150, 120, 90), 325: (160, 140, 116), 255: (150, 146, 136),
         290: (200, 170, 110), 455: (120, 130, 140), 490: (196, 160, 100), 493: (110, 120, 130), 496: (90, 96, 88),
         260: (170, 130, 90)}
# The sides and corners a transition or shore variant covers (as the renderer numbers them).
EDGE_SHAPES = [('N',), ('N', 'E'), ('E',), ('E', 'S'), ('S',), ('S', 'W'), ('W',), ('W', 'N'), ('NE',), ('SE',),
               ('SW',), ('NW',), ('NE', 'SW'), ('SE', 'NW')]
SHORE_SHAPES = EDGE_SHAPES[:12] + [('frame',)] * 8 + [('NW', 'SE'), ('NE', 'SW')]
# Fence variant -> sides joined (the renderer's table read backwards); 15 is a cross.
FENCE_SIDES = {14: '', 3: 'N', 0: 'E', 11: 'NE', 5: 'S', 4: 'NS', 6: 'ES', 9: 'NES', 2: 'W', 13: 'NW', 1: 'EW',
               12: 'NEW', 8: 'SW', 10: 'NSW', 7: 'ESW', 15: 'NESW'}


def tone(value):
    return C(value) if isinstance(value, str) else value


def ground_texture(ground):
    base, detail = GROUNDS.get(ground, ('grass', 'blades'))
    base = tone(base)
    hi, mid, lo, dark = art.ramp(base)
    c = art.Canvas(CELL, CELL)
    c.rect(0, 0, CELL, CELL, mid)
    name = 'ground%d' % ground
    if detail == 'blades':
        s = art.seed(name)
        for i in range(22):
            s = (s * 1103515245 + 12345) & 0x7fffffff
            x, y = (s >> 4) % CELL, (s >> 12) % CELL
            c.put(x, y, lo)
            c.put(x, y - 1, lo)
            c.put(x + 1, y, hi)
        c.speckle(name + 'h', art.mix(mid, hi, 0.5), 30)
    elif detail == 'pebbles':
        c.speckle(name, lo, 40)
        c.speckle(name + 'h', hi, 18)
        s = art.seed(name + 'p')
        for i in range(4):
            s = (s * 1103515245 + 12345) & 0x7fffffff
            x, y = 3 + (s >> 4) % (CELL - 6), 3 + (s >> 12) % (CELL - 6)
            c.rect(x, y, 2, 1, hi)
            c.rect(x, y + 1, 2, 1, dark)
    elif detail == 'ripples':
        for y in range(3, CELL, 8):
            for x in range(CELL):
                if (x + y * 3) % 11 < 5:
                    c.put(x, y + int(round(math.sin(x * 0.4 + y))), lo)
        c.speckle(name, hi, 20)
    elif detail == 'litter':
        c.speckle(name, lo, 60)
        c.speckle(name + 'b', art.mix(mid, C('dirt'), 0.6), 14)
        c.speckle(name + 'h', hi, 16)
    elif detail == 'slabs':
        for y in range(0, CELL, 16):
            c.rect(0, y, CELL, 1, lo)
            offset = 0 if y % 32 == 0 else 8
            for x in range(offset, CELL, 16):
                c.rect(x, y, 1, 16, lo)
        c.speckle(name, hi, 14)
    elif detail == 'ferns':
        c.speckle(name, lo, 40)
        for x, y in ((6, 10), (22, 24)):
            for dx in (-2, 0, 2):
                c.line(x, y, x + dx, y - 4, C('leaf'))
    elif detail == 'embers':
        c.speckle(name, lo, 50)
        c.speckle(name + 'e', C('fire'), 4)
    elif detail == 'sparkle':
        c.speckle(name, lo, 16)
        c.speckle(name + 'h', (255, 255, 255), 10)
    elif detail == 'crust':
        for y in range(CELL):
            for x in range(CELL):
                v = math.sin(x * 0.45 + math.sin(y * 0.3) * 2) + math.sin(y * 0.5 + x * 0.1)
                if v > 0.9:
                    c.put(x, y, (90, 30, 20))
                elif v > 0.6:
                    c.put(x, y, (180, 60, 24))
        c.speckle(name, C('glow'), 10)
    elif detail == 'cracks':
        c.speckle(name, lo, 30)
        c.speckle(name + 'h', hi, 14)
        c.line(4, 6, 10, 12, dark)
        c.line(10, 12, 9, 18, dark)
        c.line(20, 22, 27, 26, dark)
    elif detail == 'waves':
        for y in range(2, CELL, 6):
            shift = (y * 7) % CELL
            for x in range(CELL):
                if (x + shift) % 16 < 5:
                    c.put(x, y + (1 if (x + shift) % 16 in (0, 4) else 0), hi)
        c.speckle(name, lo, 24)
    return c


def edge_inside(shape, x, y, seed_value, band=BAND):
    """Whether (x, y) lies in the part of the cell that one side or corner covers."""
    wave = lambda t: 2.0 * math.sin(t * 0.55 + seed_value) + math.sin(t * 1.3 + seed_value * 2)  # noqa: E731
    far = CELL - 1
    if shape == 'N':
        return y < band + wave(x)
    if shape == 'S':
        return far - y < band + wave(x)
    if shape == 'W':
        return x < band + wave(y)
    if shape == 'E':
        return far - x < band + wave(y)
    corners = {'NW': (0, 0), 'NE': (far, 0), 'SW': (0, far), 'SE': (far, far)}
    if shape in corners:
        cx, cy = corners[shape]
        return math.hypot(x - cx, y - cy) < band + 1 + wave(x + y) * 0.6
    if shape == 'frame':
        return min(x, y, far - x, far - y) < band // 2 + wave(x + y) * 0.5
    return False


def edge_piece(ground, shapes, foam=False):
    texture = ground_texture(ground)
    c = art.Canvas(CELL, CELL)
    s = (ground % 7) * 1.3
    inside = [[any(edge_inside(shape, x, y, s) for shape in shapes) for x in range(CELL)] for y in range(CELL)]
    lo = art.ramp(texture.get(0, 0))[3]
    for y in range(CELL):
        for x in range(CELL):
            if not inside[y][x]:
                continue
            border = any(0 <= x + dx < CELL and 0 <= y + dy < CELL and not inside[y + dy][x + dx]
                         for dx, dy in ((1, 0), (-1, 0), (0, 1), (0, -1)))
            if border:
                c.put(x, y, (255, 255, 255) if foam else lo, 230 if foam else 150)
            else:
                c.put(x, y, texture.get(x, y)[:3])
    return c


def rock_face(rock, k, overworld=False):
    base = ROCKS.get(rock, (120, 110, 100))
    hi, mid, lo, dark = art.ramp(base)
    c = art.Canvas(CELL, CELL)
    for y in range(CELL):
        shade = mid if y < CELL - 8 else lo
        c.rect(0, y, CELL, 1, shade)
    # Four patterns of cracks a rock kind: enough to break up a cliff, few for the atlas.
    s = art.seed('face%d_%d' % (rock, (k or 0) % 4))
    for row in range(6, CELL - 4, 7):
        c.rect(0, row + (s >> row) % 2, CELL, 1, lo)
    for i in range(5):
        s = (s * 1103515245 + 12345) & 0x7fffffff
        x = (s >> 6) % CELL
        y = (s >> 14) % (CELL - 8)
        c.line(x, y, x + (s % 3) - 1, y + 5, dark)
        c.put(x + 1, y, hi)
    c.speckle('f%d' % rock, hi, 18, box=(0, 0, CELL, CELL - 8))
    c.rect(0, 0, CELL, 2, hi)
    if overworld:
        c.rect(0, 0, CELL, 3, C('grass'))
        c.rect(0, 3, CELL, 1, art.ramp(C('grass'))[3])
    c.rect(0, CELL - 2, CELL, 2, dark)
    return c


def rock_top(rock, k, overworld=False):
    # The overworld's mountain top is a lighter, stonier meadow than the land below.
    base = art.mix(C('grass'), (206, 214, 150), 0.22) if overworld else \
        art.mix(ROCKS.get(rock, (120, 110, 100)), (20, 16, 20), 0.55)
    hi, mid, lo, dark = art.ramp(base)
    c = art.Canvas(CELL, CELL)
    c.rect(0, 0, CELL, CELL, mid)
    c.speckle('t%d_%d' % (rock, (k or 0) % 2), lo, 40)
    c.speckle('t%dh' % rock, hi, 14)
    if overworld:
        c.speckle('t%dr' % rock, art.ramp(ROCKS[201])[1], 12)
    return c


def door(rock, k, overworld=False):
    c = rock_face(rock, k, overworld)
    if k in (None, 900):
        c.shape(lambda x, y: 6 <= x < 26 and y >= 8 and (y >= 14 or math.hypot(x + 0.5 - 16, y - 14) <= 10),
                (16, 12, 14), shade=False)
        if k == 900:
            c.speckle('deep', C('amethyst'), 8, box=(8, 12, 24, 30))
    elif k == 0:
        c.box(26, 4, 4, 28, art.ramp(ROCKS.get(rock, (120, 110, 100)))[0])
    elif k == 1:
        if overworld:
            c = ground_texture(1)
            for y in range(4, CELL, 8):
                c.rect(4, y, CELL - 8, 2, art.ramp(C('path'))[2])
        else:
            c.box(2, 4, 4, 28, art.ramp(ROCKS.get(rock, (120, 110, 100)))[0])
    elif k == 901:
        c = ground_texture(98)
    return c


def fence(code, variant):
    c = art.Canvas(CELL, CELL)
    sides = FENCE_SIDES.get(variant, '')
    wood, dark = C('wood'), C('dark_wood')
    gate_east = code in (1, 2, 4, 5)
    gate_west = code in (3, 4, 5)
    closed = code in (1, 4, 3)
    for side in sides:
        if (side == 'E' and gate_east) or (side == 'W' and gate_west):
            if closed:
                x0 = 16 if side == 'E' else 0
                for x in range(x0 + 2, x0 + 16, 4):
                    c.box(x, 9, 2, 16, wood)
            continue
        if side in 'EW':
            x0, x1 = (16, CELL) if side == 'E' else (0, 16)
            c.box(x0, 11, x1 - x0, 3, wood)
            c.box(x0, 19, x1 - x0, 3, wood)
        else:
            y0, y1 = (0, 16) if side == 'N' else (16, CELL)
            c.box(14, y0, 4, y1 - y0, wood)
    c.box(13, 6, 6, 20, wood)
    c.rect(14, 7, 4, 1, art.ramp(wood)[0])
    c.rect(13, 25, 6, 1, dark)
    return c


def decoration(tile_id):
    """The hand-placed tiles the content names, by what they show."""
    c = art.Canvas(CELL, CELL)
    named = {
        110000000: 'altar_open', 103000921: 'altar', 110000030: 'bed', 110000045: 'rock_block',
        110000042: 'chest_loot_wood', 110000050: 'branch', 100000100: 'bush', 110000060: 'tree_edge',
        110000062: 'workbench', 110000061: 'workbench', 110000090: 'campfire', 110000091: 'anvil',
        110000092: 'alchemy_table', 110000073: 'stone_wall_bench', 110000080: 'campfire', 100000341: 'flower',
        100000200: 'tree_top', 100000201: 'tree_top', 110000066: 'rubble', 101000270: 'grave',
        100000180: 'village_bell', 100000181: 'village_bell', 100000186: 'village_bell', 100000187: 'village_bell',
        103000895: 'portal', 110000065: 'castle_door', 100000344: 'flowers_red', 100000362: 'garden_hedge',
        110000041: 'fence_rail', 110000040: 'fence_rail', 900: 'fence', 110000074: 'lever_on', 110000076: 'lever',
        103000915: 'lever_on', 103000917: 'lever', 100100500: 'gate', 100100502: 'gate_open',
    }
    name = named.get(tile_id)
    if tile_id in (110000002, 110000007, 110000008, 110000009):
        # Stairs: steps down into the dark, or up.
        down = tile_id == 110000002
        for i, y in enumerate(range(2, CELL, 6)):
            step = art.mix(C('stone'), (10, 8, 12), i / 6.0 if down else 1 - i / 6.0)
            c.box(3, y, CELL - 6, 5, step)
        return c
    if tile_id in (110000020, 103001230, 103001231, 103001232, 103001238, 103001239, 103001240, 103001690):
        c.rect(0, 0, CELL, CELL, art.ramp(C('dirt'))[2])
        for y in range(3, CELL, 8):
            c.box(1, y, CELL - 2, 4, C('dirt'))
        if tile_id != 110000020:
            draw_things.crop(c, [3004, 3014, 3018][tile_id % 3], tile_id % 3, 0, 0, CELL, CELL)
        return c
    if 110000100 <= tile_id <= 110000107:
        c.ellipse(16, 28, 10, 3, (20, 16, 24), outline=False, shade=False)
        for i in range(len(c.px)):
            if c.px[i]:
                c.px[i] = c.px[i][:3] + (90,)
        return c
    if tile_id in (110000070, 110000072):
        c.rect(2, 2, CELL - 4, CELL - 4, C('dark_stone'))
        for x in range(6, CELL - 4, 7):
            for y in range(6, CELL - 4, 7):
                if tile_id == 110000072:
                    c.shape(lambda px, py, x=x, y=y: abs(px - x) <= (py - y + 5) * 0.4 and y - 5 <= py <= y,
                            C('iron'), box=(x - 4, y - 6, x + 4, y + 1))
                else:
                    c.rect(x - 1, y - 1, 3, 2, (20, 16, 20))
        return c
    if tile_id == 103000895 or name == 'portal':
        c.ellipse(16, 18, 12, 10, C('amethyst'))
        c.ellipse(16, 18, 7, 6, C('glow'), outline=False)
        return c
    if name == 'bed':
        c.box(4, 3, 24, 26, C('wood'))
        c.box(6, 5, 20, 22, C('cloth'))
        c.box(6, 14, 20, 13, C('red'))
        c.box(8, 6, 16, 6, C('white'))
        return c
    if name in ('altar', 'altar_open'):
        c.box(4, 10, 24, 18, C('pavement'))
        c.box(2, 8, 28, 4, art.ramp(C('pavement'))[0])
        c.ellipse(16, 6, 4, 4, C('diamond') if name == 'altar' else C('fire'))
        return c
    if name == 'rock_block':
        c.box(2, 4, 28, 24, C('stone'))
        c.line(8, 8, 14, 20, art.ramp(C('stone'))[3])
        return c
    if name == 'tree_edge':
        draw_things.tree(c, 'tree_edge_pine', 0, 0, CELL, CELL)
        return c
    if name == 'tree_top':
        c.ellipse(16, 16, 15, 14, C('leaf'))
        c.speckle('crown', art.ramp(C('leaf'))[2], 50, box=(3, 4, 29, 29))
        c.ellipse(11, 11, 5, 4, art.ramp(C('leaf'))[0], outline=False)
        return c
    if name in ('gate', 'gate_open'):
        return fence(1 if name == 'gate' else 2, 1)
    if name in ('fence_rail', 'fence'):
        return fence(0, 1)
    if name in ('lever', 'lever_on'):
        c.box(10, 20, 12, 8, C('stone'))
        end = (22, 8) if name == 'lever_on' else (10, 8)
        c.line(16, 21, end[0], end[1], C('wood'))
        c.ellipse(end[0] + 0.5, end[1] + 0.5, 2.5, 2.5, C('red'))
        return c
    if name == 'village_bell':
        c.box(4, 20, 24, 10, C('pavement'))
        c.box(6, 4, 3, 18, C('wood'))
        c.box(23, 4, 3, 18, C('wood'))
        c.box(6, 3, 20, 3, C('dark_wood'))
        c.ellipse(16, 12, 5, 5, C('gold'))
        return c
    if name is None:
        # Every other decoration: a small cairn of stones, different by id.
        draw_things.rock(c, 'cairn%d' % tile_id, 4, 4, CELL - 8, CELL - 8)
        return c
    draw_things.paint(c, name, 0, 0, CELL, CELL)
    return c


def tipi(k):
    c = art.Canvas(CELL, CELL)
    hide = ROCKS[260]
    c.rect(0, 0, CELL, CELL, hide)
    for x in range(0, CELL, 8):
        c.line(x, 0, x + 4, CELL - 1, art.ramp(hide)[2])
    c.rect(0, CELL - 3, CELL, 3, art.ramp(hide)[3])
    c.speckle('tipi%d' % k, art.ramp(hide)[0], 10)
    return c


def brick_wall(rock, k):
    base = ROCKS.get(rock, C('pavement'))
    c = art.Canvas(CELL, CELL)
    c.rect(0, 0, CELL, CELL, base)
    lo = art.ramp(base)[2]
    for y in range(0, CELL, 8):
        c.rect(0, y, CELL, 1, lo)
        for x in range((y // 8 % 2) * 8, CELL, 16):
            c.rect(x, y, 1, 8, lo)
    c.speckle('brick%d_%d' % (rock, k % 2), art.ramp(base)[0], 10)
    return c


def locked_door(rock, unlocked):
    c = rock_face(rock, 50)
    c.box(7, 6, 18, 26, C('dark_wood') if unlocked else C('iron'))
    if unlocked:
        c.rect(9, 8, 14, 22, (20, 14, 12))
    else:
        for x in range(10, 24, 4):
            c.rect(x, 7, 1, 24, art.ramp(C('iron'))[3])
        c.rect(14, 18, 4, 4, C('gold'))
    return c


def flat(width, height, rgb, alpha=255):
    c = art.Canvas(width, height)
    c.rect(0, 0, width, height, rgb, alpha)
    return c
