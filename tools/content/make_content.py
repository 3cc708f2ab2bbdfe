#!/usr/bin/env python3
"""Writes our own seed art into data/: the loading sheet kvol_res/main0.plist with
its atlas main0.png, and the bitmap fonts kvol_fonts/font_*.fnt with their
atlases. Run from anywhere: python3 tools/content/make_content.py"""

import os
import struct
import sys
import zlib

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import glyphs  # noqa: E402
import plist_sheet  # noqa: E402

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', '..', 'data'))


class Picture:
    def __init__(self, width, height):
        self.width = width
        self.height = height
        self.pixels = bytearray(width * height * 4)

    def put(self, x, y, rgba):
        if 0 <= x < self.width and 0 <= y < self.height:
            i = (y * self.width + x) * 4
            self.pixels[i:i + 4] = bytes(rgba)

    def fill(self, x0, y0, w, h, rgba):
        for y in range(y0, y0 + h):
            for x in range(x0, x0 + w):
                self.put(x, y, rgba)

    def paste(self, other, x0, y0):
        for y in range(other.height):
            start = (y * other.width) * 4
            row = other.pixels[start:start + other.width * 4]
            i = ((y0 + y) * self.width + x0) * 4
            self.pixels[i:i + len(row)] = row

    def png(self):
        raw = b''.join(b'\x00' + bytes(self.pixels[y * self.width * 4:(y + 1) * self.width * 4])
                       for y in range(self.height))

        def chunk(kind, data):
            body = kind + data
            return struct.pack('>I', len(data)) + body + struct.pack('>I', zlib.crc32(body) & 0xffffffff)

        header = struct.pack('>IIBBBBB', self.width, self.height, 8, 6, 0, 0, 0)
        return b'\x89PNG\r\n\x1a\n' + chunk(b'IHDR', header) + chunk(b'IDAT', zlib.compress(raw, 9)) + \
            chunk(b'IEND', b'')


def write(path, data):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, 'wb') as out:
        out.write(data if isinstance(data, bytes) else data.encode('utf-8'))


# --- the loading sheet -------------------------------------------------------------

GOLD = (234, 199, 143, 255)
BROWN = (92, 58, 30, 255)


def pack(sizes, width, height, name):
    """Places boxes of (width, height), in the order given, in an atlas of that
    width and at most that height: each where its top lies highest over the
    skyline of those before it (leftmost of equals), a pixel apart from them.
    Returns their (x, y) and the height the atlas needs, in steps of 8, so that
    a decoded atlas holds no rows of nothing."""
    sky = [0] * width
    places = []
    for w, h in sizes:
        best = None
        for x in range(width - w + 1):
            # Only where the skyline steps can a box lie higher than further left.
            if x and sky[x] == sky[x - 1]:
                continue
            top = max(sky[x:x + w + 1])
            if best is None or top < best[0]:
                best = (top, x)
        if best is None or best[0] + h > height:
            raise SystemExit('the pictures of %s do not fit their atlas' % name)
        y, x = best
        for column in range(x, min(x + w + 1, width)):
            sky[column] = y + h + 1
        places.append((x, y))
    used = max([y + h for (x, y), (w, h) in zip(places, sizes)] + [1])
    return places, min(height, (used + 7) // 8 * 8)


def write_atlas(name, pictures, width, height):
    """Packs the named pictures, tallest first, into kvol_res/<name>.png at most
    height pixels high (see pack), and writes the frame list kvol_res/<name>.plist
    beside it."""
    ordered = sorted(pictures, key=lambda item: (-item[1].height, item[0]))
    places, used = pack([(picture.width, picture.height) for _, picture in ordered], width, height, name)
    atlas = Picture(width, used)
    frames = []
    for (frame, picture), (x, y) in zip(ordered, places):
        atlas.paste(picture, x, y)
        frames.append((frame + '.png', x, y, picture.width, picture.height))
    entries = ''.join(plist_sheet.frame_entry(*entry) for entry in sorted(frames))
    plist = plist_sheet.sheet_text(entries, atlas.width, atlas.height, name + '.png', real_texture_name=True)
    write(os.path.join(ROOT, 'kvol_res', name + '.png'), atlas.png())
    write(os.path.join(ROOT, 'kvol_res', name + '.plist'), plist)


def bar(width, height, light):
    picture = Picture(width, height)
    for y in range(height):
        shade = 1.0 - abs(y - height / 2.0) / height
        tone = tuple(min(255, int(c * (0.7 + 0.3 * shade) + light)) for c in GOLD[:3]) + (255,)
        picture.fill(0, y, width, 1, tone)
    return picture


def frame_box(width, height, border, fill, edge):
    picture = Picture(width, height)
    picture.fill(0, 0, width, height, edge)
    picture.fill(border, border, width - 2 * border, height - 2 * border, fill)
    for corner_x, corner_y in ((0, 0), (width - 1, 0), (0, height - 1), (width - 1, height - 1)):
        picture.put(corner_x, corner_y, (0, 0, 0, 0))
    return picture


def solid(width, height, rgba):
    picture = Picture(width, height)
    picture.fill(0, 0, width, height, rgba)
    return picture


def loading_sheet():
    # "black" is stretched over the whole screen (fades, popup shades): no
    # cut corners, or the screen's corners would show through.
    pictures = [
        ('loading.png', bar(2, 12, 0)),
        ('loading_end.png', bar(6, 12, 30)),
        ('loading_cadre.png', frame_box(408, 20, 2, (0, 0, 0, 0), BROWN)),
        ('black.png', solid(4, 4, (0, 0, 0, 255))),
        ('explanation_background.png', frame_box(560, 96, 3, (24, 18, 12, 220), GOLD)),
        ('explanation_background_small.png', frame_box(560, 56, 3, (24, 18, 12, 220), GOLD)),
    ]
    atlas = Picture(1024, 256)
    x = y = shelf = 0
    frames = []
    for name, picture in sorted(pictures, key=lambda item: -item[1].height):
        if x + picture.width > atlas.width:
            x, y, shelf = 0, y + shelf + 1, 0
        if x + picture.width > atlas.width or y + picture.height > atlas.height:
            raise SystemExit('the loading sheet does not fit its atlas')
        atlas.paste(picture, x, y)
        frames.append((name, x, y, picture.width, picture.height))
        x += picture.width + 1
        shelf = max(shelf, picture.height)
    entries = ''.join(plist_sheet.frame_entry(*frame) for frame in sorted(frames))
    plist = plist_sheet.sheet_text(entries, atlas.width, atlas.height, 'main0.png', real_texture_name=True)
    write(os.path.join(ROOT, 'kvol_res', 'main0.png'), atlas.png())
    write(os.path.join(ROOT, 'kvol_res', 'main0.plist'), plist)


# --- the bitmap fonts ----------------------------------------------------------------

# name, line height (the system-font size the game gives the same name), pixel scale
FONTS = [
    ('font_extra_extra_small', 17, 2),
    ('font_extra_small', 22, 2),
    ('font_smaller', 30, 3),
    ('font_small', 33, 3),
    ('font_medium', 45, 4),
]


def font(name, line_height, scale):
    chars = glyphs.characters()
    cell_w, cell_h = 5 * scale + 2, 7 * scale + 2
    per_row = 16
    width = 1
    while width < per_row * cell_w:
        width *= 2
    height = 1
    while height < ((len(chars) + per_row - 1) // per_row) * cell_h:
        height *= 2
    atlas = Picture(width, height)
    base = 7 * scale + (line_height - 7 * scale) // 2
    top = base - 7 * scale
    lines = []
    for index, character in enumerate(chars):
        cx, cy = (index % per_row) * cell_w + 1, (index // per_row) * cell_h + 1
        cells = glyphs.rows(character)
        inked = [column for row in cells for column, ink in enumerate(row) if ink]
        # Proportional: the glyph is as wide as its ink, plus one column of space.
        left, right = (min(inked), max(inked)) if inked else (0, -1)
        for row, line in enumerate(cells):
            for column, ink in enumerate(line):
                if ink:
                    atlas.fill(cx + (column - left) * scale, cy + row * scale, scale, scale, (255, 255, 255, 255))
        columns = right - left + 1
        advance = (columns + 1) * scale if inked else 3 * scale
        lines.append('char id=%d x=%d y=%d width=%d height=%d xoffset=0 yoffset=%d xadvance=%d page=0 chnl=15'
                     % (ord(character), cx, cy, columns * scale, 7 * scale if inked else 0, top, advance))
    text = ('info face="Hollowmere Pixel" size=%d bold=0 italic=0 charset="" unicode=1 stretchH=100 smooth=0 '
            'aa=1 padding=0,0,0,0 spacing=1,1\n'
            'common lineHeight=%d base=%d scaleW=%d scaleH=%d pages=1 packed=0\n'
            'page id=0 file="%s.png"\nchars count=%d\n%s\n'
            % (line_height, line_height, base, width, height, name, len(lines), '\n'.join(lines)))
    write(os.path.join(ROOT, 'kvol_fonts', name + '.png'), atlas.png())
    write(os.path.join(ROOT, 'kvol_fonts', name + '.fnt'), text)


def main():
    loading_sheet()
    for name, line_height, scale in FONTS:
        font(name, line_height, scale)


if __name__ == '__main__':
    main()
