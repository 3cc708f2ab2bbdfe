#!/usr/bin/env python3
"""Draws the people: the avatar's layers (body, shirt, pants, hair, the worn
pieces, the tools and weapons in hand) of both sexes, every look value, in the
facings "Arriere", "Droit" and "Devant" ("Gauche" is "Droit" mirrored by the
game) and every animation (standing, walking, attacking, working, obtaining,
grappling), into the six sheets of each sex (kvol_res/girl_*, boy_*); and the
villagers' standing looks and the portraits' halves into kvol_res/npc. A
figure is drawn whole on a 32 x 32 cell and cut at its waist: the upper half
keeps rows 0-15, the lower rows 16-31. Called by make_sheets.py."""

import os
import re
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import pixel_art as art  # noqa: E402

DIRECTIONS = ['Arriere', 'Droit', 'Devant']
HALF = 16
BODIES, SHIRT_COLOURS, PANTS_COLOURS, HAIRS, HAIR_COLOURS = 5, 5, 6, 8, 10
SKINS = [(244, 206, 168), (226, 176, 132), (198, 142, 96), (150, 100, 64), (104, 68, 44)]
SHIRTS = [(60, 110, 200), (196, 56, 52), (64, 150, 72), (224, 184, 60), (132, 76, 168)]
PANTS = [(104, 70, 44), (60, 80, 140), (52, 48, 56), (128, 128, 132), (72, 104, 60), (184, 160, 120)]
HAIR_TONES = [(40, 32, 30), (86, 54, 30), (130, 84, 44), (150, 62, 32), (226, 192, 96), (236, 228, 200),
              (200, 70, 40), (150, 150, 150), (60, 90, 180), (70, 150, 80)]
SHOE = (60, 40, 32)
EYE = (30, 24, 36)
# The animations a sheet holds and their frame counts (1: a still picture).
SHEETS = {'marche': [('Arret', 1), ('Marche', 4)], 'attack': [('Attack', 3)], 'work': [('Work', 3)],
          'obtient': [('Obtient', 1)], 'grapin': [('Grapin', 2)]}
TOOLS = ['hammer', 'pickaxe', 'axe', 'shovel']
# The worn pieces by equipment slot kind, and the object Types that go there.
PIECE_TYPES = {'armor': '5', 'helm': '24', 'armplate': '25', 'bracers': '23', 'belt': '22', 'greaves': '26',
               'gloves': '27', 'boots': '6'}
WEAPON_TYPE = '4'
HIDES_HAIR = {151, 153, 155, 156, 157, 158, 159, 160, 161}


def material(resource):
    for word, name in (('gold', 'gold'), ('legend', 'diamond'), ('iron', 'iron'), ('silver', 'iron'),
                       ('steel', 'iron'), ('cursed', 'amethyst'), ('swift', 'red'), ('stone', 'stone'),
                       ('flint', 'dark_stone'), ('wood', 'wood'), ('circlet', 'gold'), ('diamond', 'diamond'),
                       ('bone', 'bone'), ('leather', 'leather')):
        if word in resource:
            return art.colour(name)
    return art.colour('leather')


# --- poses -------------------------------------------------------------------------------

class Pose:
    """Where the limbs are in one frame: the legs' stride, the body's bob and
    the hands (near and far) relative to the figure."""

    def __init__(self, direction, animation, frame):
        self.direction, self.animation, self.frame = direction, animation, frame
        self.bob = 0
        self.stride = 0
        side = direction == 'Droit'
        near = (16, 21) if side else (23, 21)
        far = (16, 21) if side else (9, 21)
        self.tool_angle = None
        if animation == 'Marche':
            self.stride = {1: 2, 2: 0, 3: -2, 4: 0}[frame]
            self.bob = -1 if frame in (2, 4) else 0
            if side:
                near = (16 + self.stride, 21)
            else:
                near = (23, 21 - self.stride // 2)
                far = (9, 21 + self.stride // 2)
        elif animation in ('Attack', 'Work'):
            # Raised behind, swung down ahead, followed through.
            if side:
                near = [(13, 9), (23, 14), (22, 21)][frame - 1]
            elif direction == 'Devant':
                near = [(24, 9), (21, 17), (18, 23)][frame - 1]
            else:
                near = [(23, 18), (22, 11), (20, 6)][frame - 1]
            if animation == 'Work':
                near = (near[0], near[1] + 3)
                far = (near[0] - (0 if side else 4), near[1] + 1)
            self.tool_angle = frame
            self.bob = 1 if frame == 3 else 0
        elif animation == 'Obtient':
            near, far = ((19, 3), (13, 3)) if side else ((24, 4), (8, 4))
        elif animation == 'Grapin':
            if side:
                near = [(24, 15), (28, 15)][frame - 1]
            elif direction == 'Devant':
                near = [(23, 24), (23, 28)][frame - 1]
            else:
                near = [(23, 9), (23, 5)][frame - 1]
        self.near, self.far = near, far

    def shoulders(self):
        b = self.bob
        if self.direction == 'Droit':
            return (16, 15 + b), (16, 15 + b)
        return (22, 15 + b), (10, 15 + b)


def limb(canvas, start, end, tone, width=2):
    (x0, y0), (x1, y1) = start, end
    steps = max(abs(x1 - x0), abs(y1 - y0), 1)
    points = set()
    for i in range(steps + 1):
        x = int(round(x0 + (x1 - x0) * i / steps))
        y = int(round(y0 + (y1 - y0) * i / steps))
        for dx in range(width):
            for dy in range(width):
                points.add((x + dx - width // 2, y + dy - width // 2))
    canvas.shape(lambda x, y: (x, y) in points, tone,
                 box=(min(x0, x1) - 3, min(y0, y1) - 3, max(x0, x1) + 4, max(y0, y1) + 4))


def arm_part(start, end, share):
    return start, (int(round(start[0] + (end[0] - start[0]) * share)),
                   int(round(start[1] + (end[1] - start[1]) * share)))


# --- the layers ----------------------------------------------------------------------------

def legs(canvas, pose, tone, top, bottom, width=4):
    """Both legs from row top to bottom, apart by the stride."""
    s = pose.stride
    if pose.direction == 'Droit':
        for dx, lift in ((-s, max(0, -s) // 2), (s, max(0, s) // 2)):
            canvas.box(14 + dx // 2, top, width, bottom - top - lift, tone)
    else:
        canvas.box(11, top, width, bottom - top - max(0, s) // 2, tone)
        canvas.box(17, top, width, bottom - top - max(0, -s) // 2, tone)


def body(canvas, sex, look, pose):
    skin = SKINS[look]
    b = pose.bob
    d = pose.direction
    near_shoulder, far_shoulder = pose.shoulders()
    if d != 'Droit':
        limb(canvas, far_shoulder, pose.far, skin)
    legs(canvas, pose, skin, 22 + b, 30)
    canvas.box(11, 14 + b, 10, 9, skin)
    canvas.ellipse(16, 8 + b, 6.5, 6, skin)
    if d == 'Devant':
        canvas.rect(13, 9 + b, 1, 2, EYE)
        canvas.rect(18, 9 + b, 1, 2, EYE)
        canvas.rect(15, 12 + b, 2, 1, art.mix(skin, (160, 60, 60), 0.5))
        if sex == 'f':
            canvas.put(12, 9 + b, EYE)
            canvas.put(19, 9 + b, EYE)
    elif d == 'Droit':
        canvas.rect(19, 9 + b, 1, 2, EYE)
        canvas.put(22, 10 + b, art.ramp(skin)[2])
        if sex == 'f':
            canvas.put(20, 9 + b, EYE)
    limb(canvas, near_shoulder, pose.near, skin)
    feet(canvas, pose, SHOE, 29, 2, 11)


def feet(canvas, pose, tone, top, height, left):
    """Shoes or boots from row top, lifted by the stride."""
    s = pose.stride
    if pose.direction == 'Droit':
        canvas.box(14 - s // 2, top - max(0, -s) // 2, 5, height, tone)
        canvas.box(14 + s // 2, top - max(0, s) // 2, 5, height, tone)
    else:
        canvas.box(left, top - max(0, s) // 2, 4 + (11 - left), height, tone)
        canvas.box(17, top - max(0, -s) // 2, 4 + (11 - left), height, tone)


def shirt(canvas, sex, look, pose, tone=None):
    tone = tone or SHIRTS[look]
    b = pose.bob
    near_shoulder, far_shoulder = pose.shoulders()
    if pose.direction != 'Droit':
        limb(canvas, *arm_part(far_shoulder, pose.far, 0.6), tone)
    wide = 12 if sex == 'm' else 10
    left = 16 - wide // 2
    canvas.box(left, 14 + b, wide, 8, tone)
    if sex == 'f':
        canvas.box(left - 1, 19 + b, wide + 2, 4, tone)
    if pose.direction == 'Devant':
        canvas.rect(15, 14 + b, 2, 2, art.ramp(tone)[0])
    limb(canvas, *arm_part(near_shoulder, pose.near, 0.6), tone)


def pants(canvas, sex, look, pose, tone=None):
    tone = tone or PANTS[look]
    b = pose.bob
    legs(canvas, pose, tone, 21 + b, 28)
    canvas.box(11, 21 + b, 10, 3, tone)


def hair(canvas, sex, style, tone, pose):
    tone = HAIR_TONES[tone]
    b = pose.bob
    d = pose.direction
    long_hair = (sex == 'f') != (style in (1, 5))
    # The cap over the head, then what each style adds.
    back = d == 'Arriere'
    if style == 7:
        canvas.ellipse(16, 4 + b, 6, 3, tone)
        return
    canvas.ellipse(16, 4 + b, 7, 3.5, tone)
    if back:
        canvas.box(9, 5 + b, 14, 6 if not long_hair else 12, tone)
    elif d == 'Droit':
        canvas.box(9, 5 + b, 5, 5 if not long_hair else 10, tone)
    else:
        canvas.box(9, 5 + b, 2, 4 if not long_hair else 10, tone)
        canvas.box(21, 5 + b, 2, 4 if not long_hair else 10, tone)
    if style == 1:
        for x in (11, 14, 17, 20):
            canvas.box(x, 0 + b, 2, 3, tone)
    elif style == 2:
        canvas.box(9 if d != 'Devant' else 8, 9 + b, 3, 10, tone)
        if d != 'Droit':
            canvas.box(21 if d != 'Devant' else 21, 9 + b, 3, 10, tone)
    elif style == 3:
        canvas.box(8, 5 + b, 16, 3, tone)
    elif style == 4:
        if d == 'Droit':
            canvas.box(7, 6 + b, 3, 12, tone)
        elif back:
            canvas.box(14, 8 + b, 4, 12, tone)
    elif style == 5:
        canvas.box(14, 0 + b, 4, 4, tone)
    elif style == 6:
        for x, y in ((10, 2), (14, 1), (18, 1), (21, 3), (9, 6), (22, 7)):
            canvas.ellipse(x, y + b, 2.5, 2.5, tone)
    if d == 'Devant' and style != 3:
        canvas.rect(11, 6 + b, 10, 1, art.ramp(tone)[0])


def piece(kind, item, resource):
    tone = material(resource)

    def draw(canvas, sex, pose):
        b = pose.bob
        d = pose.direction
        near_shoulder, far_shoulder = pose.shoulders()
        if kind == 'armor':
            canvas.box(10, 14 + b, 12, 7, tone)
            canvas.rect(11, 17 + b, 10, 1, art.ramp(tone)[2])
        elif kind == 'helm':
            if item == 152 or 'circlet' in resource:
                canvas.box(10, 3 + b, 12, 2, tone)
                if d != 'Arriere':
                    canvas.rect(15, 2 + b, 2, 2, art.colour('diamond'))
            else:
                canvas.ellipse(16, 5 + b, 7.5, 5, tone)
                canvas.box(9, 5 + b, 2, 5, tone)
                canvas.box(21, 5 + b, 2, 5, tone)
                if d == 'Devant':
                    canvas.box(15, 6 + b, 2, 4, tone)
        elif kind == 'armplate':
            canvas.box(9, 14 + b, 4, 2, tone)
            canvas.box(19, 14 + b, 4, 2, tone)
        elif kind == 'bracers':
            hand = pose.near
            canvas.box(hand[0] - 2, hand[1] - 3, 3, 2, tone)
            if d != 'Droit':
                canvas.box(pose.far[0] - 1, pose.far[1] - 3, 3, 2, tone)
        elif kind == 'belt':
            canvas.box(11, 21 + b, 10, 2, tone)
            canvas.rect(15, 21 + b, 2, 2, art.colour('gold'))
        elif kind == 'greaves':
            legs(canvas, pose, tone, 23 + b, 27, width=4)
        elif kind == 'gloves':
            canvas.box(pose.near[0] - 1, pose.near[1] - 1, 3, 3, tone)
            if d != 'Droit':
                canvas.box(pose.far[0] - 1, pose.far[1] - 1, 3, 3, tone)
        elif kind == 'boots':
            feet(canvas, pose, tone, 27, 4, 10)
        del near_shoulder, far_shoulder
    return draw


def held(kind, resource):
    """A tool or weapon in the near hand: its handle along the swing, its head by kind."""
    head = material(resource) if resource else art.colour('iron')

    def draw(canvas, sex, pose):
        hx, hy = pose.near
        frame = pose.tool_angle or 1
        d = pose.direction
        # The tool points away from the body: up when raised, ahead when swung.
        ahead = {'Droit': (1, 0), 'Devant': (0, 1), 'Arriere': (0, -1)}[d]
        tip = [(-ahead[1] * 0 - 2 * ahead[0] + (0 if d == 'Droit' else 2), -9),
               (9 * ahead[0] + (4 if d != 'Droit' else 0), 9 * ahead[1] - (4 if d == 'Droit' else 0)),
               (7 * ahead[0] + (3 if d != 'Droit' else 0), 9 * ahead[1] + (4 if d == 'Droit' else 0))][frame - 1]
        end = (hx + tip[0], hy + tip[1])
        if kind == 'weapon':
            limb(canvas, (hx, hy), end, head, width=2)
            canvas.box(hx - 2, hy - 1, 4, 2, art.colour('dark_wood'))
            return
        limb(canvas, (hx, hy), end, art.colour('wood'), width=2)
        ex, ey = end
        if kind == 'hammer':
            canvas.box(ex - 3, ey - 2, 6, 4, art.colour('iron'))
        elif kind == 'pickaxe':
            canvas.shape(lambda x, y: abs(y - ey) <= 1 and abs(x - ex) <= 5 - abs(y - ey), art.colour('iron'),
                         box=(ex - 6, ey - 3, ex + 7, ey + 3))
        elif kind == 'axe':
            canvas.ellipse(ex + 1, ey, 3, 3.5, art.colour('iron'))
        elif kind == 'shovel':
            canvas.ellipse(ex, ey, 2.5, 3.5, art.colour('iron'))
    return draw


# --- frames ------------------------------------------------------------------------------

def halves(name, canvas, count, frame):
    top, bottom = canvas.crop(0, 0, 32, 32), canvas.crop(0, 0, 32, 32)
    for y in range(32):
        target = bottom if y < HALF else top
        target.px[y * 32:(y + 1) * 32] = [None] * 32
    if count == 1:
        return [(name + '_top.png', top), (name + '_bottom.png', bottom)]
    return [('%s_top_%03d.png' % (name, frame), top), ('%s_bottom_%03d.png' % (name, frame), bottom)]


def figure(draw, direction, animation, frame):
    canvas = art.Canvas(32, 32)
    draw(canvas, Pose(direction, animation, frame))
    return canvas


def layer_frames(name, draw, direction, animation, count):
    """The halves of one layer in every frame of one animation and facing."""
    result = []
    for frame in range(1, count + 1):
        result += halves('%s_%s_%s' % (name, animation, direction), figure(draw, direction, animation, frame),
                         count, frame)
    return result


def looks(letter, prefix=''):
    """name stem -> drawer(canvas, pose) of every look of one sex."""
    sex = letter
    result = {}
    for look in range(BODIES):
        result['%s%s_body_%d' % (prefix, letter, look)] = lambda c, p, look=look: body(c, sex, look, p)
    for look in range(SHIRT_COLOURS):
        result['%s%s_shirt_0_%d' % (prefix, letter, look)] = lambda c, p, look=look: shirt(c, sex, look, p)
    for look in range(PANTS_COLOURS):
        result['%s%s_pants_0_%d' % (prefix, letter, look)] = lambda c, p, look=look: pants(c, sex, look, p)
    for style in range(HAIRS):
        for tone in range(HAIR_COLOURS):
            result['%s%s_hair_%d_%d' % (prefix, letter, style, tone)] = \
                lambda c, p, style=style, tone=tone: hair(c, sex, style, tone, p)
    return result


def portrait_stems(letter):
    """The layers of a villager's portrait (front, standing, no pants): they
    stay in the villager sheet, loaded whatever the avatar's sex."""
    return [stem for stem in looks(letter) if '_pants_' not in stem]


def objects():
    text = open(os.path.join(art.make_content.ROOT, 'kvol_scenes', 'objects.data')).read()
    found = []
    for element in re.findall(r'<Object [^>]*>', text):
        values = dict(re.findall(r'(\w+)="([^"]*)"', element))
        if 'id' in values and 'Type' in values:
            found.append((int(values['id']), values['Type'], values.get('Resource', '')))
    return found


def worn(letter):
    """name stem -> drawer of every worn piece and weapon the equipment can hold."""
    result = {}
    for item, kind_type, resource in objects():
        for kind, wanted in PIECE_TYPES.items():
            if kind_type == wanted:
                draw = piece(kind, item, resource)
                result['%s_%s_%d' % (letter, kind, item)] = lambda c, p, draw=draw: draw(c, letter, p)
    return result


def weapons():
    return [(item, resource) for item, kind_type, resource in objects() if kind_type == WEAPON_TYPE]


def character_sheets(prefix, letter, packer_width=1024):
    portraits = set(portrait_stems(letter))
    layers = dict(looks(letter))
    layers.update(worn(letter))
    sizes = {}
    for sheet, animations in SHEETS.items():
        packer = art.Packer(packer_width)
        for stem, draw in sorted(layers.items()):
            for animation, count in animations:
                for direction in DIRECTIONS:
                    if animation == 'Arret' and direction == 'Devant' and stem in portraits:
                        continue
                    for name, canvas in layer_frames(stem, draw, direction, animation, count):
                        packer.add(name, canvas)
        if sheet == 'grapin':
            sizes[prefix + '_grapin'] = packer.write(prefix + '_grapin')
            continue
        sizes['%s_%s' % (prefix, sheet)] = packer.write('%s_%s' % (prefix, sheet))
    packer = art.Packer(packer_width)
    for direction in DIRECTIONS:
        for tool in TOOLS:
            draw = held(tool, None)
            for name, canvas in layer_frames('%s_%s' % (letter, tool), lambda c, p, draw=draw: draw(c, letter, p),
                                             direction, 'Attack' if tool != 'shovel' else 'Work', 3):
                packer.add(name.replace('_Attack_', '_').replace('_Work_', '_'), canvas)
        for item, resource in weapons():
            draw = held('weapon', resource)
            for name, canvas in layer_frames('%s_weapon_%d' % (letter, item),
                                             lambda c, p, draw=draw: draw(c, letter, p), direction, 'Attack', 3):
                packer.add(name, canvas)
    sizes[prefix + '_tools'] = packer.write(prefix + '_tools')
    return sizes


def villager_sheet(packer_width=1024):
    packer = art.Packer(packer_width)
    for letter in ['f', 'm']:
        for stem, draw in sorted(looks(letter, 'npc_').items()):
            for direction in DIRECTIONS:
                for name, canvas in layer_frames(stem, draw, direction, 'Arret', 1):
                    packer.add(name, canvas)
        for stem, draw in sorted(looks(letter).items()):
            if stem in set(portrait_stems(letter)):
                for name, canvas in layer_frames(stem, draw, 'Devant', 'Arret', 1):
                    packer.add(name, canvas)
    return packer.write('npc')


def main():
    print(villager_sheet())
    print(character_sheets('girl', 'f'))
    print(character_sheets('boy', 'm'))


if __name__ == '__main__':
    main()
