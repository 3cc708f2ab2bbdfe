#!/usr/bin/env python3
"""Writes what the castle basement and the desert temple need of the content
pack: their door objects, the lever, spike, open-door and shop counter tiles, the final
chain's templates below the final castle, the merchant houses with their decoration
and chest rules, the merchant house cellars, the deep desert labyrinths the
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
    (110000001, 'Type="Normal" Entrance="true" LeadTo="1"'),  # a castle floor's stairs down
    (110000003, 'Type="Normal" Entrance="true" LeadTo="1"'),  # a castle floor's way up
    (110000004, 'Type="Decoration" Block="true"'),   # a closed hole: a keyhole, a hidden cellar's cover
    (104000403, 'Type="Wall" Block="true" Opaque="true"'),   # the ships' holds: their hull
    (104000404, 'Type="Wall" Block="true" Opaque="true"'),
    (104000405, 'Type="Wall" Entrance="true" LeadTo="1"'),
]

# The infernal tower's levels: one 30 x 30 layout over the whole map. The
# player arrives at (15, 26) above the way down (15, 27) into the hall, whose
# monsters open the gate (15, 7)-(15, 8) up into the boss's chamber: the gate
# is rock until the level's floor is laid over it; once the boss is dead the
# chamber's top cell (15, 4) becomes the way up. The rock is the layout's
# wall, so no monster comes into it; a villager (NPCType 0) keeps the hall.
INFERNAL_LAYOUT = 9301
INFERNAL_SIDE = 30
INFERNAL_ROOMS = [(4, 9, 26, 25),    # the hall
                  (12, 26, 18, 26),  # the landing of the way down
                  (14, 4, 16, 6)]    # the boss's chamber
INFERNAL_VILLAGER = (14, 15)
# The gates' floors (a gate takes its level's floor when it opens) and the
# doors: the tower's own in its lobby, a level's way down and its way up.
INFERNAL_GATE_FLOORS = [400, 402, 405, 42, 9005]
INFERNAL_DOORS = [110000082, 110000083, 110000084]

# A layout's rock. The hand-made maps and the infernal tower draw no wall
# pieces: a Normal piece is drawn as it stands and blocks, a Wall piece there
# would be neither drawn nor keep the player out once its cell is drawn.
ROCK = '<Tile id="%d" Type="Normal" Block="true" Opaque="true"/>'

# The desert towers' walls; a deep desert labyrinth of each level per wall.
DESERT_WALLS = [290, 300, 490, 493]
# The desert labyrinths' stairs lead down to a deep desert tower of wall 490.
DEEP_DESERT_TOWER_WALL = 490
# A merchant house's hidden cellar takes the level of the house's place in the
# world (1 .. 8); the hand-written template 14 is the level 2 one.
BASEMENT_LEVELS = [1, 3, 4, 5, 6, 7, 8]
BASEMENT_WALL = 275

# The merchant houses: the plain one (12), its cellar variant (85), the
# decoration seller (71) and the tavern (200300). Their walls are the rock
# mass 326 (TileEmpty of wall 325) on a dirt floor (2). Each draws three
# floor decorations against a wall or another piece, three or four hung on
# the wall above the room (the wall torch and banner take wall 326), and
# each chest rule once; the iron and gold chests stand on the dirt floor.
MERCHANT_HOUSES = [12, 85, 71, 200300]
MERCHANT_HOUSE_WALL = 325
MERCHANT_HOUSE_DECORATIONS = [
    (3010, 30),   # table
    (3011, 20),   # bench, 1 x 2
    (3040, 30),   # crate
    (3041, 30),   # flower pot
    (3042, 20),   # shelf
    (3016, 40),   # wall torch
    (3017, 30),   # wall banner
    (4015, 40),   # iron chest
    (4017, 10),   # gold chest
]


# The hand-made maps (Predefined): a hall of floor in the rock, its door back
# (the cell below the arrival) a floor tile of its own. Each layout is the
# smallest footprint, centred as the generator centres it, that holds the
# hall; rock inside it is the layout's wall, rock outside it the template's.
# id: (templates, map width, height, hall left, top, right, bottom, arrival)
LAYOUTS = {
    # The inferno tower's lobby: the tower door (11, 15) is set into the
    # hall's north wall by the generator.
    9310: ([300000], 30, 30, 3, 16, 26, 21, (15, 21)),
    # The castle: its wall lever (9, 4) over the hall, the cellar hole (10, 6).
    9320: ([200000], 21, 24, 2, 5, 18, 18, (11, 19)),
    # The ships' holds.
    9330: ([8006, 8007], 15, 24, 2, 6, 12, 18, (7, 19)),
    # Any other hand-made map: the content door's 30 x 30 with its arrival.
    9340: ([17], 30, 30, 5, 12, 24, 25, (15, 26)),
}
LAYOUT_OF = {tid: oid for oid, layout in LAYOUTS.items() for tid in layout[0]}


def layout_cells(layout):
    """The layout's footprint (width, height) and its cells: 'floor' (left
    open), 'door' (the way back's floor tile) or 'rock', grid order (bottom row
    first, each row left to right)."""
    _, width, height, left, top, right, bottom, (ax, ay) = layout
    open_cells = {(x, y) for x in range(left, right + 1) for y in range(top, bottom + 1)}
    open_cells |= {(ax, ay), (ax, ay + 1)}
    # A cell of rock on every side of the open ones: beyond the footprint
    # lies the template's own wall, which these maps do not draw.
    for sx in range(1, width + 1):
        x0 = (width - sx) // 2
        if all(x0 < x < x0 + sx - 1 for x, _ in open_cells):
            break
    for sy in range(1, height + 1):
        last = height - 1 - (height - sy) // 2
        if all(last - sy + 1 < y < last for _, y in open_cells):
            break
    cells = []
    for k in range(sx * sy):
        cell = (x0 + k % sx, last - k // sx)
        cells.append('door' if cell == (ax, ay + 1) else 'floor' if cell in open_cells else 'rock')
    return sx, sy, cells


def layout_tiles(oid, layout):
    sx, sy, cells = layout_cells(layout)
    n = sx * sy
    lines = []
    for k, cell in enumerate(cells):
        if cell == 'door':
            lines.append('<Tile id="%d" Type="Normal" NoMonster="true"/>' % (oid * 1000 + k))
        if cell == 'rock':
            lines.append(ROCK % (oid * 1000 + n + k))
    return lines


def infernal_open(x, y):
    return any(left <= x <= right and top <= y <= bottom for left, top, right, bottom in INFERNAL_ROOMS)


def infernal_tiles():
    """The layout's grid cells, bottom row first: rock where no room is, the
    villager's floor in the hall; the gate floors and the doors."""
    n = INFERNAL_SIDE * INFERNAL_SIDE
    lines = []
    for k in range(n):
        x, y = k % INFERNAL_SIDE, INFERNAL_SIDE - 1 - k // INFERNAL_SIDE
        if (x, y) == INFERNAL_VILLAGER:
            lines.append('<Tile id="%d" Type="Normal" NoMonster="true" NPCType="0" NPCDirection="2"/>'
                         % (INFERNAL_LAYOUT * 1000 + k))
        if not infernal_open(x, y):
            lines.append(ROCK % (INFERNAL_LAYOUT * 1000 + n + k))
    lines += ['<Tile id="%d" Type="Ground"/>' % tile for tile in INFERNAL_GATE_FLOORS]
    lines += ['<Tile id="%d" Type="Normal" Entrance="true" LeadTo="1"/>' % tile for tile in INFERNAL_DOORS]
    return lines


def tile_lines():
    lines = []
    for oid, _ in DOORS:
        for k, kind in enumerate(DOOR_KINDS):
            lines.append('<Tile id="%d" %s/>' % (oid * 1000 + k, kind))
    lines += ['<Tile id="%d" %s/>' % tile for tile in TILES]
    lines += infernal_tiles()
    for oid, layout in sorted(LAYOUTS.items()):
        lines += layout_tiles(oid, layout)
    return lines


def object_lines():
    lines = ['<Objects>']
    for oid, resource in DOORS:
        lines.append('\t<Object id="%d" Resource="%s" Label="object_%d" Type="10" Max="-1" Tiles="%d" '
                     'SizeX="3" SizeY="2"/>' % (oid, resource, oid, oid * 1000))
    lines.append('\t<Object id="%d" Resource="infernal_floor" Label="object_%d" Type="10" Max="-1" Tiles="%d" '
                 'SizeX="%d" SizeY="%d"/>' % (INFERNAL_LAYOUT, INFERNAL_LAYOUT, INFERNAL_LAYOUT * 1000, INFERNAL_SIDE,
                                              INFERNAL_SIDE))
    for oid, layout in sorted(LAYOUTS.items()):
        sx, sy, _ = layout_cells(layout)
        lines.append('\t<Object id="%d" Resource="hall" Label="object_%d" Type="10" Max="-1" Tiles="%d" '
                     'SizeX="%d" SizeY="%d"/>' % (oid, oid, oid * 1000, sx, sy))
    lines.append('</Objects>')
    return lines


def template(tid, kind, level, wall, ground=98, deep=False, monsters=((13, 4),), entrance=None, lit=False,
             decorations=()):
    entrance = wall + 2 if entrance is None else entrance
    attributes = ('id="%d" Type="%s" Level="%d" TileWall="%d" TileEmpty="%d" TileEntrance="%d" TileGround="%d" '
                  'MusicDay="music_cave" MusicNight="music_cave" VolumeDay="60" VolumeNight="60" '
                  'ColorR="20" ColorG="20" ColorB="20" %s' % (tid, kind, level, wall, wall + 1, entrance, ground,
                                                              'Lit="true"' if lit else 'Dungeon="true"'))
    if deep:
        attributes += ' Deep="true"'
    lines = ['<Template %s>' % attributes]
    lines += ['\t<Monster id="%d" SpawnFactor="%d"/>' % m for m in monsters]
    lines += ['\t<Decoration id="%d" SpawnFactor="%d"/>' % d for d in decorations]
    lines.append('</Template>')
    return lines


def template_lines():
    lines = []
    # Below the final castle: its desert, labyrinth, basement and boss room.
    lines += template(150010, 'Final Desert', 10, 300, ground=10)
    lines += template(150020, 'Final Labyrinth', 10, 320)
    lines += template(150030, 'Final Basement', 10, 320)
    lines += template(150040, 'Final boss room', 10, 320, monsters=())
    # The infernal tower's ten levels, all made anew on each entry as "Tower":
    # a crowd of imps or skeletons and the knight.
    for level in range(1, 11):
        lines += template(300000 + level * 100, 'InfernalTower', level, 305, entrance=INFERNAL_LAYOUT, lit=True,
                          monsters=((7, 8), (8, 4), (9, 1)))
    for w, wall in enumerate(DESERT_WALLS):
        for level in range(1, 11):
            lines += template(16000 + level * 10 + w, 'Desert Labyrinth', level, wall, ground=10, deep=True,
                              monsters=((8, 4),))
    for level in range(1, 11):
        lines += template(6100 + level, 'Desert tower', level, DEEP_DESERT_TOWER_WALL, ground=10, deep=True)
    for level in BASEMENT_LEVELS:
        lines += template(17000 + level, 'Basement', level, BASEMENT_WALL, monsters=((1, 4), (5, 1)))
    for tid in MERCHANT_HOUSES:
        lines += template(tid, 'MerchantHouse', 1, MERCHANT_HOUSE_WALL, ground=2, monsters=(), lit=True,
                          decorations=MERCHANT_HOUSE_DECORATIONS)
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
