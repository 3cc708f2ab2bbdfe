#!/usr/bin/env python3
"""Writes the overworld structures of our content pack: the structure, house
and decoration objects with their tile grids, the tiles the structure code
names, and the map templates its doors lead to. The generated part of each
data file stands between two marker comments and is replaced on every run;
the rest of the file is left alone. Run from anywhere, then
tools/content/make_sheets.py for the tile frames:
    python3 tools/content/make_structures.py"""
import os
import re
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import content_blocks as blocks  # noqa: E402
import make_interiors as interiors  # noqa: E402

ROOT = blocks.ROOT
BEGIN = '<!-- structures: written by tools/content/make_structures.py -->'
END = '<!-- end of structures -->'

# --- tile grids ---------------------------------------------------------------------
#
# A grid is drawn as it looks, top row first; the tile ids count from the
# bottom row up, left to right (id = Tiles + k). Characters:
#   '#' a solid piece            '_' a piece that can be walked on (steps, deck)
#   'D' a door (an entrance)     'd' a decoration that blocks   'f' one that does not
#   'r' an upper-layer piece     '.' Empty: the layer keeps what lies under it

KINDS = {
    '#': 'Type="Normal" Block="true"',
    '_': 'Type="Normal"',
    'D': 'Type="Normal" Entrance="true" LeadTo="{lead}"',
    'd': 'Type="Decoration" Block="true"',
    'f': 'Type="Decoration"',
    'r': 'Type="Normal" SecondLayer="true" fulltop="true"',
    '.': 'Type="Empty"',
}


class Structure:
    def __init__(self, oid, resource, ground, upper, lead=1, extras='', zone=None, extra_tiles=()):
        self.oid = oid
        self.resource = resource
        self.ground = ground
        self.upper = upper
        self.lead = lead
        self.extras = extras
        self.zone = zone
        self.extra_tiles = extra_tiles
        rows = len(ground)
        cols = len(ground[0])
        assert all(len(row) == cols for row in ground + upper), oid
        assert len(upper) == rows, oid
        self.size = (cols, rows)

    def tiles(self):
        return self.oid * 1000

    def cells(self):
        cols, rows = self.size
        for grid in (self.ground, self.upper):
            for k in range(cols * rows):
                yield grid[rows - 1 - k // cols][k % cols]
        for kind in self.extra_tiles:
            yield kind

    def door_cells(self):
        """(column, rows up from the bottom) of every door of the first grid."""
        cols, rows = self.size
        return [(k % cols, k // cols) for k in range(cols * rows)
                if self.ground[rows - 1 - k // cols][k % cols] == 'D']

    def tile_lines(self):
        lines = []
        for k, kind in enumerate(self.cells()):
            lines.append('<Tile id="%d" %s/>' % (self.tiles() + k, KINDS[kind].format(lead=self.lead)))
        return lines

    def object_line(self):
        cols, rows = self.size
        zone = ''
        if self.zone:
            zone = ' MapTemplateID="%d" ZoneSizeX="%d" ZoneSizeY="%d"' % self.zone
        return ('\t<Object id="%d" Resource="%s" Label="object_%d" Type="10" Tiles="%d" SizeX="%d" SizeY="%d"%s%s/>'
                % (self.oid, self.resource, self.oid, self.tiles(), cols, rows, zone, self.extras))


def blank(rows, cols):
    return ['.' * cols] * rows


def roofed(rows, cols):
    """An upper layer with the top row as a roof that hides what walks behind it."""
    return ['r' * cols] + ['.' * cols] * (rows - 1)


STRUCTURES = [
    # Temples of the temple grounds: the door one row up behind steps, and
    # three rows up for the second kind.
    Structure(7000, 'temple', ['#####', '#####', '#####', '##D##', '##_##'], roofed(5, 5), lead=255),
    Structure(7001, 'temple_great', ['#######', '#######', '###D###', '###_###', '###_###', '###_###'],
              roofed(6, 7), lead=255),
    # The desert temples: the door in the middle of the bottom row.
    Structure(7002, 'desert_temple', ['#####', '#####', '#####', '#####', '##D##'], roofed(5, 5), lead=290),
    Structure(7003, 'tower', ['###', '###', '###', '###', '###', '#D#'], roofed(6, 3), lead=10),
    Structure(7004, 'temple_small', ['###', '###', '#D#'], roofed(3, 3), lead=455),
    Structure(7005, 'castle', ['########', '########', '########', '########', '########', '###D####'],
              roofed(6, 8), lead=200000, zone=(200000, 21, 24)),
    # The fishing site; the lever swaps its pieces 4, 7 and 20 to 23 for the
    # pier pieces 24 to 26 (after the two grids).
    Structure(7006, 'fishing_site', ['###', '###', '#D#', '___'], ['rrr', '..r', '...', '...'], lead=493,
              extra_tiles='__#'),
    # The ship: the gangway door in the first column, five rows up.
    Structure(7007, 'ship', ['.####.', '######', 'D#####', '______', '######', '######', '######', '.####.'],
              roofed(8, 6), lead=12, zone=(8007, 15, 24)),
    Structure(7009, 'first_dungeon', ['###', '###', '#D#'], roofed(3, 3), lead=496),
    Structure(7010, 'final_castle', ['#########'] * 4 + ['####D####', '####_####', '####_####'], roofed(7, 9),
              lead=150000),
    Structure(7011, 'tavern', ['#####', '#####', '#####', '#D###'], roofed(4, 5), lead=200300,
              zone=(200300, 30, 24)),
    Structure(7012, 'decoration_seller', ['#####', '#####', '#####', '##D##'], roofed(4, 5), lead=71),
    # Lone houses 2001 .. 2006 and the village houses 2007, 2008, 2010: one
    # door, so that a column of the two lowest rows is free for the front.
    Structure(2001, 'house_1', ['###', '###', '#D#'], roofed(3, 3), lead=70),
    Structure(2002, 'house_2', ['####', '####', '#D##'], roofed(3, 4), lead=70),
    Structure(2003, 'house_3', ['####', '####', '####', '##D#'], roofed(4, 4), lead=70),
    Structure(2004, 'house_4', ['#####', '#####', '##D##'], roofed(3, 5), lead=70),
    Structure(2005, 'house_5', ['#####', '#####', '#####', '#D###'], roofed(4, 5), lead=70),
    Structure(2006, 'house_6', ['###', '###', '###', '#D#'], roofed(4, 3), lead=70),
    Structure(2007, 'village_house_1', ['###', '###', '#D#'], roofed(3, 3), lead=70),
    Structure(2008, 'village_house_2', ['####', '####', '#D##'], roofed(3, 4), lead=70),
    Structure(2010, 'village_house_3', ['#####', '#####', '#####', '##D##'], roofed(4, 5), lead=70),
    # The cemetery: the mausoleum's door in its second row above its steps,
    # graves, and the lever (off, its second grid, then on).
    Structure(6028, 'mausoleum', ['####', 'D###', '_###'], roofed(3, 4), lead=6),
    Structure(6030, 'grave_1', ['d'], ['.']),
    Structure(6031, 'grave_2', ['d'], ['.']),
    Structure(6032, 'grave_3', ['d'], ['.']),
    Structure(6033, 'lever', ['d'], ['.'], extra_tiles='d'),
    # The walls of the temple squares: three-cell pieces along the top and
    # bottom (two kinds of gate among them), single pieces down the sides.
    Structure(6074, 'temple_wall', ['ddd'], ['...']),
    Structure(6017, 'temple_gate_iron', ['ddd'], ['rrr']),
    Structure(6068, 'temple_gate_wood', ['ddd'], ['rrr']),
    Structure(6069, 'temple_wall_left', ['d'], ['.']),
    Structure(6070, 'temple_wall_right', ['d'], ['.']),
    Structure(6071, 'temple_gatepost_left_top', ['d'], ['r']),
    Structure(6072, 'temple_corner_left', ['d'], ['r']),
    Structure(6073, 'temple_corner_right', ['d'], ['r']),
    Structure(6075, 'temple_gatepost_right_top', ['d'], ['r']),
    Structure(6076, 'temple_gatepost_left_bottom', ['d'], ['.']),
    Structure(6077, 'temple_gatepost_right_bottom', ['d'], ['.']),
    # The central shrine of the artifact temples: its door in the middle.
    Structure(6096, 'shrine', ['ddd', 'dDd'], ['rrr', '...'], lead=455),
]

# Decorations beside a lone house (right 6113 .. 6125, left 6127 .. 6138) and
# in front of it (the 14 small ones).
SIDE_SHAPES = [['d'], ['dd'], ['d', 'd'], ['dd', 'dd'], ['f'], ['df']]
for i, oid in enumerate(list(range(6113, 6126)) + list(range(6127, 6139))):
    shape = SIDE_SHAPES[i % len(SIDE_SHAPES)]
    STRUCTURES.append(Structure(oid, 'garden_%d' % oid, shape, blank(len(shape), len(shape[0]))))
for oid in [1007, 1008, 1009, 1010, 1014, 1023, 1024, 1028, 1607, 1609, 1612, 1031, 1624, 1627]:
    STRUCTURES.append(Structure(oid, 'flowers_%d' % oid, ['f'], ['.']))

# The bridge (501) has a lengthwise grid, the two grids of its crosswise
# pictures after it, and no upper layer.
BRIDGE = ['._.', '._.', '._.'] + ['...'] * 3 + ['...', '___', '...'] + ['...'] * 3


def bridge_tiles():
    lines = []
    for grid in range(4):
        rows = BRIDGE[grid * 3:grid * 3 + 3]
        for k in range(9):
            kind = rows[2 - k // 3][k % 3]
            lines.append('<Tile id="%d" %s/>' % (501000 + grid * 9 + k, KINDS[kind].format(lead=1)))
    return lines


# The inferno tower keeps its pictures; its middle piece becomes its door and
# the piece above the door is Empty, so that the door shows.
INFERNO = Structure(7013, 'inferno_tower', ['###', '#D#', '###'], ['rrr', 'r.r', 'rrr'], lead=300000)

OTHER_TILES = [
    '<Tile id="1" Type="Ground"/>',
    '<Tile id="9" Type="Empty"/>',
    # The door of a deep cave: the overworld's cliff door × 1000 + 900.
    '<Tile id="203900" Type="Wall" Entrance="true" LeadTo="1"/>',
    '<Tile id="110000066" Type="Decoration"/>',
    '<Tile id="101000270" Type="Decoration" Block="true"/>',
    '<Tile id="100000180" Type="Decoration" Block="true"/>',
    '<Tile id="100000181" Type="Decoration" Block="true"/>',
    '<Tile id="100000186" Type="Normal" SecondLayer="true" fulltop="true"/>',
    '<Tile id="100000187" Type="Normal" SecondLayer="true" fulltop="true"/>',
]

# Rock kinds of the new caves, temples and desert towers: face, rock mass,
# door, and the face × 1000 + 50 / + 51 locked and unlocked doors.
NEW_WALLS = [255, 290, 315, 455, 490, 493, 496]


def wall_tiles(wall):
    return ['<Tile id="%d" Type="Wall" Block="true" Opaque="true"/>' % wall,
            '<Tile id="%d" Type="Wall" Block="true" Opaque="true" ObjectWhenRemoved="4200"/>' % (wall + 1),
            '<Tile id="%d" Type="Wall" Entrance="true" LeadTo="1"/>' % (wall + 2),
            '<Tile id="%d" Type="Decoration" Block="true"/>' % (wall * 1000 + 50),
            '<Tile id="%d" Type="Decoration"/>' % (wall * 1000 + 51)]


# --- map templates --------------------------------------------------------------------

CAVE_WALLS = [250, 275, 300, 310]


def monster_for(level):
    return [(1, 6)] if level <= 2 else [(3, 6)] if level <= 4 else [(8, 4)] if level <= 6 else [(13, 4)]


def template(tid, kind, level, wall, ground=98, deep=False, lit=False, entrance=None, extra='', monsters=None):
    entrance = wall + 2 if entrance is None else entrance
    attributes = ('id="%d" Type="%s" Level="%d" TileWall="%d" TileEmpty="%d" TileEntrance="%d" TileGround="%d" '
                  'MusicDay="music_cave" MusicNight="music_cave" VolumeDay="60" VolumeNight="60" '
                  'ColorR="20" ColorG="20" ColorB="20"' % (tid, kind, level, wall, wall + 1, entrance, ground))
    attributes += ' Lit="true"' if lit else ' Dungeon="true"'
    if deep:
        attributes += ' Deep="true"'
    attributes += extra
    body = ''.join('\t\t<Monster id="%d" SpawnFactor="%d"/>\n' % m for m in (monster_for(level) if monsters is None else monsters))
    if not body:
        return '<Template %s/>' % attributes
    return '<Template %s>\n%s\t</Template>' % (attributes, body)


def templates(existing):
    """One template per Type, level and wall that a door of the overworld asks for."""
    rows = []
    have = set(existing)

    def add(tid, kind, level, wall, **options):
        key = (kind, level, wall, options.get('deep', False))
        if key in have:
            return
        have.add(key)
        rows.append(template(tid, kind, level, wall, **options))

    for level in range(1, 10):
        for w, wall in enumerate(CAVE_WALLS):
            add(1000 + level * 10 + w, 'Cave', level, wall)
    for level in list(range(1, 9)) + [10]:
        for w, wall in enumerate(CAVE_WALLS):
            add(2000 + level * 10 + w, 'Cave', level, wall, deep=True)
    for level in range(4, 9):
        add(3000 + level * 10, 'LavaCave', level, 315)
    # The first dungeon: its door asks for a heart chest, which its boss drops.
    add(4001, 'Temple', 1, 496, monsters=monster_for(1) + [(5, 1)])
    add(4004, 'Temple', 4, 455)
    for level in range(1, 9):
        add(4010 + level, 'Temple', level, 255)
    for level in range(1, 9):
        add(5000 + level, 'Crypt', level, 320)
    add(6002, 'Desert tower', 2, 493, ground=10)
    add(6005, 'Desert tower', 5, 490, ground=10)
    for level in range(5, 9):
        add(6010 + level, 'Desert tower', level, 290, ground=10)
    # Every tower level a hidden lever leads to; the levels beyond the
    # structures' own (3 .. 7) take the guards of level 3.
    for level in (3, 1, 2, 8, 9, 10, 4, 5, 6, 7):
        guards = monster_for(3) if level in (1, 2, 8, 9, 10) else None
        add(7000 + level, 'Tower', level, 305, monsters=guards)
    # The ships' holds: laid out by hand (the layout object, the template's
    # TileEntrance, comes with the interiors).
    for level in (6, 7):
        add(8000 + level, 'Predefined', level, 104000403, ground=2, lit=True, entrance=interiors.LAYOUT_OF[8000 + level],
            monsters=[])
    # The house, the final castle and the castle (the decoration seller's and
    # the tavern's merchant houses come with the interiors).
    rows.append(template(70, 'House', 1, 325, ground=2, lit=True, monsters=[], extra=' MaxPet="4"'))
    rows.append(template(150000, 'Final Labyrinth', 10, 320, monsters=[(9, 2), (8, 4)]))
    rows.append(template(200000, 'Predefined', 3, 201, ground=2, lit=True, entrance=interiors.LAYOUT_OF[200000],
                         monsters=[]))
    return rows


def existing_templates(text):
    found = []
    for match in re.finditer(r'<Template ([^>]*)>', text):
        attrs = dict(re.findall(r'(\w+)="([^"]*)"', match.group(1)))
        found.append((attrs['Type'], int(attrs['Level']), int(attrs['TileWall']), attrs.get('Deep') == 'true'))
    return found


# --- writing ----------------------------------------------------------------------------

def outside_block(path):
    with open(path) as source:
        return blocks.without_block(source.read(), BEGIN, END)


def check_free(path, pattern, ids):
    taken = set(int(i) for i in re.findall(pattern, outside_block(path)))
    clash = sorted(taken & set(ids))
    if clash:
        raise SystemExit('%s already defines %s outside the structures block' % (path, clash))


def main():
    scenes = os.path.join(ROOT, 'kvol_scenes')
    tiles_path = os.path.join(scenes, 'tiles.data')
    objects_path = os.path.join(scenes, 'objects.data')
    maps_path = os.path.join(scenes, 'mapstemplate.data')

    tiles = []
    for structure in STRUCTURES + [INFERNO]:
        tiles += structure.tile_lines()
    tiles += bridge_tiles() + OTHER_TILES
    for wall in NEW_WALLS:
        tiles += wall_tiles(wall)
    ids = [int(re.search(r'id="(-?\d+)"', line).group(1)) for line in tiles]
    assert len(ids) == len(set(ids)), 'a tile id twice'
    check_free(tiles_path, r'<Tile id="(-?\d+)"', ids)
    blocks.write_block('tiles.data', '</root>', tiles, '\t', BEGIN, END)

    objects = [s.object_line() for s in STRUCTURES]
    objects += ['\t<Object id="4203" Resource="rock_shard" Label="object_4203" Type="1" Max="-1" MaxStack="99">',
                '\t\t<tilePossible id="25"/>',
                '\t\t<ToolPossible id="2809"/>',
                '\t\t<ToolPossible id="50"/>',
                '\t</Object>']
    check_free(objects_path, r'<Object id="(\d+)"', [s.oid for s in STRUCTURES] + [4203])
    blocks.write_block('objects.data', '</root>', ['<Objects>'] + objects + ['</Objects>'], '\t', BEGIN, END)

    maps = templates(existing_templates(outside_block(maps_path)))
    check_free(maps_path, r'<Template id="(\d+)"',
               [int(re.search(r'id="(\d+)"', m).group(1)) for m in maps])
    blocks.write_block('mapstemplate.data', '</root>', maps, '\t', BEGIN, END)


if __name__ == '__main__':
    main()
