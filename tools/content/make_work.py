#!/usr/bin/env python3
"""Writes what the player's tool work and placed structures need of our
content pack: the shovel and the hammer (the other tools come with the
action button's content), the house
kit's 3 x 2 wall grid with its door, storage chests of 1 x 1 and 2 x 1, the
lever kit, a ward, a visual object, a handy object and a piece of furniture
with the grids that name them, a cave whose rock is 306, and the texts of the
refusals (code_5, a chest that is not empty, is the action button's). Objects, tiles, templates and texts stand between two marker
comments and are replaced on every run; the house kit's grid attributes are
set in place. Run from anywhere:
    python3 tools/content/make_work.py"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import content_blocks as blocks  # noqa: E402

BEGIN = '<!-- tool work: written by tools/content/make_work.py -->'
END = '<!-- end of the tool work -->'

GROUNDS = ['<tilePossible id="%d"/>' % ground for ground in (0, 2, 15, 16, 17, 20)]

# id, resource, English, French, attributes, children
OBJECTS = [
    (2804, 'shovel_stone', 'Stone shovel', 'Pelle de pierre', 'Type="1" Max="-1" HP="120"', []),
    (2818, 'hammer_stone', 'Stone hammer', 'Marteau de pierre', 'Type="1" Max="-1" HP="150" tooltip="hammer_tooltip"',
     []),
    (1005, 'lever_kit', 'Lever', 'Levier',
     'Type="9" Max="-1" CanPlace="true" Tiles="1005000" SizeX="1" SizeY="1"', GROUNDS),
    (4019, 'ward_stone', 'Ward stone', 'Pierre de garde',
     'Type="9" Max="-1" CanPlace="true" Tiles="4019000" SizeX="1" SizeY="1"', GROUNDS),
    (4101, 'storage_chest_small', 'Small chest', 'Petit coffre',
     'Type="20" Max="-1" BagSize="30" CanPlace="true" Tiles="4101000" SizeX="1" SizeY="1"', GROUNDS),
    (4102, 'storage_chest_wide', 'Wide chest', 'Grand coffre',
     'Type="20" Max="-1" BagSize="40" CanPlace="true" Tiles="4102000" SizeX="2" SizeY="1"', GROUNDS),
    (3040, 'crate', 'Crate', 'Caisse',
     'Type="11" Max="-1" CanPlace="true" Tiles="3040000" SizeX="1" SizeY="1"',
     GROUNDS + ['<ToolPossible id="2818"/>']),
    (3041, 'flower_pot', 'Flower pot', 'Pot de fleurs',
     'Type="34" Max="-1" CanPlace="true" Tiles="3041000" SizeX="1" SizeY="1"', GROUNDS),
    (3042, 'shelf', 'Shelf', 'Étagère',
     'Type="12" Max="-1" CanPlace="true" Tiles="3042000" SizeX="1" SizeY="1"', GROUNDS),
]

# The house kit's grid: block A bottom row wall, door, wall; top row three
# walls; block B all Empty.
HOUSE_KIT = 2000
HOUSE_GRID = 2000000

# id, kind, attributes
TILES = [(HOUSE_GRID + k, 'Normal', 'Block="true" ObjectWhenRemoved="%d"' % HOUSE_KIT) for k in (0, 2, 3, 4, 5)]
TILES += [(HOUSE_GRID + 1, 'Normal', 'Entrance="true" LeadTo="11" ObjectWhenRemoved="%d"' % HOUSE_KIT)]
TILES += [(HOUSE_GRID + 6 + k, 'Empty', '') for k in range(6)]
for oid, width in ((1005, 1), (4019, 1), (4101, 1), (4102, 2), (3042, 1)):
    blocking = 'Block="true" ' if oid in (4101, 4102, 3042) else ''
    extra = 'NoMonster="true" ' if oid == 4019 else ''
    TILES += [(oid * 1000 + k, 'Decoration', '%s%sObjectWhenRemoved="%d"' % (blocking, extra, oid))
              for k in range(width)]
    TILES += [(oid * 1000 + width + k, 'Empty', '') for k in range(width)]
for oid in (3040, 3041):
    TILES += [(oid * 1000, 'Normal', 'Block="true" ObjectWhenRemoved="%d"' % oid), (oid * 1000 + 1, 'Empty', '')]

# A lit cave of rock kind 306 on the plain cave ground, of level 0: no generated door asks for it.
TEMPLATES = [
    '<Template id="24" Type="Cave" Level="0" TileWall="305" TileEmpty="306" TileEntrance="307" TileGround="98" '
    'MusicDay="music_cave" MusicNight="music_cave" VolumeDay="60" VolumeNight="60" ColorR="20" ColorG="20" '
    'ColorB="20" Dungeon="true" Lit="true" MaxPet="0"/>',
]

TEXTS = [
    ('hammer_tooltip', 'You need a hammer.', 'Il vous faut un marteau.'),
]


def object_lines():
    lines = []
    for oid, resource, _, _, attributes, children in OBJECTS:
        head = '<Object id="%d" Resource="%s" Label="object_%d" %s' % (oid, resource, oid, attributes)
        if not children:
            lines.append(head + '/>')
            continue
        lines.append(head + '>')
        lines += ['\t' + child for child in children]
        lines.append('</Object>')
    return lines


def write_objects():
    def transform(content):
        objects, rest = blocks.split_at(content, '</Objects>')
        objects = blocks.replace_block(objects, '</Objects>', object_lines(), '\t\t', BEGIN, END)
        return blocks.set_grid(objects, HOUSE_KIT, HOUSE_GRID, 3, 2) + rest
    blocks.rewrite('objects.data', transform)


def write_tiles():
    lines = [blocks.tile_line(tid, kind, extra) for tid, kind, extra in TILES]
    blocks.write_block('tiles.data', '</root>', lines, '\t', BEGIN, END)


def write_templates():
    blocks.write_block('mapstemplate.data', '</root>', TEMPLATES, '\t', BEGIN, END)


def write_texts():
    blocks.write_texts(TEXTS + blocks.object_names(OBJECTS), BEGIN, END)


def main():
    write_objects()
    write_tiles()
    write_templates()
    write_texts()


if __name__ == '__main__':
    main()
