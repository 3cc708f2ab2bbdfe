#!/usr/bin/env python3
"""The pack's pixel art: one palette of shade ramps lit from the top left, a
small canvas to draw shapes on with an outline, and the packer that lays the
pictures of a sheet on an atlas, each trimmed to its pixels, pictures alike
sharing one place. Everything here is deterministic: a name's variation comes
from its checksum, never from chance."""

import os
import sys
import zlib

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import make_content  # noqa: E402
import plist_sheet  # noqa: E402

CELL = 32


def seed(text):
    return zlib.crc32(text.encode('utf-8')) & 0xffffffff


def mix(a, b, t):
    return tuple(int(round(a[i] + (b[i] - a[i]) * t)) for i in range(3))


def ramp(base):
    """highlight, base, shade, outline of a colour: the light comes from the top left."""
    base = tuple(base[:3])
    return (mix(base, (255, 250, 230), 0.35), base, mix(base, (20, 16, 40), 0.35), mix(base, (12, 8, 20), 0.7))


# The named colours every drawer picks from.
PALETTE = {
    'grass': (92, 160, 64), 'leaf': (56, 128, 52), 'pine': (36, 96, 64), 'dry': (168, 150, 72),
    'dirt': (140, 98, 60), 'path': (188, 156, 104), 'sand': (226, 204, 140), 'snow': (232, 240, 248),
    'stone': (128, 128, 136), 'dark_stone': (84, 80, 92), 'clay': (176, 104, 72), 'ash': (92, 84, 80),
    'sulfur': (200, 190, 70), 'lava': (236, 96, 32), 'water': (48, 104, 196), 'deep': (28, 64, 150),
    'wood': (136, 88, 48), 'dark_wood': (88, 56, 32), 'iron': (168, 176, 188), 'gold': (232, 188, 56),
    'copper': (196, 112, 60), 'diamond': (120, 220, 240), 'ruby': (210, 40, 60), 'emerald': (40, 190, 100),
    'amethyst': (150, 80, 200), 'leather': (150, 96, 56), 'cloth': (200, 190, 170), 'bone': (230, 222, 200),
    'flesh': (232, 184, 140), 'red': (200, 52, 48), 'blue': (56, 96, 200), 'green': (64, 160, 72),
    'yellow': (236, 208, 64), 'purple': (140, 72, 176), 'orange': (232, 132, 40), 'pink': (232, 128, 168),
    'white': (236, 236, 232), 'black': (36, 32, 40), 'brown': (120, 76, 40), 'grey': (140, 140, 140),
    'fire': (250, 160, 40), 'glow': (250, 236, 150), 'slime': (96, 200, 96), 'ice': (170, 220, 250),
    'pavement': (172, 164, 150), 'moss': (88, 132, 60), 'mushroom': (200, 70, 60),
}


def colour(name):
    return PALETTE[name]


class Canvas:
    """RGBA pixels as a list, with the few shapes the drawers need."""

    def __init__(self, width, height):
        self.width, self.height = width, height
        self.px = [None] * (width * height)

    def put(self, x, y, rgb, alpha=255):
        if 0 <= x < self.width and 0 <= y < self.height:
            self.px[y * self.width + x] = (rgb[0], rgb[1], rgb[2], alpha)

    def get(self, x, y):
        if 0 <= x < self.width and 0 <= y < self.height:
            return self.px[y * self.width + x]
        return None

    def rect(self, x0, y0, w, h, rgb, alpha=255):
        for y in range(max(0, y0), min(self.height, y0 + h)):
            for x in range(max(0, x0), min(self.width, x0 + w)):
                self.px[y * self.width + x] = (rgb[0], rgb[1], rgb[2], alpha)

    def shape(self, inside, base, outline=True, shade=True, box=None):
        """Fills the pixels where inside(x, y) holds with the ramp of base, lit
        from the top left, with a dark outline round it."""
        tones = ramp(base)
        x0, y0, x1, y1 = box or (0, 0, self.width, self.height)
        x0, y0, x1, y1 = max(0, x0), max(0, y0), min(self.width, x1), min(self.height, y1)
        mask = set()
        for y in range(y0, y1):
            for x in range(x0, x1):
                if inside(x, y):
                    mask.add((x, y))
        for (x, y) in mask:
            tone = tones[1]
            if shade:
                if (x - 1, y - 1) not in mask or (x, y - 1) not in mask:
                    tone = tones[0]
                elif (x + 1, y + 1) not in mask or (x, y + 2) not in mask or (x + 2, y) not in mask:
                    tone = tones[2]
            self.put(x, y, tone)
        if outline:
            for (x, y) in mask:
                for dx, dy in ((1, 0), (-1, 0), (0, 1), (0, -1)):
                    n = (x + dx, y + dy)
                    if n not in mask and 0 <= n[0] < self.width and 0 <= n[1] < self.height:
                        old = self.get(*n)
                        if old is None or old[3] < 255 or True:
                            if n not in mask:
                                self.put(n[0], n[1], tones[3])
        return mask

    def ellipse(self, cx, cy, rx, ry, base, **options):
        rx, ry = max(rx, 0.5), max(ry, 0.5)
        box = (int(cx - rx - 1), int(cy - ry - 1), int(cx + rx + 2), int(cy + ry + 2))
        return self.shape(lambda x, y: ((x + 0.5 - cx) / rx) ** 2 + ((y + 0.5 - cy) / ry) ** 2 <= 1.0, base,
                          box=box, **options)

    def box(self, x0, y0, w, h, base, **options):
        return self.shape(lambda x, y: x0 <= x < x0 + w and y0 <= y < y0 + h, base,
                          box=(x0 - 1, y0 - 1, x0 + w + 1, y0 + h + 1), **options)

    def line(self, x0, y0, x1, y1, rgb, alpha=255):
        steps = max(abs(x1 - x0), abs(y1 - y0), 1)
        for i in range(steps + 1):
            self.put(int(round(x0 + (x1 - x0) * i / steps)), int(round(y0 + (y1 - y0) * i / steps)), rgb, alpha)

    def speckle(self, name, rgb, count, box=None, alpha=255):
        x0, y0, x1, y1 = box or (0, 0, self.width, self.height)
        s = seed(name)
        for _ in range(count):
            s = (s * 1103515245 + 12345) & 0x7fffffff
            x = x0 + (s >> 8) % max(1, x1 - x0)
            s = (s * 1103515245 + 12345) & 0x7fffffff
            y = y0 + (s >> 8) % max(1, y1 - y0)
            self.put(x, y, rgb, alpha)

    def mirrored(self):
        other = Canvas(self.width, self.height)
        for y in range(self.height):
            row = self.px[y * self.width:(y + 1) * self.width]
            other.px[y * self.width:(y + 1) * self.width] = row[::-1]
        return other

    def crop(self, x0, y0, w, h):
        other = Canvas(w, h)
        for y in range(h):
            for x in range(w):
                other.px[y * w + x] = self.get(x0 + x, y0 + y)
        return other

    def over(self, other, x0=0, y0=0):
        for y in range(other.height):
            for x in range(other.width):
                p = other.px[y * other.width + x]
                if p is not None and p[3] > 0:
                    self.put(x0 + x, y0 + y, p[:3], p[3])
        return self


class Packer:
    """The pictures of one sheet, each trimmed to its pixels (unless trim is
    off: map cells and icons keep their whole box) and packed as the screens'
    atlases are (make_content.pack); pictures alike share their place. A
    picture without any pixel keeps one transparent pixel."""

    # The tallest a sheet may grow.
    MAX_HEIGHT = 2048

    def __init__(self, width, trim=True):
        self.width = width
        self.trim = trim
        self.places = {}
        self.frames = []
        self.pieces = []

    def add(self, name, canvas):
        xs = [i % canvas.width for i, p in enumerate(canvas.px) if p is not None and p[3] > 0]
        ys = [i // canvas.width for i, p in enumerate(canvas.px) if p is not None and p[3] > 0]
        if not self.trim:
            left, top, right, bottom = 0, 0, canvas.width, canvas.height
        elif xs:
            left, top, right, bottom = min(xs), min(ys), max(xs) + 1, max(ys) + 1
        else:
            left, top, right, bottom = 0, 0, 1, 1
        w, h = right - left, bottom - top
        rows = tuple(tuple(canvas.px[y * canvas.width + left:y * canvas.width + right]) for y in range(top, bottom))
        key = (w, h, rows)
        if key not in self.places:
            self.places[key] = len(self.pieces)
            self.pieces.append((w, h, rows))
        self.frames.append((name, self.places[key], w, h, left, top, canvas.width, canvas.height))

    def write(self, sheet):
        # Tallest first (alike heights in the order added), as high as the
        # pieces need: no power-of-two padding.
        order = sorted(range(len(self.pieces)), key=lambda piece: -self.pieces[piece][1])
        spots, height = make_content.pack([self.pieces[piece][:2] for piece in order], self.width,
                                          self.MAX_HEIGHT, sheet)
        place = dict(zip(order, spots))
        atlas = make_content.Picture(self.width, height)
        for piece, (w, h, rows) in enumerate(self.pieces):
            x, y = place[piece]
            for dy, row in enumerate(rows):
                for dx, p in enumerate(row):
                    if p is not None:
                        atlas.put(x + dx, y + dy, p)
        frames = [(name, place[piece][0], place[piece][1], w, h, left, top, width, height_whole)
                  for name, piece, w, h, left, top, width, height_whole in self.frames]
        entries = ''.join(frame_entry(*frame) for frame in sorted(frames))
        text = plist_sheet.sheet_text(entries, atlas.width, atlas.height, sheet + '.png', real_texture_name=True)
        root = os.path.join(make_content.ROOT, 'kvol_res')
        make_content.write(os.path.join(root, sheet + '.png'), atlas.png())
        make_content.write(os.path.join(root, sheet + '.plist'), text)
        return atlas.width, atlas.height


def frame_entry(name, x, y, w, h, left, top, width, height):
    """A frame trimmed to its pixels at (left, top) of its whole picture;
    the offset is from the whole picture's centre to the trimmed one's, y up."""
    ox = left + w / 2.0 - width / 2.0
    oy = height / 2.0 - (top + h / 2.0)
    return ('\t\t<key>%s</key>\n\t\t<dict>\n'
            '\t\t\t<key>frame</key>\n\t\t\t<string>{{%d,%d},{%d,%d}}</string>\n'
            '\t\t\t<key>offset</key>\n\t\t\t<string>{%s,%s}</string>\n'
            '\t\t\t<key>rotated</key>\n\t\t\t<false/>\n'
            '\t\t\t<key>sourceColorRect</key>\n\t\t\t<string>{{%d,%d},{%d,%d}}</string>\n'
            '\t\t\t<key>sourceSize</key>\n\t\t\t<string>{%d,%d}</string>\n\t\t</dict>\n'
            % (name, x, y, w, h, number(ox), number(oy), left, top, w, h, width, height))


def number(value):
    return str(int(value)) if value == int(value) else '%.1f' % value
