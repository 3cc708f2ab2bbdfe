#!/usr/bin/env python3
"""Writes the sprite sheets of the start-up as plist frame lists (no pixels:
the engine gives their frames a size-only texture), but for the tiles, whose
sheet has pixels of our own: one flat colour per class of piece, so that the
minimap, the previews and rendered windows of a map can be read. Frame names
follow the content files (objects, monsters, tiles) and the naming of the
character and villager layers. Run from anywhere (after
make_tile_pieces.py); writes into data/kvol_res/."""
import os
import re
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import make_content  # noqa: E402
import make_figures  # noqa: E402
import make_player  # noqa: E402
import make_tile_pieces  # noqa: E402
import plist_sheet  # noqa: E402
import zlib  # noqa: E402

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', '..', 'data'))
CELL = 32
SIDE = 4096
DIRECTIONS = ['Arriere', 'Droit', 'Devant', 'Gauche']
TITLES = ['title', 'title_chinese', 'title_french', 'title_italian', 'title_german', 'title_spanish',
          'title_russian', 'title_korean', 'title_japanese', 'title_portuguese', 'title_polish',
          'title_turkish', 'title_thai', 'title_indonesian']


def frame(name, index):
    per_row = SIDE // CELL
    x, y = (index % per_row) * CELL, (index // per_row) * CELL
    return plist_sheet.frame_entry(name, x, y, CELL, CELL)


# The avatar's atlas (make_player.py) has pictures of these: no sheet repeats them.
DRAWN = set(make_player.frame_names())


def write_sheet(sheet, names):
    unique = sorted(set(names) - DRAWN)
    assert len(unique) <= (SIDE // CELL) ** 2, sheet
    frames = ''.join(frame(name, i) for i, name in enumerate(unique))
    text = plist_sheet.sheet_text(frames, SIDE, SIDE, sheet + '.png')
    with open(os.path.join(ROOT, 'kvol_res', sheet + '.plist'), 'w') as out:
        out.write(text)


def icon_sheet(sheet, names):
    """Item icons with pixels: a flat square of a colour of the name's own."""
    unique = sorted(set(names))
    per_row = 1024 // (CELL + 1)
    rows = (len(unique) + per_row - 1) // per_row
    atlas = make_content.Picture(1024, rows * (CELL + 1))
    frames = ''
    for i, name in enumerate(unique):
        x, y = (i % per_row) * (CELL + 1), (i // per_row) * (CELL + 1)
        tint = zlib.crc32(name.encode('utf-8'))
        fill = (64 + tint % 160, 64 + (tint >> 8) % 160, 64 + (tint >> 16) % 160, 255)
        edge = tuple(c // 2 for c in fill[:3]) + (255,)
        atlas.paste(make_content.frame_box(CELL, CELL, 2, fill, edge), x, y)
        frames += plist_sheet.frame_entry(name, x, y, CELL, CELL)
    text = plist_sheet.sheet_text(frames, atlas.width, atlas.height, sheet + '.png', real_texture_name=True)
    make_content.write(os.path.join(ROOT, 'kvol_res', sheet + '.png'), atlas.png())
    make_content.write(os.path.join(ROOT, 'kvol_res', sheet + '.plist'), text)


def attributes(path, pattern):
    with open(os.path.join(ROOT, 'kvol_scenes', path)) as source:
        return sorted(set(re.findall(pattern, source.read())))


def numbered(name, count):
    return ['%s_%03d.png' % (name, i) for i in range(1, count + 1)]


def halves(name, count):
    if count == 1:
        return [name + '_top.png', name + '_bottom.png']
    return numbered(name + '_top', count) + numbered(name + '_bottom', count)


# The looks a villager may have (as its validity check allows them).
BODIES, SHIRT_COLOURS, PANTS_COLOURS, HAIRS, HAIR_COLOURS = 5, 5, 6, 8, 10


def portrait_names(letter):
    """The player-character halves a villager's portrait is drawn from (front,
    standing, no pants), for every look. They live in the villager sheet, which
    stays loaded whatever the character's sex: the character sheets of one sex
    are removed when the sex changes."""
    names = []
    for body in range(BODIES):
        names += halves('%s_body_%d_Arret_Devant' % (letter, body), 1)
    for colour in range(SHIRT_COLOURS):
        names += halves('%s_shirt_0_%d_Arret_Devant' % (letter, colour), 1)
    for hair in range(HAIRS):
        for colour in range(HAIR_COLOURS):
            names += halves('%s_hair_%d_%d_Arret_Devant' % (letter, hair, colour), 1)
    return names


def layers(letter, animation, count):
    names = []
    for layer in ['body_0', 'shirt_0_0', 'pants_0_0', 'hair_0_0']:
        names += halves('%s_%s_%s' % (letter, layer, animation), count)
    portraits = set(portrait_names(letter))
    return [name for name in names if name not in portraits]


def standing(letter, direction):
    """The standing halves of every look value (shirt and pants type 0), as the
    character editor's preview shows them; those of the portraits stay in the
    villager sheet."""
    animation = 'Arret_' + direction
    names = []
    for body in range(BODIES):
        names += halves('%s_body_%d_%s' % (letter, body, animation), 1)
    for hair in range(HAIRS):
        for colour in range(HAIR_COLOURS):
            names += halves('%s_hair_%d_%d_%s' % (letter, hair, colour, animation), 1)
    for colour in range(SHIRT_COLOURS):
        names += halves('%s_shirt_0_%d_%s' % (letter, colour, animation), 1)
    for colour in range(PANTS_COLOURS):
        names += halves('%s_pants_0_%d_%s' % (letter, colour, animation), 1)
    portraits = set(portrait_names(letter))
    return [name for name in names if name not in portraits]


def character_sheets(prefix, letter):
    sheets = {'marche': [], 'attack': [], 'work': [], 'obtient': [], 'grapin': [], 'tools': []}
    for d in DIRECTIONS:
        sheets['marche'] += layers(letter, 'Marche_' + d, 4) + standing(letter, d)
        sheets['attack'] += layers(letter, 'Attack_' + d, 3)
        sheets['work'] += layers(letter, 'Work_' + d, 3)
        sheets['obtient'] += layers(letter, 'Obtient_' + d, 1)
        sheets['grapin'] += layers(letter, 'Grapin_' + d, 2)
        for tool in ['hammer', 'pickaxe', 'axe', 'shovel']:
            sheets['tools'] += halves('%s_%s_%s' % (letter, tool, d), 3)
        sheets['tools'] += halves('%s_weapon_51_Attack_%s' % (letter, d), 3)
    for kind, names in sheets.items():
        write_sheet('%s_%s' % (prefix, kind), names)


def villager_sheet():
    names = []
    for letter in ['f', 'm']:
        for d in DIRECTIONS:
            # Standing: every look; walking: the first few.
            animation = 'Arret_' + d
            for body in range(BODIES):
                names += halves('npc_%s_body_%d_%s' % (letter, body, animation), 1)
            for colour in range(SHIRT_COLOURS):
                names += halves('npc_%s_shirt_0_%d_%s' % (letter, colour, animation), 1)
            for colour in range(PANTS_COLOURS):
                names += halves('npc_%s_pants_0_%d_%s' % (letter, colour, animation), 1)
            for hair in range(HAIRS):
                for colour in range(HAIR_COLOURS):
                    names += halves('npc_%s_hair_%d_%d_%s' % (letter, hair, colour, animation), 1)
            animation = 'Marche_' + d
            for body in range(4):
                names += halves('npc_%s_body_%d_%s' % (letter, body, animation), 1)
            for colour in range(4):
                names += halves('npc_%s_shirt_0_%d_%s' % (letter, colour, animation), 1)
                names += halves('npc_%s_pants_0_%d_%s' % (letter, colour, animation), 1)
                names += halves('npc_%s_hair_%d_%d_%s' % (letter, colour, colour, animation), 1)
        names += portrait_names(letter)
    write_sheet('npc', names)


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


def gameplay_sheet():
    names = [t + '.png' for t in TITLES]
    # The HUD's hearts and tutorial hand have pictures of their own (make_hud.py).
    for piece in ['action_button', 'food_button', 'hotbar_case', 'hotbar_selected', 'inventory_case',
                  'exclamation', 'menu_button', 'map_button', 'hunger_bar_green', 'hunger_bar_yellow',
                  'hunger_bar_red', 'hunger_bar_background', 'button_play', 'button_continue', 'button_setting',
                  'button_exit', 'background_left', 'background_right', 'background2', 'sleep', 'balloon_shadow',
                  'teleport_top', 'teleport_bottom', 'handarrow', 'night', 'snow_filter', 'black_big', 'candleeffect',
                  'snow', 'rain', 'tiny_cage', 'rare_glow', 'boss_glow', 'monster_life', 'pet_glow',
                  # The cave preview over an overworld entrance and the villagers' bubbles.
                  'boss_killed', 'boss_not_killed', 'background_cave_item', 'shop_bubble', 'shop_bubble_small',
                  'shop_token', 'shop_token_small', 'dialog_bubble', 'dialog_bubble_small']:
        names.append(piece + '.png')
    names += numbered('attack', 3)
    names += numbered('boom', 6)
    names += numbered('show_entrance', 6)
    names += numbered('pour', 4)
    write_sheet('main_gameplay0', names)


def wheel_sheet():
    names = ['wheel.png', 'wheel_pointer.png', 'wheel_button.png']
    names += ['wheel_sector_%d.png' % i for i in range(8)]
    write_sheet('wheel0', names)


def candle_sheet():
    names = []
    for light in ['candle', 'torch', 'lamp']:
        names += ['light_%s_%d.png' % (light, i) for i in range(11)]
    names.append('light_overlay.png')
    write_sheet('candle', names)


# --- the tiles ---------------------------------------------------------------------

TILE_COLOURS = {
    'ground': (96, 160, 72, 255),
    'water': (40, 92, 200, 255),
    'beach': (226, 206, 140, 255),
    'transition': (178, 140, 84, 255),
    'shore': (250, 244, 214, 255),
    'wall': (112, 92, 76, 255),
    'walltop': (176, 172, 160, 255),
    'door': (28, 20, 14, 255),
    'fence': (196, 120, 40, 255),
    'decoration': (200, 64, 150, 255),
}
KIND_CLASSES = {'Ground': 'ground', 'Water1': 'water', 'Water2': 'water', 'Water3': 'water', 'Water4': 'water',
                'Beach': 'beach', 'Fence': 'fence', 'Empty': 'walltop'}
# The sides and corners a transition or shore variant covers.
EDGE_SHAPES = [('N',), ('N', 'E'), ('E',), ('E', 'S'), ('S',), ('S', 'W'), ('W',), ('W', 'N'), ('NE',), ('SE',),
               ('SW',), ('NW',), ('NE', 'SW'), ('SE', 'NW')]
SHORE_SHAPES = EDGE_SHAPES[:12] + [('frame',)] * 8 + [('NW', 'SE'), ('NE', 'SW')]
BAND = 10


def tile_picture(kind, variant):
    picture = make_content.Picture(CELL, CELL)
    colour = TILE_COLOURS[kind]
    if kind in ('transition', 'shore'):
        shapes = (EDGE_SHAPES if kind == 'transition' else SHORE_SHAPES)[variant]
        far = CELL - BAND
        boxes = {'N': (0, 0, CELL, BAND), 'S': (0, far, CELL, BAND), 'W': (0, 0, BAND, CELL),
                 'E': (far, 0, BAND, CELL), 'NW': (0, 0, BAND, BAND), 'NE': (far, 0, BAND, BAND),
                 'SW': (0, far, BAND, BAND), 'SE': (far, far, BAND, BAND)}
        for shape in shapes:
            if shape == 'frame':
                for box in ('N', 'S', 'W', 'E'):
                    x, y, w, h = boxes[box]
                    picture.fill(x, y, max(w // 2, 1) if box in 'WE' else w, max(h // 2, 1) if box in 'NS' else h,
                                 colour)
                continue
            picture.fill(*boxes[shape], colour)
    elif kind == 'decoration':
        picture.fill(7, 7, CELL - 14, CELL - 14, colour)
    elif kind == 'fence':
        picture.fill(0, 13, CELL, 6, colour)
        picture.fill(13, 0, 6, CELL, colour)
    else:
        picture.fill(0, 0, CELL, CELL, colour)
    return picture


def tile_class(id_, values, pieces, families):
    if id_ in pieces:
        kind, variant = pieces[id_]
        # Only the edge pieces have shapes of their own.
        return kind, variant if kind in ('transition', 'shore') else 0
    if id_ in families:
        return families[id_], 0
    if values.get('Entrance') == 'true':
        return 'door', 0
    kind = values.get('Type')
    if kind == 'Wall':
        return 'wall', 0
    return KIND_CLASSES.get(kind, 'decoration'), 0


def tiles_sheet():
    """kvol_res/tiles.plist and tiles.png: every tile id's frame, on the
    picture of its class (and, for transitions and shores, its shape)."""
    text = make_tile_pieces.read_file(make_tile_pieces.TILES)
    tiles = {}
    for element in re.findall(r'<Tile [^>]*/>', text):
        values = make_tile_pieces.attributes(element)
        tiles.setdefault(int(values['id']), values)
    pieces = make_tile_pieces.piece_classes()
    families = {}
    for wall, empty, door, _ in make_tile_pieces.wall_families():
        families.update({wall: 'wall', empty: 'walltop', door: 'door'})
    names = [(str(id_), tile_class(id_, values, pieces, families)) for id_, values in tiles.items()]
    # The portal's picture for each set of the world's four special conditions.
    for done in range(16):
        flags = '_'.join(str((done >> bit) & 1) for bit in range(4))
        names.append(('103000921_' + flags, ('decoration', 0)))
    shapes = sorted(set(shape for _, shape in names))
    per_row = 16
    atlas = make_content.Picture(per_row * CELL, ((len(shapes) + per_row - 1) // per_row) * CELL)
    places = {}
    for index, shape in enumerate(shapes):
        x, y = (index % per_row) * CELL, (index // per_row) * CELL
        atlas.paste(tile_picture(*shape), x, y)
        places[shape] = (x, y)
    frames = ''.join(plist_sheet.frame_entry(name + '.png', *places[shape], CELL, CELL)
                     for name, shape in sorted(names))
    make_content.write(os.path.join(ROOT, 'kvol_res', 'tiles.png'), atlas.png())
    make_content.write(os.path.join(ROOT, 'kvol_res', 'tiles.plist'),
                       plist_sheet.sheet_text(frames, atlas.width, atlas.height, 'tiles.png'))


def main():
    items = attributes('objects.data', r'Resource(?:Icon)?="([^"]+)"')
    extra = PILE_PICTURES + UPPER_PICTURES + crop_pictures()
    icon_sheet('items', [name + '.png' for name in items + extra])
    monsters = attributes('monsters.data', r'(?:Movement)?Resource="([^"]+)"')
    # A monster drawn in two parts has a lower and an upper half of its pictures.
    two_part = attributes('monsters.data', r'Resource="([^"]+)"[^>]*usetop="true"')
    monsters += [name + half for name in two_part for half in ('_top', '_bottom')]
    write_sheet('monster0', [f for name in monsters for f in numbered(name, 4)])
    tiles_sheet()
    gameplay_sheet()
    wheel_sheet()
    candle_sheet()
    make_figures.villager_sheet()
    make_figures.character_sheets('girl', 'f')
    make_figures.character_sheets('boy', 'm')


if __name__ == '__main__':
    main()
