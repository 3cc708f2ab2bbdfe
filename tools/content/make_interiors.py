#!/usr/bin/env python3
"""Writes what the castle basement and the desert temple need of the content
pack: their door objects, the lever, spike, open-door and shop counter tiles, the final
chain's templates below the final castle, the merchant house cellars, the deep desert labyrinths the
desert temples' stairs lead to, and the infernal tower's ten levels with
their layout. Each file's part stands between marker
comments and is replaced on every run. Run from anywhere."""
import os
import re
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import content_blocks as blocks  # noqa: E402

BEGIN = '<!-- interiors: written by tools/content/make_interiors.py -->'
END = '<!-- end of the interiors -->'

# The doors: 3 x 2, the door's foot T blocks, T + 3 its top; the rest (and
# the whole upper grid, T + 7 the top when open) is Empty, so a stamp leaves
# the cells beside the door as they were.
DOORS = [(6088, 'desert_door'), (6145, 'castle_door')]
DOOR_KINDS = ['Type="Decoration" Block="true"', 'Type="Empty"', 'Type="Empty"',
              'Type="Decoration"', 'Type="Empty"', 'Type="Empty"'] + ['Type="Empty"'] * 6

TILES = [
    (110000065, 'Type="Normal"'),                    # a door opened by its lever: walked through
    (110000070, 'Type="Decoration"'),                # spikes lowered
    (110000072, 'Type="Decoration" Block="true"'),   # spikes raised
    (110000074, 'Type="Decoration" Block="true"'),   # spike lever on
    (110000076, 'Type="Decoration" Block="true"'),   # spike lever off
    (103000915, 'Type="Decoration" Block="true"'),   # wall lever on
    (103000917, 'Type="Decoration" Block="true"'),   # wall lever off
    (102000170, 'Type="Decoration" Block="true"'),   # merchant house counter, left
    (102000171, 'Type="Decoration" Block="true"'),   # merchant house counter, right
    (102000173, 'Type="Decoration"'),                # merchant house counter, its top
]

# The infernal tower's layout, stamped in the middle of each level: 5 x 3
# cells of floor where no monster comes, a villager (NPCType 0) in the
# middle; its wall and upper grids are left undefined (open, nothing).
INFERNAL_LAYOUT = 9301
INFERNAL_CELLS = 15

# The desert towers' walls; a deep desert labyrinth of each level per wall.
DESERT_WALLS = [290, 300, 490, 493]
# The desert labyrinths' stairs lead down to a deep desert tower of wall 490.
DEEP_DESERT_TOWER_WALL = 490
# A merchant house's hidden cellar takes the level of the house's place in the
# world (1 .. 8); the hand-written template 14 is the level 2 one.
BASEMENT_LEVELS = [1, 3, 4, 5, 6, 7, 8]
BASEMENT_WALL = 275


def tile_lines():
    lines = []
    for oid, _ in DOORS:
        for k, kind in enumerate(DOOR_KINDS):
            lines.append('<Tile id="%d" %s/>' % (oid * 1000 + k, kind))
    lines += ['<Tile id="%d" %s/>' % tile for tile in TILES]
    for k in range(INFERNAL_CELLS):
        villager = ' NPCType="0" NPCDirection="2"' if k == INFERNAL_CELLS // 2 else ''
        lines.append('<Tile id="%d" Type="Normal" NoMonster="true"%s/>' % (INFERNAL_LAYOUT * 1000 + k, villager))
    return lines


def object_lines():
    lines = ['<Objects>']
    for oid, resource in DOORS:
        lines.append('\t<Object id="%d" Resource="%s" Label="object_%d" Type="10" Max="-1" Tiles="%d" '
                     'SizeX="3" SizeY="2"/>' % (oid, resource, oid, oid * 1000))
    lines.append('\t<Object id="%d" Resource="infernal_floor" Label="object_%d" Type="10" Max="-1" Tiles="%d" '
                 'SizeX="5" SizeY="3"/>' % (INFERNAL_LAYOUT, INFERNAL_LAYOUT, INFERNAL_LAYOUT * 1000))
    lines.append('</Objects>')
    return lines


def template(tid, kind, level, wall, ground=98, deep=False, monsters=((13, 4),), entrance=None, lit=False):
    entrance = wall + 2 if entrance is None else entrance
    attributes = ('id="%d" Type="%s" Level="%d" TileWall="%d" TileEmpty="%d" TileEntrance="%d" TileGround="%d" '
                  'MusicDay="music_cave" MusicNight="music_cave" VolumeDay="60" VolumeNight="60" '
                  'ColorR="20" ColorG="20" ColorB="20" %s' % (tid, kind, level, wall, wall + 1, entrance, ground,
                                                              'Lit="true"' if lit else 'Dungeon="true"'))
    if deep:
        attributes += ' Deep="true"'
    lines = ['<Template %s>' % attributes]
    lines += ['\t<Monster id="%d" SpawnFactor="%d"/>' % m for m in monsters]
    lines.append('</Template>')
    return lines


def template_lines():
    lines = []
    # Below the final castle: its desert, labyrinth, basement and boss room.
    lines += template(150010, 'Final Desert', 10, 300, ground=10)
    lines += template(150020, 'Final Labyrinth', 10, 320)
    lines += template(150030, 'Final Basement', 10, 320)
    lines += template(150040, 'Final boss room', 10, 320, monsters=())
    # The infernal tower's ten levels, all made anew on each entry as "Tower".
    for level in range(1, 11):
        lines += template(300000 + level * 100, 'InfernalTower', level, 305, entrance=INFERNAL_LAYOUT, lit=True,
                          monsters=((7, 8), (8, 4)))
    for w, wall in enumerate(DESERT_WALLS):
        for level in range(1, 11):
            lines += template(16000 + level * 10 + w, 'Desert Labyrinth', level, wall, ground=10, deep=True,
                              monsters=((8, 4),))
    for level in range(1, 11):
        lines += template(6100 + level, 'Desert tower', level, DEEP_DESERT_TOWER_WALL, ground=10, deep=True)
    for level in BASEMENT_LEVELS:
        lines += template(17000 + level, 'Basement', level, BASEMENT_WALL, monsters=((1, 4), (5, 1)))
    return lines


def template_ids(text):
    return [int(tid) for tid in re.findall(r'<Template id="(-?\d+)"', text)]


def check_unique_templates(content, lines):
    """Every template id once over the whole file, this block's included."""
    outside = blocks.without_block(content, BEGIN, END)
    ids = template_ids(outside) + template_ids('\n'.join(lines))
    twice = sorted({tid for tid in ids if ids.count(tid) > 1})
    if twice:
        sys.exit('make_interiors: template ids used twice: %s' % ', '.join(map(str, twice)))


def main():
    blocks.write_block('tiles.data', '</root>', tile_lines(), '\t', BEGIN, END)
    blocks.write_block('objects.data', '</root>', object_lines(), '\t', BEGIN, END)
    blocks.write_block('mapstemplate.data', '</root>', template_lines(), '\t', BEGIN, END, check=check_unique_templates)


if __name__ == '__main__':
    main()
