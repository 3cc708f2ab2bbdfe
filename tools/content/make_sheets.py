#!/usr/bin/env python3
"""Writes the sprite sheets of the start-up with their pictures (plist frame
lists with PNG atlases of our own pixel art): the items and the placed
objects by kind (draw_things.py), the monsters by body plan
(draw_creatures.py), every tile id's cell (draw_terrain.py), the gameplay
overlays and effects, the crafting wheel, the light pictures, and the people
(make_figures.py). Frame names follow the content files (objects, monsters,
tiles) and the naming of the character and villager layers. Run from
anywhere (after make_tile_pieces.py); writes into data/kvol_res/."""
import math
import os
import re
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import draw_creatures  # noqa: E402
import draw_terrain  # noqa: E402
import draw_things  # noqa: E402
import glyphs  # noqa: E402
import make_figures  # noqa: E402
import make_tile_pieces  # noqa: E402
import pixel_art as art  # noqa: E402

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', '..', 'data'))
CELL = art.CELL
C = art.colour
TITLES = ['title', 'title_chinese', 'title_french', 'title_italian', 'title_german', 'title_spanish',
          'title_russian', 'title_korean', 'title_japanese', 'title_portuguese', 'title_polish',
          'title_turkish', 'title_thai', 'title_indonesian']
# Sheets loaded before the gameplay sheet, or holding the same names with
# pictures of their own: the gameplay sheet leaves their names to them.
FINISHED_SHEETS = ['inventory0', 'hud0', 'front0', 'map0', 'village0', 'book0', 'player0']


def attributes(path, pattern):
    with open(os.path.join(ROOT, 'kvol_scenes', path)) as source:
        return sorted(set(re.findall(pattern, source.read())))


def numbered(name, count):
    return ['%s_%03d.png' % (name, i) for i in range(1, count + 1)]


def sheet_names(sheet):
    with open(os.path.join(ROOT, 'kvol_res', sheet + '.plist')) as source:
        return set(re.findall(r'<key>([^<]+\.png)</key>', source.read()))


# Pictures of objects beside the ones objects.data names: the coin piles by
# size (there is no "_20": such a pile shows the plain picture), the upper
# half of the lamp post, and every stage of the crops with its upper half.
PILE_PICTURES = ['coin_pile_5', 'coin_pile_15', 'coin_pile_30']
UPPER_PICTURES = ['lamp_post_oy']
CROP_STAGES = {3004: 3, 3014: 3, 3018: 3}


def crop_pictures():
    names = []
    for plant, stages in sorted(CROP_STAGES.items()):
        for stage in range(stages):
            names += ['seed_%d_%d' % (plant, stage), 'seed_%d_%d_oy' % (plant, stage)]
    return names


def icon_sheet(sheet, names):
    """Item icons on whole 32-pixel cells, drawn by kind."""
    packer = art.Packer(1024, trim=False)
    for name in sorted(set(names)):
        packer.add(name + '.png', draw_things.icon(name))
    packer.write(sheet)


def monster_sheet():
    monsters = attributes('monsters.data', r'(?:Movement)?Resource="([^"]+)"')
    # A monster drawn in two parts has a lower and an upper half of its pictures.
    two_part = attributes('monsters.data', r'Resource="([^"]+)"[^>]*usetop="true"')
    packer = art.Packer(1024, trim=False)
    for name in monsters:
        for frame in range(1, 5):
            packer.add('%s_%03d.png' % (name, frame), draw_creatures.draw(name, frame))
    for name in two_part:
        for frame in range(1, 5):
            whole = draw_creatures.draw(name, frame, CELL, 2 * CELL)
            packer.add('%s_top_%03d.png' % (name, frame), whole.crop(0, 0, CELL, CELL))
            packer.add('%s_bottom_%03d.png' % (name, frame), whole.crop(0, CELL, CELL, CELL))
    packer.write('monster0')


# --- the gameplay sheet ------------------------------------------------------------------

def logo():
    """The game's name in our pixel letters, gold on a dark plate."""
    text = 'HOLLOWMERE'
    scale = 5
    width, height = len(text) * 6 * scale + 16, 7 * scale + 18
    c = art.Canvas(width, height)
    c.box(1, 1, width - 2, height - 2, (60, 40, 26))
    c.rect(3, 3, width - 6, 2, art.ramp((60, 40, 26))[0])
    for index, character in enumerate(text):
        for row, line in enumerate(glyphs.rows(character)):
            for column, ink in enumerate(line):
                if ink:
                    x, y = 8 + (index * 6 + column) * scale, 9 + row * scale
                    c.rect(x + 1, y + 1, scale, scale, (30, 18, 10))
                    c.rect(x, y, scale, scale, C('gold') if row > 2 else art.ramp(C('gold'))[0])
    return c


def round_button(symbol, tone):
    c = art.Canvas(CELL, CELL)
    c.ellipse(16, 16, 14, 14, tone)
    c.ellipse(16, 16, 10, 10, art.ramp(tone)[0], outline=False)
    draw_things.paint(c, symbol, 6, 6, 20, 20)
    return c


def plank_button(width, height, tone):
    c = art.Canvas(width, height)
    c.box(1, 1, width - 2, height - 2, tone)
    hi, _, lo, dark = art.ramp(tone)
    c.rect(3, 3, width - 6, 2, hi)
    c.rect(3, height - 5, width - 6, 2, lo)
    for x in (8, width - 10):
        c.rect(x, height // 2 - 1, 2, 2, dark)
    return c


def title_backdrop():
    """The title's landscape, stretched over the screen: sky, far hills, a meadow."""
    width, height = 160, 90
    c = art.Canvas(width, height)
    for y in range(height):
        c.rect(0, y, width, 1, art.mix((120, 170, 230), (220, 230, 240), y / 50.0) if y < 50 else C('grass'))
    for x in range(width):
        far = int(44 - 8 * math.sin(x * 0.05) - 4 * math.sin(x * 0.13 + 1))
        near = int(56 - 5 * math.sin(x * 0.07 + 2) - 2 * math.sin(x * 0.21))
        c.rect(x, far, 1, 60 - far, art.mix(C('pine'), (150, 180, 210), 0.45))
        c.rect(x, near, 1, height - near, C('leaf'))
    c.rect(0, 70, width, height - 70, C('grass'))
    c.speckle('meadow', art.ramp(C('grass'))[2], 160, box=(0, 60, width, height))
    c.speckle('flowers', C('yellow'), 30, box=(0, 72, width, height))
    for x, r in ((20, 12), (140, 14), (60, 8)):
        c.ellipse(x, 20 - r // 4, r, r * 0.5, (250, 250, 250), outline=False)
    return c


def panel(width, height, tone=(120, 80, 46)):
    c = art.Canvas(width, height)
    c.box(1, 1, width - 2, height - 2, tone)
    c.rect(3, 3, width - 6, 1, art.ramp(tone)[0])
    return c


def light_hole(side, clear, dark, alpha=248):
    """Darkness with a soft round hole in its middle: clear inside radius
    clear, full beyond radius dark (in pixels of the picture)."""
    c = art.Canvas(side, side)
    middle = (side - 1) / 2.0
    for y in range(side):
        for x in range(side):
            d = math.hypot(x - middle, y - middle)
            t = min(1.0, max(0.0, (d - clear) / float(dark - clear)))
            if t > 0:
                c.put(x, y, (4, 4, 12), int(alpha * t * t * (3 - 2 * t)))
    return c


def glow(tone, side=CELL, strength=200):
    c = art.Canvas(side, side)
    middle = (side - 1) / 2.0
    for y in range(side):
        for x in range(side):
            d = math.hypot(x - middle, y - middle) / (side / 2.0)
            if d < 1:
                c.put(x, y, tone, int(strength * (1 - d) ** 1.5))
    return c


def burst(frame, frames, tone):
    c = art.Canvas(CELL, CELL)
    r = 3 + 12 * frame / float(frames)
    for ray in range(8):
        angle = ray * math.pi / 4 + frame * 0.2
        c.line(16, 16, int(16 + math.cos(angle) * r), int(16 + math.sin(angle) * r), tone)
    c.ellipse(16, 16, max(1.0, 8 - frame), max(1.0, 8 - frame), C('glow') if frame < frames else tone, outline=False)
    return c


def gameplay_pictures():
    pictures = {}
    title = logo()
    for name in TITLES:
        pictures[name] = title
    pictures['night'] = draw_terrain.flat(4, 4, (16, 24, 72))
    pictures['snow_filter'] = draw_terrain.flat(4, 4, (255, 255, 255))
    pictures['black_big'] = draw_terrain.flat(32, 32, (4, 4, 12))
    pictures['candleeffect'] = light_hole(128, 11, 26)
    rain = art.Canvas(8, 16)
    rain.line(6, 0, 2, 15, (170, 200, 255), 200)
    rain.line(5, 0, 1, 15, (120, 150, 230), 120)
    pictures['rain'] = rain
    snow = art.Canvas(8, 8)
    snow.ellipse(4, 4, 2.5, 2.5, (250, 252, 255), outline=False, shade=False)
    snow.put(3, 3, (255, 255, 255))
    pictures['snow'] = snow
    pictures['sleep'] = zzz()
    pictures['balloon_shadow'] = glow((0, 0, 0), CELL, 120)
    pictures['rare_glow'] = glow(C('amethyst'))
    pictures['boss_glow'] = glow(C('red'))
    pictures['pet_glow'] = glow(C('glow'))
    cage = art.Canvas(CELL, CELL)
    for x in range(6, 27, 5):
        cage.rect(x, 6, 1, 22, C('iron'))
    cage.box(4, 4, 24, 3, C('iron'))
    cage.box(4, 26, 24, 3, C('iron'))
    pictures['tiny_cage'] = cage
    life = art.Canvas(CELL, 6)
    life.box(0, 0, CELL, 6, C('red'))
    pictures['monster_life'] = life
    hand = art.Canvas(CELL, CELL)
    hand.shape(lambda x, y: abs(x + 0.5 - 16) <= (y - 16) * 0.7 + 0.5 and 16 <= y <= 28, C('yellow'))
    hand.box(13, 2, 7, 15, C('yellow'))
    pictures['handarrow'] = hand
    for name, tone in (('teleport_top', C('diamond')), ('teleport_bottom', C('amethyst'))):
        pictures[name] = glow(tone, CELL, 230)
    for name in ('boss_killed', 'boss_not_killed'):
        c = art.Canvas(CELL, CELL)
        draw_things.post(c, 'grave', 0, 0, CELL, CELL)
        if name == 'boss_killed':
            c.line(8, 8, 24, 24, C('red'))
            c.line(8, 24, 24, 8, C('red'))
        pictures[name] = c
    pictures['background_cave_item'] = panel(CELL, CELL, (40, 30, 24))
    for name in ('shop_bubble', 'shop_bubble_small', 'shop_token', 'shop_token_small', 'dialog_bubble',
                 'dialog_bubble_small', 'exclamation'):
        c = art.Canvas(CELL, CELL)
        c.ellipse(16, 14, 13, 11, C('white'))
        c.shape(lambda x, y: 10 <= x <= 14 and 24 <= y <= 30 - (x - 10), C('white'), shade=False)
        symbol = {'shop': 'coin_pile', 'dialog': 'note', 'exclamation': None}[name.split('_')[0]]
        if name.startswith('shop_token'):
            symbol = 'token_wooden'
        if symbol:
            draw_things.paint(c, symbol, 8, 4, 16, 18)
        else:
            c.box(15, 6, 3, 10, C('red'))
            c.box(15, 18, 3, 3, C('red'))
        pictures[name] = c
    for name, symbol, tone in (('action_button', 'sword_iron', C('red')), ('food_button', 'bread', C('orange')),
                               ('menu_button', 'backpack_large', C('brown')), ('map_button', 'treasure_map', C('blue'))):
        pictures[name] = round_button(symbol, tone)
    # The title's buttons: planks wider than their words, with a margin at each end.
    for name, tone in (('button_play', (96, 140, 60)), ('button_continue', (70, 110, 170)),
                       ('button_setting', (130, 110, 90)), ('button_exit', (170, 70, 56))):
        pictures[name] = plank_button(184, 48, tone)
    # Quitting has no word on the title: its plank carries a cross.
    for d in (-1, 0, 1):
        pictures['button_exit'].line(80 + d, 12, 104 + d, 36, (255, 255, 255))
        pictures['button_exit'].line(104 + d, 12, 80 + d, 36, (255, 255, 255))
    pictures['background2'] = title_backdrop()
    for side in ('left', 'right'):
        c = art.Canvas(128, 256)
        draw_things.tree(c, 'title_%s' % side, 0, 0, 128, 256)
        pictures['background_' + side] = c
    for name in ('hotbar_case', 'hotbar_selected', 'inventory_case'):
        c = panel(CELL, CELL, (90, 62, 38) if name != 'hotbar_selected' else C('gold'))
        c.rect(4, 4, CELL - 8, CELL - 8, (60, 40, 26))
        pictures[name] = c
    for name, tone in (('hunger_bar_green', C('green')), ('hunger_bar_yellow', C('yellow')),
                       ('hunger_bar_red', C('red')), ('hunger_bar_background', (50, 36, 24))):
        pictures[name] = panel(CELL, 8, tone)
    for frame in range(1, 4):
        slash = art.Canvas(CELL, CELL)
        for i in range(3):
            slash.line(4 + i * 2 + frame * 3, 26 - i, 26 - i + frame, 4 + i * 2, (255, 255, 255), 220 - i * 60)
        pictures['attack_%03d' % frame] = slash
    for frame in range(1, 7):
        pictures['boom_%03d' % frame] = burst(frame, 6, C('fire'))
        pictures['show_entrance_%03d' % frame] = burst(frame, 6, C('dirt'))
    for frame in range(1, 5):
        c = art.Canvas(CELL, CELL)
        for i in range(frame + 1):
            c.ellipse(12 + i * 3, 8 + i * 5, 2, 3, C('water'))
        pictures['pour_%03d' % frame] = c
    return pictures


def zzz():
    c = art.Canvas(CELL, CELL)
    for x, y, size in ((6, 20, 7), (15, 11, 6), (23, 4, 5)):
        c.line(x, y, x + size, y, C('white'))
        c.line(x + size, y, x, y + size, C('white'))
        c.line(x, y + size, x + size, y + size, C('white'))
    return c


def gameplay_sheet():
    taken = set()
    for sheet in FINISHED_SHEETS:
        taken |= sheet_names(sheet)
    packer = art.Packer(1024, trim=False)
    for name, picture in sorted(gameplay_pictures().items()):
        if name + '.png' not in taken:
            packer.add(name + '.png', picture)
    packer.write('main_gameplay0')


def wheel_sheet():
    packer = art.Packer(512, trim=False)
    wheel = art.Canvas(128, 128)
    wheel.ellipse(64, 64, 62, 62, C('wood'))
    wheel.ellipse(64, 64, 54, 54, (230, 210, 170), outline=False)
    for i in range(8):
        angle = i * math.pi / 4
        wheel.line(64, 64, int(64 + math.cos(angle) * 54), int(64 + math.sin(angle) * 54), C('dark_wood'))
    packer.add('wheel.png', wheel)
    pointer = art.Canvas(CELL, CELL)
    pointer.shape(lambda x, y: abs(x + 0.5 - 16) <= (30 - y) * 0.4 and 4 <= y <= 30, C('red'))
    packer.add('wheel_pointer.png', pointer)
    packer.add('wheel_button.png', round_button('gem', C('gold')))
    for i in range(8):
        sector = art.Canvas(64, 64)
        tone = C(['red', 'blue', 'green', 'yellow', 'purple', 'orange', 'pink', 'diamond'][i])
        sector.shape(lambda x, y: math.hypot(x - 2, y - 62) <= 60 and x >= 2 and y <= 62 and
                     (62 - y) >= 0.41 * (x - 2) * 0 and (62 - y) <= 2.41 * (x - 2) + 60 and
                     (62 - y) >= 0.414 * (x - 2), tone)
        packer.add('wheel_sector_%d.png' % i, sector)
    packer.write('wheel0')


def candle_sheet():
    """The light a held candle, torch or lamp casts, burning down in 11 steps,
    and the overlay of the dark around it."""
    packer = art.Packer(1024, trim=False)
    tones = {'candle': (255, 220, 150), 'torch': (255, 180, 90), 'lamp': (255, 240, 200)}
    for light, tone in tones.items():
        for i in range(11):
            packer.add('light_%s_%d.png' % (light, i), glow(tone, CELL, 60 + 18 * (10 - i)))
    packer.add('light_overlay.png', light_hole(64, 8, 26))
    packer.write('candle')


# --- the screens' shared pieces -------------------------------------------------------

# name -> (width, height) of the pieces some scene files take from kvol_res/ui0.
UI_PIECES = {
    'menuback': (48, 48), 'spinningwheel': (64, 64), 'spinningbackground': (300, 200),
    'menutransparentspinning': (32, 32), 'exclamation': (16, 16), 'button_medium': (100, 40),
    'button_large': (320, 80), 'strip_64': (64, 16), 'tooltip_background': (200, 60), 'textbox': (300, 50),
    'inventory_slot': (50, 50), 'panel_background': (400, 300),
}
# The scroll windows' stencils: only their box counts (a stencil is never
# drawn), so each keeps a dot of pixels at its middle.
UI_CLIPPERS = {
    'achievement_clipper': (800, 400), 'achievement_clipper_medium': (800, 300), 'backpack_clipper': (600, 400),
    'backpack_clipper_small': (600, 300), 'menucreation_clipper': (500, 400),
    'menucreation_clipper_small': (500, 300), 'craft_bottom_clipper': (700, 120),
    'craft_bottom_clipper_small': (500, 120),
}
PANEL, PANEL_EDGE, PAPER = (232, 208, 160), (110, 70, 40), (244, 230, 196)


def framed(width, height, fill, edge, border=3):
    c = art.Canvas(width, height)
    c.rect(0, 0, width, height, art.ramp(edge)[3])
    c.rect(1, 1, width - 2, height - 2, edge)
    c.rect(border, border, width - 2 * border, height - 2 * border, fill)
    c.rect(border, border, width - 2 * border, 1, art.ramp(fill)[0])
    c.rect(border, height - border - 1, width - 2 * border, 1, art.ramp(fill)[2])
    for x, y in ((0, 0), (width - 1, 0), (0, height - 1), (width - 1, height - 1)):
        c.px[y * width + x] = None
    return c


def ui_sheet():
    packer = art.Packer(1024)
    for name, (width, height) in sorted(UI_PIECES.items()):
        if name in ('spinningwheel', 'menutransparentspinning'):
            c = art.Canvas(width, height)
            r = width / 2.0 - 2
            for i in range(8):
                angle = i * math.pi / 4
                c.ellipse(width / 2.0 + math.cos(angle) * r * 0.7, height / 2.0 + math.sin(angle) * r * 0.7,
                          max(1.5, r * 0.18), max(1.5, r * 0.18), art.mix(C('white'), C('grey'), i / 8.0))
        elif name == 'exclamation':
            c = art.Canvas(width, height)
            c.box(6, 1, 4, 9, C('red'))
            c.box(6, 12, 4, 3, C('red'))
        elif name == 'strip_64':
            c = framed(width, height, C('gold'), PANEL_EDGE, 2)
        elif name in ('textbox', 'tooltip_background'):
            c = framed(width, height, PAPER, PANEL_EDGE)
        elif name.startswith('button'):
            c = framed(width, height, (150, 100, 56), (80, 50, 28), 4)
        elif name == 'inventory_slot':
            c = framed(width, height, (96, 66, 40), (60, 40, 24), 4)
        else:
            c = framed(width, height, PANEL, PANEL_EDGE, 4)
        packer.add(name + '.png', c)
    for name, (width, height) in sorted(UI_CLIPPERS.items()):
        c = art.Canvas(width, height)
        c.rect(width // 2 - 1, height // 2 - 1, 2, 2, (255, 255, 255))
        packer.add(name + '.png', c)
    packer.write('ui0')


# --- the tiles ---------------------------------------------------------------------

def object_grids():
    """Tile piece id -> (resource, footprint width, height, cell column, row from the top)."""
    text = open(os.path.join(ROOT, 'kvol_scenes', 'objects.data')).read()
    grids = {}
    for element in re.findall(r'<Object [^>]*>', text):
        values = dict(re.findall(r'(\w+)="([^"]*)"', element))
        if 'Tiles' not in values or not values['Tiles'].lstrip('-').isdigit():
            continue
        first = int(values['Tiles'])
        if first < 0:
            continue
        width, height = int(values.get('SizeX', '1')), int(values.get('SizeY', '1'))
        resource = values.get('Resource', 'object_%s' % values.get('id', ''))
        # Rows run upward from the object's own row, ground pieces then the upper layer's;
        # pieces past them (levers, open doors) show the object's middle cell.
        for k in range(200):
            cell = k % (width * height)
            column, row_up = cell % width, cell // width
            if k >= 2 * width * height:
                column, row_up = width // 2, 0
            grids.setdefault(first + k, (resource, width, height, column, height - 1 - row_up))
    return grids


class Footprints:
    """Each placed object's picture over its footprint, drawn once."""

    def __init__(self):
        self.drawn = {}

    def cell(self, resource, width, height, column, row):
        key = (resource, width, height)
        if key not in self.drawn:
            canvas = art.Canvas(width * CELL, height * CELL)
            draw_things.paint(canvas, resource, 0, 0, width * CELL, height * CELL)
            self.drawn[key] = canvas
        cell = self.drawn[key].crop(column * CELL, row * CELL, CELL, CELL)
        if len(set(cell.px)) < 2:
            # A cell the picture leaves bare or flat: stones or grain of its colour.
            seen = cell.px[0]
            name = '%s_%d_%d' % (resource, column, row)
            if seen is None:
                draw_things.rock(cell, name, 8, 12, 16, 16)
            else:
                cell.speckle(name, art.ramp(seen[:3])[2], 24)
        return cell


def tile_pictures():
    """Every tile id's frame name -> its picture."""
    text = make_tile_pieces.read_file(make_tile_pieces.TILES)
    tiles = {}
    for element in re.findall(r'<Tile [^>]*/>', text):
        values = make_tile_pieces.attributes(element)
        tiles.setdefault(int(values['id']), values)
    pieces = make_tile_pieces.piece_classes()
    faces, tops, doors, overworld = {}, {}, {}, set()
    for wall, empty, door, outside in make_tile_pieces.wall_families():
        faces[wall], tops[empty], doors[door] = wall, wall, wall
        if outside:
            overworld |= {wall, empty, door}
    grids = object_grids()
    footprints = Footprints()
    objects = {int(i): r for i, r in re.findall(r'<Object id="(\d+)" Resource="([^"]+)"',
                                                open(os.path.join(ROOT, 'kvol_scenes', 'objects.data')).read())}
    cache = {}

    def cached(key, make):
        if key not in cache:
            cache[key] = make()
        return cache[key]

    result = {}
    for id_, values in tiles.items():
        kind = values.get('Type')
        family = id_ // 1000
        if id_ in pieces:
            piece, variant = pieces[id_]
            if piece == 'transition':
                picture = cached(('t', family, variant),
                                 lambda: draw_terrain.edge_piece(family, draw_terrain.EDGE_SHAPES[variant]))
            elif piece == 'shore':
                picture = cached(('s', variant), lambda: draw_terrain.edge_piece(
                    family, draw_terrain.SHORE_SHAPES[variant], foam=True))
            elif piece == 'wall':
                picture = cached(('w', family, variant),
                                 lambda: draw_terrain.rock_face(family, variant, family in overworld))
            elif piece == 'walltop':
                rock = tops.get(family, family)
                picture = cached(('r', rock, variant),
                                 lambda: draw_terrain.rock_top(rock, variant, family in overworld))
            elif piece == 'door':
                rock = doors.get(family, family)
                picture = cached(('d', rock, variant),
                                 lambda: draw_terrain.door(rock, variant, family in overworld))
            else:
                code = (id_ - 900000) // 100 if id_ < 900600 else 0
                picture = cached(('f', code, variant), lambda: draw_terrain.fence(code, variant))
        elif id_ in faces:
            picture = draw_terrain.rock_face(id_, None, id_ in overworld)
        elif id_ in tops:
            picture = draw_terrain.rock_top(tops[id_], None, id_ in overworld)
        elif id_ in doors:
            picture = draw_terrain.door(doors[id_], None, id_ in overworld)
        elif kind in make_tile_pieces.GROUND_KINDS:
            picture = draw_terrain.ground_texture(id_)
        elif kind == 'Empty':
            picture = art.Canvas(CELL, CELL)
        elif id_ in grids:
            picture = footprints.cell(*grids[id_])
        elif id_ in objects:
            picture = draw_things.icon(objects[id_])
        elif id_ % 1000 in (50, 51) and family in draw_terrain.ROCKS:
            picture = draw_terrain.locked_door(family, id_ % 1000 == 51)
        elif 260 <= family <= 260 or id_ == 260:
            picture = draw_terrain.tipi(id_ % 1000)
        elif kind == 'Wall':
            picture = draw_terrain.brick_wall(family // 1000 if family >= 1000 else family, id_ % 1000)
        elif kind == 'Fence':
            picture = draw_terrain.decoration(id_ if id_ in (100100500, 100100502) else 900)
        else:
            picture = draw_terrain.decoration(id_)
        result[str(id_) + '.png'] = picture
    # The portal's picture for each set of the world's four special conditions.
    for done in range(16):
        flags = '_'.join(str((done >> bit) & 1) for bit in range(4))
        c = draw_terrain.decoration(103000921)
        for bit in range(4):
            c.rect(4 + bit * 7, 27, 4, 3, C('emerald') if (done >> bit) & 1 else C('dark_stone'))
        result['103000921_%s.png' % flags] = c
    return result


def tiles_sheet():
    """kvol_res/tiles.plist and tiles.png: every tile id's frame on its own
    picture (pictures alike share a place)."""
    packer = art.Packer(1024, trim=False)
    for name, picture in sorted(tile_pictures().items()):
        packer.add(name, picture)
    packer.write('tiles')


def main():
    items = attributes('objects.data', r'Resource(?:Icon)?="([^"]+)"')
    icon_sheet('items', items + PILE_PICTURES + UPPER_PICTURES + crop_pictures())
    monster_sheet()
    tiles_sheet()
    gameplay_sheet()
    wheel_sheet()
    candle_sheet()
    ui_sheet()
    make_figures.villager_sheet()
    make_figures.character_sheets('girl', 'f')
    make_figures.character_sheets('boy', 'm')


if __name__ == '__main__':
    main()
