#!/usr/bin/env python3
"""Pictures of things by kind: a resource name's words choose the shape
(tree, rock, ore, chest, sword, potion, house ...) and its material words the
colour; what the words leave open comes from the name's checksum. paint()
draws a thing over a canvas of any number of cells (a placed object's
footprint), icon() the 32-pixel picture of an item."""

import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import pixel_art as art  # noqa: E402

C = art.colour

MATERIALS = [('gold', 'gold'), ('golden', 'gold'), ('silver', 'iron'), ('iron', 'iron'), ('mithril', 'ice'),
             ('adamant', 'amethyst'), ('tin', 'grey'), ('copper', 'copper'), ('stone', 'stone'),
             ('flint', 'dark_stone'), ('wood', 'wood'), ('leather', 'leather'), ('red', 'red'), ('blue', 'blue'),
             ('green', 'green'), ('white', 'white'), ('cursed', 'amethyst'), ('legend', 'diamond'),
             ('boss', 'ruby'), ('heart', 'pink'), ('rare', 'amethyst'), ('fire', 'fire'), ('inferno', 'lava'),
             ('desert', 'sand'), ('ice', 'ice'), ('quest', 'emerald'), ('venom', 'green'), ('strength', 'red'),
             ('speed', 'yellow'), ('stoneskin', 'stone'), ('defense', 'blue'), ('attack', 'red')]
BRIGHT = ['red', 'blue', 'green', 'yellow', 'purple', 'orange', 'pink', 'diamond', 'emerald', 'ruby', 'amethyst']


def pick(name, choices):
    return choices[art.seed(name) % len(choices)]


def material(name, default=None):
    for word, tone in MATERIALS:
        if word in name.split('_') or (len(word) > 4 and word in name):
            return C(tone)
    return C(default) if default else C(pick(name, BRIGHT))


def has(name, *words):
    return any(word in name for word in words)


# --- shapes ---------------------------------------------------------------------------

def tree(c, name, x, y, w, h):
    """A tree standing on (x + w / 2, y + h): trunk, then a round or pointed crown."""
    cx = x + w / 2.0
    trunk = max(3, w // 6)
    c.box(int(cx - trunk / 2), y + h - max(6, h // 3), trunk, max(6, h // 3), C('wood'))
    kind = art.seed(name) % 3
    leaf = [C('leaf'), C('pine'), art.mix(C('leaf'), C('dry'), 0.4)][kind]
    if kind == 1:
        top = y + 1
        base = y + h - max(5, h // 4)
        c.shape(lambda px, py: top <= py <= base and abs(px + 0.5 - cx) <= (py - top + 2) * (w / 2.2) / (base - top + 2),
                leaf, box=(x, y, x + w, y + h))
        for band in range(1, 3):
            by = top + (base - top) * band // 3
            c.line(int(cx - (by - top) * w / 5.0 / (base - top + 1) * 2), by, int(cx), by - 2, art.ramp(leaf)[2])
    else:
        # A full crown over most of the footprint, the trunk showing below it.
        r = min(w * 0.47, h * 0.4)
        cy = y + h - max(6, h // 3) - r * 0.55
        c.ellipse(cx, cy, r, r * 0.92, leaf)
        c.ellipse(cx - r * 0.35, cy - r * 0.35, r * 0.45, r * 0.38, art.ramp(leaf)[0], outline=False)
        c.ellipse(cx + r * 0.3, cy + r * 0.35, r * 0.5, r * 0.3, art.ramp(leaf)[2], outline=False)
        c.speckle(name, art.ramp(leaf)[2], int(r * 4), box=(int(cx - r), int(cy - r * 0.6), int(cx + r), int(cy + r * 0.8)))
        c.speckle(name + 'h', art.ramp(leaf)[0], int(r * 2), box=(int(cx - r), int(cy - r * 0.8), int(cx + r * 0.5), int(cy)))
        if has(name, 'berr', 'apple'):
            c.speckle(name + 'b', C('red'), int(r), box=(int(cx - r), int(cy - r * 0.5), int(cx + r), int(cy + r)))


def bush(c, name, x, y, w, h):
    leaf = C('leaf') if 'dry' not in name else C('dry')
    cx = x + w / 2.0
    c.ellipse(cx, y + h * 0.62, w * 0.42, h * 0.34, leaf)
    c.ellipse(cx - w * 0.12, y + h * 0.5, w * 0.2, h * 0.16, art.ramp(leaf)[0], outline=False)
    c.speckle(name, art.ramp(leaf)[2], w, box=(int(x + w * 0.15), int(y + h * 0.45), int(x + w * 0.85), int(y + h * 0.9)))
    if has(name, 'berr'):
        c.speckle(name + 'b', C('red'), max(4, w // 5), box=(int(x + w * 0.2), int(y + h * 0.45), int(x + w * 0.8), int(y + h * 0.85)))


def rock(c, name, x, y, w, h, tone=None, flecks=None):
    tone = tone or (C('dark_stone') if has(name, 'flint', 'shard') else C('stone'))
    cx = x + w / 2.0
    c.ellipse(cx, y + h * 0.62, w * 0.42, h * 0.33, tone)
    c.ellipse(cx - w * 0.1, y + h * 0.5, w * 0.18, h * 0.12, art.ramp(tone)[0], outline=False)
    c.line(int(cx), int(y + h * 0.55), int(cx + w * 0.15), int(y + h * 0.8), art.ramp(tone)[3])
    if flecks:
        c.speckle(name, flecks, max(5, w // 3), box=(int(x + w * 0.25), int(y + h * 0.45), int(x + w * 0.75), int(y + h * 0.85)))
        c.speckle(name + 'h', art.ramp(flecks)[0], max(2, w // 8), box=(int(x + w * 0.25), int(y + h * 0.45), int(x + w * 0.75), int(y + h * 0.85)))


def gem(c, name, x, y, w, h, tone):
    cx, cy = x + w / 2.0, y + h / 2.0
    r = min(w, h) * 0.36
    c.shape(lambda px, py: abs(px + 0.5 - cx) / r + abs(py + 0.5 - cy) / (r * 1.2) <= 1.0, tone,
            box=(x, y, x + w, y + h))
    c.line(int(cx - r * 0.4), int(cy - r * 0.3), int(cx), int(cy - r * 0.9), art.ramp(tone)[0])
    c.put(int(cx - r * 0.3), int(cy - r * 0.2), (255, 255, 255))


def flowers(c, name, x, y, w, h):
    s = art.seed(name)
    for i in range(3 + s % 3):
        fx = x + 4 + (s >> (i * 3)) % max(1, w - 8)
        fy = y + h // 2 + (s >> (i * 5 + 1)) % max(1, h // 2 - 4)
        c.line(fx, fy, fx, fy + 5, C('leaf'))
        petal = C(pick(name + str(i), ['red', 'yellow', 'white', 'pink', 'purple', 'blue']))
        c.ellipse(fx + 0.5, fy, 2, 2, petal)
        c.put(fx, fy, C('yellow'))


def mushroom(c, name, x, y, w, h, glow=False):
    cx = x + w / 2.0
    c.box(int(cx - 2), int(y + h * 0.55), 4, int(h * 0.3), C('cloth'))
    cap = C('glow') if glow else C('mushroom')
    c.ellipse(cx, y + h * 0.52, w * 0.3, h * 0.2, cap)
    c.speckle(name, (255, 255, 255), 3, box=(int(cx - w * 0.2), int(y + h * 0.38), int(cx + w * 0.2), int(y + h * 0.55)))


def box_thing(c, name, x, y, w, h, tone, lid=True, open_=False):
    """A chest or crate: a box with bands, lit from the top left."""
    bx, by, bw, bh = x + w // 8, y + h // 3, w - w // 4, h - h // 3 - h // 8
    c.box(bx, by, bw, bh, tone)
    band = C('gold') if has(name, 'gold', 'boss', 'rare', 'heart') else C('iron')
    c.rect(bx + 1, by + bh // 2, bw - 2, 1, art.ramp(tone)[3])
    if lid:
        if open_:
            c.box(bx, by - bh // 2, bw, bh // 2, art.ramp(tone)[2])
            c.rect(bx + 2, by + 1, bw - 4, 3, C('black'))
            c.speckle(name, C('gold'), 4, box=(bx + 2, by + 1, bx + bw - 2, by + 3))
        else:
            c.box(bx, by - 2, bw, 4, art.ramp(tone)[0])
            c.box(bx + bw // 2 - 1, by + 1, 3, 4, band)
    for px in (bx + 2, bx + bw - 3):
        c.rect(px, by, 1, bh, band)


def potion(c, name, x, y, w, h):
    tone = material(name)
    cx = x + w / 2.0
    c.box(int(cx - 2), y + h // 5, 4, h // 5, C('ice'))
    c.box(int(cx - 2), y + h // 5 - 2, 4, 2, C('wood'))
    if has(name, 'empty'):
        tone = C('ice')
    c.ellipse(cx, y + h * 0.62, w * 0.3, h * 0.26, tone)
    c.ellipse(cx - w * 0.1, y + h * 0.55, w * 0.07, h * 0.07, (255, 255, 255), outline=False)


def blade(c, name, x, y, w, h):
    tone = material(name, 'iron')
    c.line(x + 6, y + h - 7, x + w - 6, y + 5, art.ramp(tone)[3])
    c.shape(lambda px, py: abs((px - x) + (py - y) - (w - 2)) <= 1 and px - x > 9 and py - y > 3, tone,
            box=(x, y, x + w, y + h))
    c.line(x + 4, y + h - 12, x + 11, y + h - 5, C('gold'))
    c.line(x + 3, y + h - 4, x + 7, y + h - 8, C('dark_wood'))


def tool(c, name, x, y, w, h, kind):
    head = material(name, 'iron')
    c.line(x + 7, y + h - 5, x + w - 9, y + 9, C('dark_wood'))
    c.line(x + 8, y + h - 5, x + w - 8, y + 9, C('wood'))
    hx, hy = x + w - 9, y + 8
    if kind == 'pickaxe':
        c.shape(lambda px, py: abs((px - hx) - (py - hy)) <= 1 and abs(px - hx) <= 8, head, box=(x, y, x + w, y + h))
    elif kind == 'axe':
        c.ellipse(hx + 2, hy + 2, 5, 6, head)
    elif kind == 'hammer':
        c.box(hx - 5, hy - 3, 10, 6, head)
    elif kind == 'shovel':
        c.ellipse(hx + 2, hy - 2, 4, 5, head)
    elif kind == 'rod':
        c.line(x + w - 6, y + 6, x + w - 6, y + h - 8, C('white'))
        c.put(x + w - 6, y + h - 8, C('red'))
    elif kind == 'hoe':
        c.box(hx - 1, hy, 7, 3, head)


def cloth_piece(c, name, x, y, w, h, kind):
    tone = material(name, 'leather')
    if kind == 'armor':
        c.box(x + 7, y + 8, w - 14, h - 13, tone)
        c.box(x + 4, y + 8, 5, 8, tone)
        c.box(x + w - 9, y + 8, 5, 8, tone)
        c.rect(x + w // 2, y + 9, 1, h - 15, art.ramp(tone)[3])
    elif kind in ('helm', 'helmet'):
        c.ellipse(x + w / 2.0, y + h * 0.55, w * 0.34, h * 0.3, tone)
        c.rect(x + 7, y + int(h * 0.62), w - 14, 3, art.ramp(tone)[3])
    elif kind in ('boots', 'greaves'):
        c.box(x + 7, y + 7, 6, h - 14, tone)
        c.box(x + 7, y + h - 10, 10, 4, tone)
        c.box(x + 18, y + 9, 6, h - 16, tone)
        c.box(x + 18, y + h - 10, 9, 4, tone)
    elif kind in ('gloves', 'bracers'):
        c.ellipse(x + w / 2.0, y + h * 0.55, w * 0.25, h * 0.28, tone)
        c.box(x + w // 2 - 6, y + 5, 4, 8, tone)
        c.box(x + w // 2 + 2, y + 5, 4, 8, tone)
    elif kind == 'belt':
        c.box(x + 3, y + h // 2 - 3, w - 6, 6, tone)
        c.box(x + w // 2 - 3, y + h // 2 - 4, 6, 8, C('gold'))
    elif kind == 'armplate':
        c.ellipse(x + w / 2.0, y + h / 2.0, w * 0.36, h * 0.22, tone)
    elif kind in ('ring', 'amulet', 'circlet', 'crown'):
        if kind == 'crown':
            c.shape(lambda px, py: y + 10 <= py <= y + 22 and x + 5 <= px < x + w - 5 and
                    (py > y + 15 or (px - x) % 7 < 3), C('gold'), box=(x, y, x + w, y + h))
        else:
            r = w * 0.3 if kind != 'ring' else w * 0.22
            c.shape(lambda px, py: r - 2.5 <= ((px + 0.5 - x - w / 2.0) ** 2 + (py + 0.5 - y - h / 2.0) ** 2) ** 0.5 <= r,
                    material(name, 'gold') if kind == 'ring' else C('gold'), box=(x, y, x + w, y + h))
        gem(c, name, x + w // 2 - 4, y + (h // 2 + 2 if kind == 'amulet' else 6), 8, 8, C(pick(name, BRIGHT)))
    elif kind == 'shield':
        c.shape(lambda px, py: abs(px + 0.5 - x - w / 2.0) <= (w * 0.36) * (1.0 - max(0, py - y - h * 0.5) / (h * 0.45)) and
                y + 4 <= py < y + h - 3, tone, box=(x, y, x + w, y + h))
        c.rect(x + w // 2, y + 6, 1, h - 12, C('gold'))


def food(c, name, x, y, w, h):
    cx, cy = x + w / 2.0, y + h / 2.0
    if has(name, 'bread'):
        c.ellipse(cx, cy + 2, w * 0.38, h * 0.24, (200, 140, 70))
        for i in range(3):
            c.line(int(cx - 6 + i * 5), int(cy - 1), int(cx - 3 + i * 5), int(cy + 3), (150, 96, 48))
    elif has(name, 'fish', 'trout'):
        tone = (216, 140, 80) if 'cooked' in name else (120, 160, 190)
        c.ellipse(cx - 2, cy, w * 0.3, h * 0.17, tone)
        c.shape(lambda px, py: px >= cx + 6 and abs(py + 0.5 - cy) <= (px - cx - 5) * 0.8 and px < cx + 13, tone,
                box=(x, y, x + w, y + h))
        c.put(int(cx - 8), int(cy - 1), C('black'))
    elif has(name, 'carrot'):
        c.shape(lambda px, py: abs(px + 0.5 - cx) <= (py - y - 8) * 0.22 and y + 8 <= py < y + h - 5, C('orange'),
                box=(x, y, x + w, y + h))
        c.line(int(cx), y + 8, int(cx - 3), y + 3, C('leaf'))
        c.line(int(cx), y + 8, int(cx + 3), y + 3, C('leaf'))
    elif has(name, 'pumpkin'):
        c.ellipse(cx, cy + 2, w * 0.38, h * 0.3, C('orange'))
        c.rect(int(cx), int(cy - 3), 1, 10, art.ramp(C('orange'))[2])
        c.box(int(cx - 1), int(cy - 8), 3, 4, C('leaf'))
    elif has(name, 'wheat'):
        for i in (-5, 0, 5):
            c.line(int(cx + i), y + h - 5, int(cx + i // 2), y + 6, C('dry'))
            c.ellipse(cx + i / 2.0, y + 9, 2, 4, C('yellow'))
    elif has(name, 'egg'):
        c.ellipse(cx, cy + 1, w * 0.22, h * 0.28, C('cloth'))
    elif has(name, 'stew', 'tea'):
        c.ellipse(cx, cy + 3, w * 0.36, h * 0.22, C('dark_wood'))
        c.ellipse(cx, cy, w * 0.3, h * 0.1, (170, 110, 60) if 'stew' in name else (150, 170, 80), outline=False)
    elif has(name, 'berr'):
        for dx, dy in ((-4, 2), (3, 3), (0, -3), (5, -2), (-5, -4)):
            c.ellipse(cx + dx, cy + dy, 3, 3, C('red') if 'berry' in name else C('purple'))
    else:
        c.ellipse(cx, cy, w * 0.3, h * 0.28, material(name))


def paper(c, name, x, y, w, h):
    tone = (228, 212, 170)
    if has(name, 'book'):
        c.box(x + 7, y + 6, w - 14, h - 12, material(name))
        c.rect(x + 9, y + 7, w - 18, h - 14, art.ramp(material(name))[0])
        c.rect(x + 10, y + 8, w - 20, 2, (240, 230, 200))
        return
    c.box(x + 6, y + 7, w - 12, h - 14, tone)
    c.box(x + 5, y + 5, w - 10, 4, art.ramp(tone)[2])
    c.box(x + 5, y + h - 9, w - 10, 4, art.ramp(tone)[2])
    if has(name, 'map'):
        c.line(x + 9, y + 12, x + 20, y + 20, C('red'))
        c.rect(x + 19, y + 19, 3, 3, C('red'))
        c.line(x + 9, y + 18, x + 14, y + 13, C('green'))
    else:
        for row in range(11, h - 11, 3):
            c.rect(x + 9, y + row, w - 18 - (row % 5), 1, (120, 100, 80))
    if has(name, 'lesson', 'reward'):
        c.ellipse(x + w / 2.0, y + h - 10, 3, 3, C('red'))


def building(c, name, x, y, w, h):
    """A house, temple, tower or castle over its footprint, its door in the middle of the bottom row."""
    stone = has(name, 'temple', 'castle', 'tower', 'dungeon', 'mausoleum', 'shrine', 'hall', 'inferno', 'crypt')
    wall = (C('lava') if 'inferno' in name else C('sand') if 'desert' in name else
            C('pavement') if stone else (206, 176, 130))
    roof = (C('dark_stone') if stone else C(pick(name, ['red', 'brown', 'blue', 'green', 'clay'])))
    roof_h = h * 2 // 5 if not stone else h // 4
    # Seen from above: the roof over the footprint's upper part, the front wall below it.
    c.box(x, y + roof_h - 1, w, h - roof_h + 1, wall)
    c.speckle(name + 'w', art.ramp(wall)[2], w * h // 40, box=(x + 1, y + roof_h, x + w - 1, y + h - 1))
    if stone:
        for row in range(y + roof_h + 3, y + h - 2, 5):
            for col in range(x + 4 + (row // 5 % 2) * 4, x + w - 4, 8):
                c.rect(col, row, 6, 1, art.ramp(wall)[2])
        c.box(x, y, w, roof_h, roof)
        c.speckle(name + 'r', art.ramp(roof)[0], w * roof_h // 30, box=(x + 1, y + 1, x + w - 1, y + roof_h - 1))
        for col in range(x + 1, x + w - 4, 8):
            c.box(col, y + roof_h - 4, 5, 4, wall)
    else:
        c.box(x, y, w, roof_h, roof)
        for row in range(y + 3, y + roof_h - 1, 3):
            c.rect(x + 1, row, w - 2, 1, art.ramp(roof)[2])
        c.rect(x + 1, y + roof_h // 2, w - 2, 1, art.ramp(roof)[0])
        for wx in range(x + 6, x + w - 10, 16):
            if abs(wx + 3 - (x + w // 2)) > 8:
                c.box(wx, y + roof_h + 5, 6, 6, C('ice'))
    dw = max(6, min(14, w // 5))
    c.box(x + w // 2 - dw // 2, y + h - 12, dw, 11, C('dark_wood'))
    c.rect(x + w // 2 - dw // 2 + 1, y + h - 11, dw - 2, 1, art.ramp(C('dark_wood'))[0])


def wall_piece(c, name, x, y, w, h):
    tone = C('sand') if 'desert' in name else C('pavement')
    c.box(x + 1, y + 4, w - 2, h - 5, tone)
    for row in range(y + 8, y + h - 1, 6):
        for col in range(x + 2 + (row // 6 % 2) * 5, x + w - 2, 10):
            c.rect(col, row, 8, 1, art.ramp(tone)[2])
    if has(name, 'gate', 'door'):
        c.box(x + 6, y + 10, w - 12, h - 11, C('iron') if 'iron' in name else C('dark_wood'))
        for col in range(x + 9, x + w - 7, 4):
            c.rect(col, y + 11, 1, h - 13, art.ramp(C('dark_wood'))[3])


def furniture(c, name, x, y, w, h):
    wood = material(name, 'wood')
    cx = x + w / 2.0
    if has(name, 'table', 'bench', 'workbench', 'stall'):
        c.box(x + 3, y + h // 2 - 3, w - 6, 5, wood)
        c.box(x + 5, y + h // 2 + 2, 3, h // 2 - 5, art.ramp(wood)[2])
        c.box(x + w - 8, y + h // 2 + 2, 3, h // 2 - 5, art.ramp(wood)[2])
        if has(name, 'workbench', 'alchemy'):
            c.box(x + 7, y + h // 2 - 7, 5, 4, C('iron'))
            c.ellipse(x + w - 10, y + h // 2 - 6, 3, 3, C('emerald') if 'alchemy' in name else C('stone'))
        if 'stall' in name:
            c.box(x + 2, y + 2, w - 4, h // 4, C('red'))
            for col in range(x + 2, x + w - 2, 8):
                c.rect(col, y + 2, 4, h // 4, C('white'))
    elif has(name, 'chair'):
        c.box(x + 10, y + 6, 3, h - 10, wood)
        c.box(x + 10, y + h // 2, 12, 3, wood)
        c.box(x + 19, y + h // 2, 3, h // 2 - 4, wood)
    elif has(name, 'shelf'):
        c.box(x + 5, y + 3, w - 10, h - 6, art.ramp(wood)[2])
        for row in (y + 10, y + 18, y + 26):
            c.rect(x + 6, row, w - 12, 2, wood)
            c.speckle(name + str(row), C(pick(name + str(row), BRIGHT)), 4, box=(x + 7, row - 3, x + w - 7, row))
    elif has(name, 'anvil'):
        c.box(x + 6, y + h // 2 - 4, w - 12, 5, C('dark_stone'))
        c.box(x + w // 2 - 3, y + h // 2, 6, h // 2 - 6, C('dark_stone'))
        c.box(x + 8, y + h - 7, w - 16, 3, C('dark_stone'))
    elif has(name, 'campfire', 'fire'):
        c.line(x + 8, y + h - 6, x + w - 8, y + h - 10, C('wood'))
        c.line(x + 8, y + h - 10, x + w - 8, y + h - 6, C('dark_wood'))
        c.ellipse(cx, y + h - 14, 6, 8, C('fire'))
        c.ellipse(cx, y + h - 12, 3, 4, C('yellow'), outline=False)
    elif has(name, 'barrel', 'bucket', 'pot'):
        tone = C('clay') if 'pot' in name else wood
        c.ellipse(cx, y + h * 0.6, w * 0.3, h * 0.32, tone)
        c.rect(int(cx - w * 0.28), int(y + h * 0.5), int(w * 0.56), 1, C('iron'))
        if 'pot' in name:
            flowers(c, name, x + 4, y - 2, w - 8, h // 2 + 4)
    elif has(name, 'wheel'):
        c.shape(lambda px, py: 8 <= ((px + 0.5 - cx) ** 2 + (py + 0.5 - y - h / 2.0) ** 2) ** 0.5 <= 11, wood,
                box=(x, y, x + w, y + h))
        c.line(int(cx - 9), int(y + h / 2), int(cx + 9), int(y + h / 2), wood)
        c.line(int(cx), int(y + h / 2 - 9), int(cx), int(y + h / 2 + 9), wood)
    else:
        c.box(x + 6, y + 8, w - 12, h - 12, wood)


def post(c, name, x, y, w, h):
    """Signposts, lamp posts, torches, banners, levers, graves, statues, stones."""
    cx = x + w // 2
    if has(name, 'grave', 'waystone', 'ward_stone', 'statue', 'tomb'):
        tone = C('amethyst') if 'cursed' in name else C('stone')
        c.shape(lambda px, py: y + h * 0.25 <= py < y + h - 3 and abs(px + 0.5 - cx) <= w * 0.25 and
                (py > y + h * 0.25 + 4 or abs(px + 0.5 - cx) <= w * 0.25 - (y + h * 0.25 + 4 - py)), tone,
                box=(x, y, x + w, y + h))
        c.rect(cx - 3, int(y + h * 0.45), 6, 1, art.ramp(tone)[3])
        c.rect(cx, int(y + h * 0.38), 1, 7, art.ramp(tone)[3])
        if 'ward' in name or 'waystone' in name:
            c.speckle(name, C('diamond'), 4, box=(cx - 4, int(y + h * 0.4), cx + 4, int(y + h * 0.8)))
        return
    c.box(cx - 1, y + h // 4, 3, h - h // 4 - 2, C('wood') if 'lamp' not in name else C('dark_stone'))
    if has(name, 'sign'):
        c.box(x + 5, y + h // 4, w - 10, 8, C('wood'))
        c.rect(x + 8, y + h // 4 + 3, w - 16, 1, C('dark_wood'))
    elif has(name, 'torch', 'lamp', 'lantern', 'candle'):
        c.ellipse(cx + 0.5, y + h // 4 - 2, 3, 4, C('fire'))
        c.put(cx, y + h // 4 - 2, C('glow'))
    elif has(name, 'banner', 'flag'):
        c.box(cx + 2, y + h // 4, w // 3, h // 3, material(name, 'red'))
    elif has(name, 'lever'):
        c.box(x + 8, y + h - 8, w - 16, 5, C('stone'))
    elif has(name, 'bell'):
        c.ellipse(cx + 0.5, y + h // 4 + 3, 5, 5, C('gold'))


def material_piece(c, name, x, y, w, h):
    cx, cy = x + w / 2.0, y + h / 2.0
    if has(name, 'plank', 'branch', 'log', 'stick'):
        tone = C('wood')
        if 'branch' in name:
            c.line(x + 5, y + h - 6, x + w - 5, y + 6, tone)
            c.line(x + 6, y + h - 6, x + w - 4, y + 6, art.ramp(tone)[2])
            c.line(x + 14, y + 17, x + 12, y + 9, C('leaf'))
        else:
            c.box(x + 3, int(cy - 4), w - 6, 8, tone)
            c.rect(x + 4, int(cy - 1), w - 8, 1, art.ramp(tone)[2])
            if 'log' in name:
                c.ellipse(x + w - 5, cy, 3, 4, (196, 150, 96))
    elif has(name, 'ingot'):
        tone = material(name, 'iron')
        c.shape(lambda px, py: cy - 4 <= py < cy + 5 and abs(px + 0.5 - cx) <= 10 - (cy + 5 - py) * 0.4, tone,
                box=(x, y, x + w, y + h))
    elif has(name, 'rope', 'net'):
        tone = (190, 160, 110)
        if 'net' in name:
            for i in range(0, 20, 5):
                c.line(x + 6 + i, y + 6, x + 6 + i, y + 26, tone)
                c.line(x + 6, y + 6 + i, x + 26, y + 6 + i, tone)
        else:
            c.shape(lambda px, py: 5 <= ((px + 0.5 - cx) ** 2 + (py + 0.5 - cy) ** 2) ** 0.5 <= 10, tone,
                    box=(x, y, x + w, y + h))
    elif has(name, 'coin'):
        for i, (dx, dy) in enumerate(((-5, 4), (4, 4), (0, -1), (-2, 7), (5, -3))):
            c.ellipse(cx + dx, cy + dy, 4, 3, C('gold'))
    elif has(name, 'bone', 'tusk'):
        c.line(x + 8, y + h - 8, x + w - 8, y + 8, C('bone'))
        c.line(x + 9, y + h - 8, x + w - 7, y + 8, C('bone'))
        c.ellipse(x + 8, y + h - 8, 3, 3, C('bone'))
        c.ellipse(x + w - 8, y + 8, 3, 3, C('bone'))
    elif has(name, 'gel', 'slime'):
        c.ellipse(cx, cy + 3, w * 0.3, h * 0.22, C('slime'))
    elif has(name, 'bag', 'pouch', 'backpack', 'seed'):
        tone = C('leather') if 'back' in name or 'pouch' in name else C('cloth')
        c.ellipse(cx, cy + 3, w * 0.32, h * 0.3, tone)
        c.box(int(cx - 4), int(cy - 10), 8, 5, tone)
        c.rect(int(cx - 4), int(cy - 5), 8, 1, C('dark_wood'))
        if 'seed' in name:
            c.speckle(name, C('dry'), 5, box=(int(cx - 5), int(cy), int(cx + 5), int(cy + 6)))
    elif has(name, 'leather', 'fur', 'cloth', 'bandage', 'dye'):
        tone = {'leather': C('leather'), 'fur': (150, 120, 90), 'cloth': C('cloth'), 'bandage': C('white')}.get(
            next((k for k in ('leather', 'fur', 'cloth', 'bandage') if k in name), ''), material(name))
        c.shape(lambda px, py: abs(px + 0.5 - cx) + abs(py + 0.5 - cy) * 1.3 <= 11, tone, box=(x, y, x + w, y + h))
        c.speckle(name, art.ramp(tone)[2], 8, box=(int(cx - 6), int(cy - 4), int(cx + 6), int(cy + 4)))
    else:
        gem(c, name, x, y, w, h, material(name))


def creature_toy(c, name, x, y, w, h):
    tone = (230, 220, 200) if 'chicken' in name else (90, 80, 100) if 'bat' in name else C('leather')
    c.ellipse(x + w / 2.0, y + h * 0.6, w * 0.3, h * 0.24, tone)
    c.ellipse(x + w / 2.0 + 5, y + h * 0.38, 5, 5, tone)
    c.put(x + w // 2 + 7, int(y + h * 0.36), C('black'))


def crop(c, plant, stage, x, y, w, h):
    """A crop at stage 0 (sprout), 1 (growing) or 2 (ripe)."""
    cx = x + w // 2
    c.rect(x + 4, y + h - 5, w - 8, 3, C('dirt'))
    height = [6, 12, 18][min(stage, 2)]
    for dx in (-6, 0, 6):
        c.line(cx + dx, y + h - 5, cx + dx + (dx // 3), y + h - 5 - height, C('leaf') if plant != 3004 or stage < 2 else C('dry'))
        if stage >= 1:
            c.line(cx + dx, y + h - 9, cx + dx + 3, y + h - 11, C('leaf'))
    if stage == 2:
        if plant == 3004:
            for dx in (-6, 0, 6):
                c.ellipse(cx + dx + dx // 3 + 0.5, y + h - 5 - height + 2, 2, 3, C('yellow'))
        elif plant == 3014:
            for dx in (-6, 0, 6):
                c.box(cx + dx - 1, y + h - 7, 3, 3, C('orange'))
        else:
            c.ellipse(cx + 0.5, y + h - 9, 7, 5, C('orange'))


# --- choosing a painter ------------------------------------------------------------------

# In this order: "pickaxe" holds "axe".
TOOL_KINDS = ['pickaxe', 'axe', 'hammer', 'shovel', 'hoe', 'rod']


def paint(c, name, x, y, w, h):
    """Draws the thing called name over the box (x, y, w, h) of canvas c."""
    n = name.lower()
    if n.startswith('seed_') and n.count('_') >= 2 and n.split('_')[1].isdigit():
        parts = n.split('_')
        crop(c, int(parts[1]), int(parts[2]) if parts[2].isdigit() else 0, x, y, w, h)
        return
    if has(n, 'tree', 'sapling') and not has(n, 'tea'):
        tree(c, n, x, y, w, h)
    elif has(n, 'bush', 'garden', 'hedge'):
        bush(c, n, x, y, w, h)
    elif has(n, 'flower'):
        flowers(c, n, x, y, w, h)
    elif has(n, 'glowcap'):
        mushroom(c, n, x, y, w, h, glow=True)
    elif has(n, 'mushroom'):
        mushroom(c, n, x, y, w, h)
    elif has(n, 'herb', 'cliff_vine', 'moss', 'vine'):
        tone = material(n, 'moss') if 'herb' in n else C('moss')
        for dx in (-5, 0, 5):
            c.line(x + w // 2, y + h - 5, x + w // 2 + dx, y + 8 + abs(dx), art.ramp(tone)[2])
            c.ellipse(x + w / 2.0 + dx, y + 9 + abs(dx), 2.5, 3.5, tone)
    elif has(n, 'stalagmite'):
        tone = C('dark_stone')
        c.shape(lambda px, py: abs(px + 0.5 - x - w / 2.0) <= (py - y - 3) * 0.3 and y + 3 <= py < y + h - 3, tone,
                box=(x, y, x + w, y + h))
    elif has(n, 'ore'):
        rock(c, n, x, y, w, h, C('dark_stone'), material(n, 'gold'))
    elif has(n, 'gem', 'crystal', 'diamond', 'shell', 'orb', 'artifact', 'experience', 'rune', 'token'):
        gem(c, n, x, y, w, h, C('diamond') if 'diamond' in n else material(n))
    elif has(n, 'rock', 'stone', 'pebble', 'flint', 'rubble') and not has(n, 'wall', 'bench', 'skin', 'axe', 'pickaxe',
                                                                               'shovel', 'hammer', 'ward', 'way'):
        rock(c, n, x, y, w, h)
    elif has(n, 'chest', 'crate', 'box', 'gift', 'treasure') and 'map' not in n and 'detector' not in n:
        box_thing(c, n, x, y, w, h, material(n, 'wood') if 'chest' in n else C('wood'), open_='open' in n)
    elif has(n, 'potion', 'elixir', 'bottle', 'oil', 'container', 'dye', 'fertiliser', 'battery'):
        potion(c, n, x, y, w, h)
    elif has(n, 'sword', 'blade', 'weapon', 'arrow'):
        blade(c, n, x, y, w, h)
    elif has(n, *TOOL_KINDS):
        tool(c, n, x, y, w, h, next(kind for kind in TOOL_KINDS if kind in n))
    elif has(n, 'armor', 'armour'):
        cloth_piece(c, n, x, y, w, h, 'armor')
    else:
        for kind in ('helmet', 'helm', 'boots', 'greaves', 'gloves', 'bracers', 'belt', 'armplate', 'ring', 'amulet',
                     'circlet', 'crown', 'shield'):
            if kind in n:
                cloth_piece(c, n, x, y, w, h, kind)
                return
        if has(n, 'bread', 'fish', 'trout', 'carrot', 'pumpkin', 'wheat', 'egg', 'stew', 'tea', 'berr', 'cone', 'boot'):
            food(c, n, x, y, w, h) if 'old_boot' not in n else cloth_piece(c, 'leather', x, y, w, h, 'boots')
        elif has(n, 'map', 'note', 'scroll', 'lesson', 'book', 'recipe'):
            paper(c, n, x, y, w, h)
        elif has(n, 'house', 'temple', 'castle', 'tower', 'tavern', 'hall', 'mausoleum', 'shrine', 'dungeon',
                 'seller', 'fishing_site', 'cottage', 'tipi', 'inferno', 'kit'):
            if has(n, 'gate', 'wall', 'corner', 'post'):
                wall_piece(c, n, x, y, w, h)
            else:
                building(c, n, x, y, w, h)
        elif has(n, 'wall', 'gate', 'door', 'bridge', 'fence'):
            wall_piece(c, n, x, y, w, h) if 'bridge' not in n and 'fence' not in n else \
                furniture(c, 'bench', x, y, w, h)
        elif has(n, 'table', 'bench', 'chair', 'shelf', 'anvil', 'campfire', 'barrel', 'bucket', 'pot', 'wheel',
                 'stall', 'workbench'):
            furniture(c, n, x, y, w, h)
        elif has(n, 'sign', 'lamp', 'torch', 'lantern', 'candle', 'banner', 'flag', 'lever', 'grave', 'statue',
                 'waystone', 'ward', 'bell', 'tomb'):
            post(c, n, x, y, w, h)
        elif has(n, 'pet', 'toy', 'chicken'):
            creature_toy(c, n, x, y, w, h)
        elif has(n, 'ship', 'canoe', 'balloon'):
            tone = C('red') if 'balloon' in n else C('wood')
            if 'balloon' in n:
                c.ellipse(x + w / 2.0, y + h * 0.4, w * 0.3, h * 0.3, tone)
                c.box(x + w // 2 - 4, y + h - 9, 8, 5, C('wood'))
            else:
                c.shape(lambda px, py: y + h * 0.55 <= py < y + h * 0.8 and abs(px + 0.5 - x - w / 2.0) <= w * 0.42 -
                        (py - y - h * 0.55) * 0.8, tone, box=(x, y, x + w, y + h))
                if 'ship' in n:
                    c.line(x + w // 2, y + 4, x + w // 2, int(y + h * 0.55), C('dark_wood'))
                    c.box(x + w // 2 + 1, y + 6, w // 4, h // 3, C('cloth'))
        elif has(n, 'compass', 'spyglass', 'astrolabe', 'horn', 'detector', 'key', 'item_'):
            tone = C('gold') if has(n, 'compass', 'astrolabe', 'key') else C('iron')
            if 'key' in n:
                c.ellipse(x + 10, y + 12, 4, 4, tone)
                c.box(x + 13, y + 11, 13, 3, tone)
                c.box(x + 22, y + 14, 2, 4, tone)
            else:
                c.ellipse(x + w / 2.0, y + h / 2.0, w * 0.3, h * 0.3, tone)
                c.line(x + w // 2, y + h // 2, x + w // 2 + 4, y + h // 2 - 5, C('red'))
        else:
            material_piece(c, n, x, y, w, h)


def icon(name):
    c = art.Canvas(art.CELL, art.CELL)
    paint(c, name, 0, 0, art.CELL, art.CELL)
    if all(p is None for p in c.px):
        gem(c, name, 0, 0, art.CELL, art.CELL, material(name))
    return c
