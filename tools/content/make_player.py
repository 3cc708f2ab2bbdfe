#!/usr/bin/env python3
# -*- coding: utf-8 -*-
"""Writes the avatar's content into data/: the atlas kvol_res/player0.plist with
its picture player0.png (the first look's body, shirt, pants and hair standing
and walking in both sexes, two helms and the swift boots on it, the ship, canoe
and balloon with their rider, the fishing line and the balloon's shadow), the
avatar's sounds in the game scene's file, and, between the avatar markers of
objects.data, tiles.data and text.data, the objects, tiles and texts its rules
name. Pictures of a direction "Gauche" are the "Droit" ones mirrored by the
game, so none are drawn. make_sheets.py leaves every frame named here out of
the size-only sheets. Run from anywhere: python3 tools/content/make_player.py"""

import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import make_content  # noqa: E402
import content_blocks as blocks  # noqa: E402

ROOT = make_content.ROOT
Picture = make_content.Picture

BEGIN = '<!-- avatar: written by tools/content/make_player.py -->'
END = '<!-- end of the avatar -->'

SIDE = 32
HALF = 16
DIRECTIONS = ['Arriere', 'Droit', 'Devant']
WALK_FRAMES = 4
SKIN = (240, 196, 150, 255)
EYE = (30, 20, 20, 255)
SHIRT = (60, 110, 200, 255)
PANTS = (96, 64, 40, 255)
HAIR = {'m': (70, 44, 20, 255), 'f': (170, 90, 30, 255)}
SHOE = (40, 30, 30, 255)
STEEL = (150, 160, 175, 255)
GOLDEN = (230, 190, 60, 255)
BOOT = (120, 40, 30, 255)
WOOD = (120, 74, 36, 255)
DARK_WOOD = (80, 46, 20, 255)
SAIL = (236, 232, 220, 255)
ENVELOPE = (200, 50, 50, 255)
STRIPE = (240, 200, 60, 255)
ROPE = (90, 70, 50, 255)
SHADOW = (0, 0, 0, 110)
LINE = (220, 220, 220, 255)

# Helms and boots drawn on the first look: 151 hides the hair, 152 shows it.
PIECES = [('helm', 151), ('helm', 152), ('boots', 170)]


def leg_shift(frame):
    """The walk's stride: frame 1 and 3 swing opposite legs."""
    return {1: 1, 2: 0, 3: -1, 4: 0}.get(frame, 0)


def body(picture, sex, direction, frame):
    picture.fill(11, 3, 10, 9, SKIN)
    picture.fill(8, 13, 2, 8 + leg_shift(frame), SKIN)
    picture.fill(22, 13, 2, 8 - leg_shift(frame), SKIN)
    if direction == 'Devant':
        picture.put(13, 7, EYE)
        picture.put(18, 7, EYE)
        picture.fill(14, 10, 4, 1, (190, 110, 100, 255))
    elif direction == 'Droit':
        picture.put(18, 7, EYE)
        picture.fill(21, 7, 1, 2, SKIN)
    stride = leg_shift(frame)
    picture.fill(11, 29 + max(0, stride), 4, 2, SHOE)
    picture.fill(17, 29 + max(0, -stride), 4, 2, SHOE)
    if sex == 'f':
        picture.fill(12, 12, 8, 1, SKIN)


def shirt(picture, sex, direction, frame):
    picture.fill(10, 12, 12, 10, SHIRT)
    if direction != 'Arriere':
        picture.fill(15, 12, 2, 3, (230, 230, 240, 255))
    if sex == 'f':
        picture.fill(9, 20, 14, 2, SHIRT)


def pants(picture, sex, direction, frame):
    stride = leg_shift(frame)
    picture.fill(11, 22, 4, 7 + max(0, stride), PANTS)
    picture.fill(17, 22, 4, 7 + max(0, -stride), PANTS)
    picture.fill(11, 22, 10, 2, PANTS)


def hair(picture, sex, direction, frame):
    colour = HAIR[sex]
    picture.fill(10, 1, 12, 4, colour)
    if direction == 'Arriere':
        picture.fill(10, 5, 12, 7 if sex == 'm' else 11, colour)
    elif direction == 'Droit':
        picture.fill(10, 5, 4, 5 if sex == 'm' else 9, colour)
    else:
        picture.fill(10, 5, 2, 4 if sex == 'm' else 9, colour)
        picture.fill(20, 5, 2, 4 if sex == 'm' else 9, colour)


def helm(item):
    def draw(picture, sex, direction, frame):
        if item == 151:
            picture.fill(9, 0, 14, 7, STEEL)
            picture.fill(9, 7, 2, 4, STEEL)
            picture.fill(21, 7, 2, 4, STEEL)
            if direction != 'Arriere':
                picture.fill(15, 5, 2, 5, STEEL)
        else:
            picture.fill(10, 3, 12, 2, GOLDEN)
            if direction != 'Arriere':
                picture.fill(15, 2, 2, 2, (80, 200, 230, 255))
    return draw


def boots(picture, sex, direction, frame):
    stride = leg_shift(frame)
    picture.fill(10, 27 + max(0, stride), 6, 4, BOOT)
    picture.fill(16, 27 + max(0, -stride), 6, 4, BOOT)


LAYERS = [('body_0', body), ('shirt_0_0', shirt), ('pants_0_0', pants), ('hair_0_0', hair)]


def halves(draw, sex, direction, frame):
    """The whole figure cut at its waist: the upper picture keeps rows 0-15,
    the lower rows 16-31, each on a frame of the full size."""
    whole = Picture(SIDE, SIDE)
    draw(whole, sex, direction, frame)
    top, bottom = Picture(SIDE, SIDE), Picture(SIDE, SIDE)
    for y in range(SIDE):
        row = whole.pixels[y * SIDE * 4:(y + 1) * SIDE * 4]
        target = top if y < HALF else bottom
        target.pixels[y * SIDE * 4:(y + 1) * SIDE * 4] = row
    return top, bottom


def layer_pictures(layer, draw):
    pictures = []
    for sex in ['m', 'f']:
        for direction in DIRECTIONS:
            name = '%s_%s_Arret_%s' % (sex, layer, direction)
            top, bottom = halves(draw, sex, direction, 0)
            pictures += [(name + '_top', top), (name + '_bottom', bottom)]
            name = '%s_%s_Marche_%s' % (sex, layer, direction)
            for frame in range(1, WALK_FRAMES + 1):
                top, bottom = halves(draw, sex, direction, frame)
                pictures += [('%s_top_%03d' % (name, frame), top), ('%s_bottom_%03d' % (name, frame), bottom)]
    return pictures


def rider(picture, x, y):
    picture.fill(x, y, 10, 9, SKIN)
    picture.fill(x - 1, y - 2, 12, 4, HAIR['m'])
    picture.fill(x - 1, y + 9, 12, 8, SHIRT)


def canoe(direction):
    picture = Picture(96, 48)
    across = direction == 'Droit'
    width = 88 if across else 40
    left = (96 - width) // 2
    picture.fill(left, 18, width, 14, WOOD)
    picture.fill(left + 4, 30, width - 8, 6, DARK_WOOD)
    picture.fill(left, 18, width, 3, DARK_WOOD)
    return picture


def ship(direction):
    picture = Picture(96, 96)
    picture.fill(8, 62, 80, 18, WOOD)
    picture.fill(16, 78, 64, 8, DARK_WOOD)
    picture.fill(46, 10, 4, 52, DARK_WOOD)
    picture.fill(20 if direction == 'Droit' else 26, 14, 26, 40, SAIL)
    rider(picture, 56, 44)
    return picture


def balloon(direction):
    picture = Picture(96, 128)
    for y in range(72):
        for x in range(96):
            dx, dy = (x - 47.5) / 44.0, (y - 36) / 36.0
            if dx * dx + dy * dy <= 1.0:
                picture.put(x, y, STRIPE if int(x / 12) % 2 else ENVELOPE)
    for x in (30, 64):
        picture.fill(x, 70, 2, 24, ROPE)
    picture.fill(28, 94, 40, 22, WOOD)
    picture.fill(28, 94, 40, 3, DARK_WOOD)
    rider(picture, 43, 80)
    return picture


def fishing_line(direction):
    picture = Picture(SIDE, SIDE)
    if direction == 'Droit':
        picture.fill(20, 8, 10, 1, DARK_WOOD)
        picture.fill(29, 9, 1, 14, LINE)
    elif direction == 'Devant':
        picture.fill(22, 14, 1, 12, DARK_WOOD)
        picture.fill(22, 26, 1, 5, LINE)
    else:
        picture.fill(22, 2, 1, 12, DARK_WOOD)
    return picture


def shadow():
    picture = Picture(32, 16)
    for y in range(16):
        for x in range(32):
            dx, dy = (x - 15.5) / 16.0, (y - 7.5) / 8.0
            if dx * dx + dy * dy <= 1.0:
                picture.put(x, y, SHADOW)
    return picture


def pictures():
    result = []
    for layer, draw in LAYERS:
        result += layer_pictures(layer, draw)
    for kind, item in PIECES:
        result += layer_pictures('%s_%d' % (kind, item), helm(item) if kind == 'helm' else boots)
    for direction in DIRECTIONS:
        for action in ['Arret', 'Marche']:
            base = '%s_%s' % (action, direction)
            result.append((base + '_Canoe', canoe(direction)))
            result.append((base + '_Ship', ship(direction)))
            result.append((base + '_Balloon', balloon(direction)))
        result.append(('Arret_%s_Fishing' % direction, fishing_line(direction)))
    result.append(('balloon_shadow', shadow()))
    return result


def frame_names():
    """Every frame of the atlas, for make_sheets.py to leave out."""
    return [name + '.png' for name, _ in pictures()]


def write_atlas():
    make_content.write_atlas('player0', pictures(), 1024, 1024)


# --- sounds --------------------------------------------------------------------------

SOUNDS = ['sound_walk', 'sound_sail', 'sound_sail_ship', 'sound_push_button', 'sound_Beep_0_1']


def write_sounds():
    blocks.silent_sounds(SOUNDS)
    lines = ['<sound name="%s" path="sounds/%s.wav"/>' % (name, name) for name in SOUNDS]
    blocks.write_block('game.data', '</sounds>', lines, '\t\t\t', BEGIN, END)


# --- objects, tiles and texts ----------------------------------------------------------

# id, resource, English, French, attributes
OBJECTS = [
    (8000, 'surveyor_map', "Surveyor's map", "Carte d'arpenteur", 'Type="1" Max="-1"'),
    (151, 'helm_iron', 'Iron helm', 'Casque de fer', 'Type="24" Max="-1" DamRed="2"'),
    (152, 'circlet', 'Circlet', 'Diadème', 'Type="24" Max="-1" DamRed="1"'),
    (170, 'boots_swift', 'Swift boots', 'Bottes agiles', 'Type="6" Max="-1" SpeedIncrease="20"'),
    (3030, 'trout', 'Trout', 'Truite', 'Type="14" Max="-1" heal="10" MaxStack="99" autopickup="true"'),
    (3031, 'old_boot', 'Old boot', 'Vieille botte', 'Type="1" Max="-1" MaxStack="20" autopickup="true"'),
    (4248, 'buried_treasure', 'Buried treasure', 'Trésor enfoui', 'Type="1" Max="-1" autopickup="true"'),
]

# id, type, attributes
TILES = [
    (100000344, 'Decoration', ''),
    (100000362, 'Decoration', ''),
    (103000895, 'Decoration', ''),
    (602029, 'Wall', 'SecondLayer="true"'),
    (602030, 'Wall', ''),
    # A rail closed on its east side: a fence decoration is drawn as the
    # renderer's fence pieces, this one stands as it is.
    (110000041, 'Decoration', 'nocrosseast="true"'),
]

TEXTS = [
    ('code_11', 'Fight the boss!', 'Combattez le boss !'),
    ('code_13', 'It is too dark in there without a light.', 'Il fait trop sombre sans lumière.'),
    ('code_26', 'You need a weapon to go in there.', 'Il vous faut une arme pour entrer.'),
    ('code_68', 'Your respawn point is now here.', 'Votre point de réapparition est ici.'),
]


def write_objects():
    lines = [blocks.object_line(oid, resource, extra) for oid, resource, _, _, extra in OBJECTS]
    blocks.write_block('objects.data', '</Objects>', lines, '\t\t', BEGIN, END)


def write_tiles():
    lines = [blocks.tile_line(tid, kind, extra) for tid, kind, extra in TILES]
    blocks.write_block('tiles.data', '</root>', lines, '\t', BEGIN, END)


def write_texts():
    blocks.write_texts(TEXTS + blocks.object_names(OBJECTS), BEGIN, END)


def main():
    write_atlas()
    write_sounds()
    write_objects()
    write_tiles()
    write_texts()


if __name__ == '__main__':
    main()
