#!/usr/bin/env python3
"""Writes the tile templates of the pieces the tile renderer draws from a cell's
neighbours into data/kvol_scenes/tiles.data, between its two marker comments
(made, after the beach, on the first run): the ground transitions and shores,
the wall, upper-surface and door pieces of every map template whose maps draw
walls, and the fence pieces. Every other tile of the file, and the map
templates, are read, never written. Run from anywhere, again whenever a ground
or a map template is added: python3 tools/content/make_tile_pieces.py"""
import os
import re

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', '..', 'data'))
TILES = os.path.join(ROOT, 'kvol_scenes', 'tiles.data')
MAPS = os.path.join(ROOT, 'kvol_scenes', 'mapstemplate.data')
BEGIN = '\t<!-- pieces: written by tools/content/make_tile_pieces.py -->\n'
END = '\t<!-- end of pieces -->\n'

GROUND_KINDS = {'Ground', 'Water1', 'Water2', 'Water3', 'Water4', 'Beach'}
# Maps of these kinds show no wall pieces.
NO_WALLS = {'Tipi', 'Predefined', 'InfernalTower'}
LARGEST = 2 ** 31 - 1
TRANSITIONS, SHORES, WALLS, EMPTIES, DOORS = 14, 22, 32, 8, 11
FENCE_CODES, FENCE_VARIANTS = 6, 15
FENCE_CROSSES = [900600, 900650, 900700, 900750, 900800]


def attributes(element):
    return dict(re.findall(r'(\w+)="([^"]*)"', element))


def read_file(path):
    with open(path) as source:
        return source.read()


def split_tiles(text):
    """The file around the pieces' section, and the section's lines."""
    if BEGIN in text:
        head, rest = text.split(BEGIN, 1)
        _, tail = rest.split(END, 1)
        return head, tail
    anchor = re.search(r'\t<Tile id="\d+" Type="Beach"[^>]*/>\n', text)
    at = anchor.end() if anchor else text.rindex('</root>')
    return text[:at], text[at:]


def hand_tiles(head, tail):
    """The tiles written by hand: id -> attributes, in file order."""
    tiles = {}
    for element in re.findall(r'<Tile [^>]*/>', head + tail):
        values = attributes(element)
        tiles.setdefault(int(values['id']), values)
    return tiles


def wall_families():
    """(face, upper surface, door, overworld) of every map template that draws walls."""
    families = set()
    for element in re.findall(r'<Template [^>]*>', read_file(MAPS)):
        values = attributes(element)
        kind = values.get('Type', '').replace(' ', '')
        if kind in NO_WALLS:
            continue
        ids = tuple(int(values.get(name, '0')) for name in ('TileWall', 'TileEmpty', 'TileEntrance'))
        families.add(ids + (kind == 'MainMap',))
    return sorted(families)


def fits(base, count):
    return 0 < base and base * 1000 + count - 1 <= LARGEST


def pieces(tiles):
    """Piece id -> (class, variant, attribute text)."""
    made = {}

    def add(id_, kind, variant, text):
        # A tile written by hand keeps its template, but would be drawn as this piece.
        if id_ in tiles:
            if id_ not in taken:
                print('tile %d is written by hand and is also a %s piece' % (id_, kind))
            taken.add(id_)
            return
        made.setdefault(id_, (kind, variant, text))

    taken = set()

    grounds = [id_ for id_, values in tiles.items() if values.get('Type') in GROUND_KINDS]
    beaches = [id_ for id_, values in tiles.items() if values.get('Type') == 'Beach']
    # The beach's own transitions are its shore pieces.
    for beach in beaches[-1:]:
        if fits(beach, SHORES):
            for variant in range(SHORES):
                add(beach * 1000 + variant, 'shore', variant, 'Type="Decoration"')
    for ground in grounds:
        if fits(ground, TRANSITIONS):
            for variant in range(TRANSITIONS):
                add(ground * 1000 + variant, 'transition', variant, 'Type="Decoration"')
    for wall, empty, door, overworld in wall_families():
        if fits(wall, WALLS):
            for k in range(WALLS):
                add(wall * 1000 + k, 'wall', k, 'Type="Wall" Block="true"')
        if fits(empty, EMPTIES):
            for k in range(EMPTIES):
                add(empty * 1000 + k, 'walltop', k, 'Type="Wall" Block="true"')
        if not fits(door, 902):
            continue
        # The way in: the cells below the overworld's doors are walked through.
        for k in range(DOORS):
            walked = overworld and k == 1
            add(door * 1000 + k, 'door', k, 'Type="Wall"' if walked else 'Type="Wall" Block="true"')
        if overworld:
            entrance = tiles.get(door, {})
            lead = ''.join(' %s="%s"' % (name, entrance[name]) for name in ('Entrance', 'LeadTo', 'LeadToX', 'LeadToY')
                           if name in entrance)
            add(door * 1000 + 900, 'door', 900, 'Type="Wall"' + lead)
            add(door * 1000 + 901, 'door', 901, 'Type="Wall"')
    for code in range(FENCE_CODES):
        for variant in range(FENCE_VARIANTS):
            add(900000 + code * 100 + variant, 'fence', variant, 'Type="Fence" Block="true"')
    for cross in FENCE_CROSSES:
        add(cross, 'fence', 15, 'Type="Fence" Block="true"')
    return made


def piece_classes():
    """For the sprite sheet: every piece id of the section -> (class, variant)."""
    head, tail = split_tiles(read_file(TILES))
    return {id_: (kind, variant) for id_, (kind, variant, _) in pieces(hand_tiles(head, tail)).items()}


def main():
    text = read_file(TILES)
    head, tail = split_tiles(text)
    made = pieces(hand_tiles(head, tail))
    lines = ''.join('\t<Tile id="%d" %s/>\n' % (id_, made[id_][2]) for id_ in sorted(made))
    with open(TILES, 'w') as out:
        out.write(head + BEGIN + lines + END + tail)
    print('%d pieces' % len(made))


if __name__ == '__main__':
    main()
