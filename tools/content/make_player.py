#!/usr/bin/env python3
# -*- coding: utf-8 -*-
"""Writes the avatar's content into data/: the atlas kvol_res/player0.plist with
its picture player0.png (the ship, canoe and balloon with their rider, the
fishing line and the balloon's shadow; the avatar's layers are drawn by
make_figures.py into the character sheets), the
avatar's sounds in the game scene's file, and, between the avatar markers of
objects.data, tiles.data and text.data, the objects, tiles and texts its rules
name. Pictures of a direction "Gauche" are the "Droit" ones mirrored by the
game, so none are drawn. Run from anywhere: python3 tools/content/make_player.py"""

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
DIRECTIONS = ['Arriere', 'Droit', 'Devant']
SKIN = (240, 196, 150, 255)
SHIRT = (60, 110, 200, 255)
HAIR = {'m': (70, 44, 20, 255), 'f': (170, 90, 30, 255)}
WOOD = (120, 74, 36, 255)
DARK_WOOD = (80, 46, 20, 255)
SAIL = (236, 232, 220, 255)
ENVELOPE = (200, 50, 50, 255)
STRIPE = (240, 200, 60, 255)
ROPE = (90, 70, 50, 255)
SHADOW = (0, 0, 0, 110)
LINE = (220, 220, 220, 255)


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
