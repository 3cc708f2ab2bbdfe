#!/usr/bin/env python3
"""Writes what the placement of objects and the wall tops need of our content
pack: the tile grids of the wall piece (500), the key (502) and the signpost
(2600), a 3 x 2 object that rotates, objects that stand on a wall face by
their WallLevel, and the tipi's wall pieces 260000 .. 260007. The grids'
tiles and the new objects stand between two marker comments and are replaced
on every run; the grid attributes of 500, 502 and 2600 are set in place.
Run from anywhere, then tools/content/make_sheets.py for the tile frames:
    python3 tools/content/make_placement.py"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import content_blocks as blocks  # noqa: E402

BEGIN = '<!-- placement: written by tools/content/make_placement.py -->'
END = '<!-- end of placement -->'

KINDS = {
    'w': 'Type="Wall" Block="true"',
    '#': 'Type="Normal" Block="true"',
    'd': 'Type="Decoration" Block="true"',
    'f': 'Type="Decoration"',
    'r': 'Type="Normal" SecondLayer="true" fulltop="true"',
    '.': 'Type="Empty"',
}

# id: (first tile, ground pieces, upper pieces), pieces listed from the
# bottom row up, each row left to right; one grid after the other per rotation.
GRIDS = {
    500: (500000, ['w'], ['.']),
    502: (502000, ['f'], ['.']),
    2600: (2600000, ['d'], ['r']),
    # The market stall: 3 x 2, two rotations.
    3013: (3013000, ['#', '#', '#', 'd', 'd', 'd'], ['.', '.', '.', 'r', 'r', 'r'], 2),
    # A torch holder and a banner hung on a wall face of one, two or three cells
    # (and on the merchant houses' walls 326).
    3016: (3016000, ['f'], ['.']),
    3017: (3017000, ['f'], ['.']),
}

NEW_OBJECTS = [
    ('<Object id="3013" Resource="market_stall" Label="object_3013" Type="9" Max="-1" CanPlace="true" '
     'Rotate="true" NbOfRotate="2" Tiles="3013000" SizeX="3" SizeY="2">',
     ['<tilePossible id="0"/>', '<tilePossible id="2"/>', '<tilePossible id="15"/>']),
    ('<Object id="3016" Resource="wall_torch" Label="object_3016" Type="9" Max="-1" CanPlace="true" '
     'Tiles="3016000" SizeX="1" SizeY="1">',
     ['<tilePossible id="250" WallLevel="0"/>', '<tilePossible id="201" WallLevel="1"/>',
      '<tilePossible id="326" WallLevel="0"/>']),
    ('<Object id="3017" Resource="wall_banner" Label="object_3017" Type="9" Max="-1" CanPlace="true" '
     'Tiles="3017000" SizeX="1" SizeY="1">',
     ['<tilePossible id="250" WallLevel="2"/>', '<tilePossible id="326" WallLevel="1"/>']),
]

EXISTING = {500: (1, 1), 502: (1, 1), 2600: (1, 1)}

# The tipi's own wall 260 and its eight pieces Wall × 1000 + 0 .. 7.
TIPI_WALL = 260


def grid_lines():
    lines = []
    for oid, grid in sorted(GRIDS.items()):
        first, ground, upper = grid[0], grid[1], grid[2]
        rotations = grid[3] if len(grid) > 3 else 1
        k = 0
        for _ in range(rotations):
            for kind in ground + upper:
                lines.append('<Tile id="%d" %s/>' % (first + k, KINDS[kind]))
                k += 1
    lines.append('<Tile id="%d" Type="Wall" Block="true"/>' % TIPI_WALL)
    for piece in range(8):
        lines.append('<Tile id="%d" Type="Wall" Block="true"/>' % (TIPI_WALL * 1000 + piece))
    return lines


def object_lines():
    lines = ['<Objects>']
    for head, children in NEW_OBJECTS:
        lines.append('\t' + head)
        lines += ['\t\t' + child for child in children]
        lines.append('\t</Object>')
    lines.append('</Objects>')
    return lines


def set_grids(text):
    """Gives the hand-written objects 500, 502 and 2600 their tile grids."""
    for oid, (size_x, size_y) in EXISTING.items():
        text = blocks.set_grid(text, oid, GRIDS[oid][0], size_x, size_y)
    return text


def main():
    blocks.write_block('tiles.data', '</root>', grid_lines(), '\t', BEGIN, END)
    blocks.write_block('objects.data', '</root>', object_lines(), '\t', BEGIN, END)
    blocks.rewrite('objects.data', set_grids)


if __name__ == '__main__':
    main()
