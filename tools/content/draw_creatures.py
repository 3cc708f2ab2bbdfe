#!/usr/bin/env python3
"""Pictures of the monsters by kind: a monster's resource name chooses its
body plan (blob, flier, four-legged beast, walker, swimmer, burrower, spirit)
and its colour; frame 1 to 4 of its walk move its legs, wings or body."""

import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import pixel_art as art  # noqa: E402

C = art.colour
EYE = (250, 240, 120)

KINDS = [
    ('slime', 'blob'), ('bat', 'flier'), ('dragonling', 'flier'), ('wolf', 'beast'), ('rat', 'beast'),
    ('quest_beast', 'beast'), ('mole', 'burrower'), ('worm', 'burrower'), ('crab', 'crab'), ('shark', 'swimmer'),
    ('serpent', 'swimmer'), ('ghost', 'spirit'), ('wraith', 'spirit'), ('chicken', 'bird'), ('hen', 'bird'),
    ('golem', 'walker'), ('troll', 'walker'), ('ogre', 'walker'), ('minotaur', 'walker'), ('imp', 'walker'),
    ('skeleton', 'walker'), ('knight', 'walker'), ('bandit', 'walker'), ('guard', 'walker'), ('scarecrow', 'walker'),
    ('boss', 'walker'),
]
TONES = [
    ('gold', 'gold'), ('slime', 'slime'), ('bat', (90, 72, 110)), ('dragon', 'ruby'), ('wolf', (128, 124, 132)),
    ('rat', (140, 120, 110)), ('mole', (96, 72, 60)), ('sand', 'sand'), ('ice', 'ice'), ('worm', (190, 120, 120)),
    ('crab', (210, 90, 60)), ('shark', (110, 130, 160)), ('serpent', (60, 140, 120)), ('ghost', (220, 230, 240)),
    ('wraith', (110, 90, 150)), ('chicken', 'white'), ('golem_iron', 'iron'), ('golem', 'stone'),
    ('troll', (110, 140, 90)), ('ogre', (150, 140, 80)), ('minotaur', (130, 84, 50)), ('imp', 'red'),
    ('skeleton', 'bone'), ('knight', 'iron'), ('bandit', (90, 70, 60)), ('guard', (150, 60, 60)),
    ('scarecrow', (200, 170, 90)), ('final', (60, 40, 80)),
]


def kind_of(name):
    for word, kind in KINDS:
        if word in name:
            return kind
    return 'beast'


def tone_of(name):
    for word, tone in TONES:
        if word in name:
            return C(tone) if isinstance(tone, str) else tone
    return C(['orange', 'purple', 'green', 'blue', 'red'][art.seed(name) % 5])


def eyes(c, x, y, gap=4):
    c.rect(x, y, 2, 2, (20, 16, 24))
    c.rect(x + gap, y, 2, 2, (20, 16, 24))
    c.put(x, y, (255, 255, 255))
    c.put(x + gap, y, (255, 255, 255))


def draw(name, frame, width=32, height=32):
    """Frame 1 to 4 of the monster called name."""
    c = art.Canvas(width, height)
    kind, tone = kind_of(name), tone_of(name)
    w, h = width, height
    step = [0, 1, 0, -1][(frame - 1) % 4]
    cx = w / 2.0
    if kind == 'blob':
        squash = [0, 2, 0, -1][(frame - 1) % 4]
        c.ellipse(cx, h - 9 + squash / 2.0, 11 + squash, 8 - squash, tone)
        c.ellipse(cx - 4, h - 13 + squash, 3, 2, art.ramp(tone)[0], outline=False)
        eyes(c, int(cx - 4), h - 11 + squash, 6)
    elif kind == 'flier':
        flap = [-5, 0, 5, 0][(frame - 1) % 4]
        for side in (-1, 1):
            c.shape(lambda px, py, side=side: 0 <= (px + 0.5 - cx) * side <= 13 and
                    abs(py + 0.5 - (h / 2.0 + flap * (px + 0.5 - cx) * side / 13.0)) <= 4 - (px + 0.5 - cx) * side / 5.0,
                    art.ramp(tone)[2], box=(0, 0, w, h))
        c.ellipse(cx, h / 2.0, 5, 6, tone)
        if 'dragon' in name:
            c.ellipse(cx, h / 2.0 - 6, 4, 3, tone)
            c.line(int(cx), int(h / 2.0 + 5), int(cx + 6), h - 4, tone)
        eyes(c, int(cx - 3), int(h / 2.0 - 2), 4)
    elif kind in ('beast', 'bird'):
        body_y = h - 13
        if kind == 'bird':
            c.box(int(cx - 3), h - 7, 2, 5 + step, C('orange'))
            c.box(int(cx + 2), h - 7, 2, 5 - step, C('orange'))
            c.ellipse(cx, body_y, 8, 6, tone)
            c.ellipse(cx + 6, body_y - 7, 4, 4, tone)
            c.box(int(cx + 9), body_y - 7, 3, 2, C('orange'))
            c.rect(int(cx + 5), body_y - 12, 3, 2, C('red'))
            c.put(int(cx + 7), body_y - 8, (20, 16, 24))
        else:
            big = 'rat' not in name
            for lx, phase in ((cx - 7, step), (cx + 5, -step)):
                c.box(int(lx + phase), h - 9, 3, 7, art.ramp(tone)[2])
            c.ellipse(cx, body_y, 11 if big else 8, 6 if big else 5, tone)
            c.ellipse(cx + (9 if big else 7), body_y - 5, 5, 4.5, tone)
            c.shape(lambda px, py: abs(px + 0.5 - cx - 10) <= 1.5 and body_y - 12 <= py <= body_y - 8, tone,
                    box=(0, 0, w, h))
            c.line(int(cx - 11), body_y - 2, int(cx - 15), body_y - 6 + step, tone)
            c.rect(int(cx + 10), body_y - 6, 2, 2, EYE if 'wolf' in name else (20, 16, 24))
    elif kind == 'burrower':
        c.ellipse(cx, h - 5, 13, 4, C('dirt'))
        rise = 2 + step
        c.ellipse(cx, h - 11 - rise, 7, 8, tone)
        eyes(c, int(cx - 3), h - 15 - rise, 4)
        c.rect(int(cx - 1), h - 11 - rise, 3, 2, C('pink'))
    elif kind == 'crab':
        for side in (-1, 1):
            c.ellipse(cx + side * 11, h - 14 - step * side, 4, 3.5, tone)
            for leg in (0, 3):
                c.line(int(cx + side * 5), h - 9, int(cx + side * (9 + leg)), h - 3 - (step if leg else 0), art.ramp(tone)[2])
        c.ellipse(cx, h - 10, 9, 5.5, tone)
        eyes(c, int(cx - 3), h - 16, 5)
    elif kind == 'swimmer':
        c.ellipse(cx, h - 8, 14, 3, C('water'), outline=False)
        c.ellipse(cx - 1, h - 12, 11, 5, tone)
        c.shape(lambda px, py: abs(px + 0.5 - cx) <= (py - h + 22) * 0.5 and h - 22 <= py <= h - 14, tone,
                box=(0, 0, w, h))
        c.line(int(cx + 10), h - 12, int(cx + 14), h - 16 + step, tone)
        c.rect(int(cx - 8), h - 14, 2, 2, (20, 16, 24))
    elif kind == 'spirit':
        float_y = step
        c.shape(lambda px, py: ((px + 0.5 - cx) / 9.0) ** 2 + ((py + 0.5 - 12 - float_y) / 9.0) ** 2 <= 1.0 or
                (12 + float_y <= py <= h - 4 - ((int(px) + frame) % 4 < 2) * 2 and abs(px + 0.5 - cx) <= 9),
                tone, box=(0, 0, w, h))
        c.rect(int(cx - 4), 10 + float_y, 2, 3, (30, 20, 50))
        c.rect(int(cx + 2), 10 + float_y, 2, 3, (30, 20, 50))
    else:
        # Walkers: a figure on two legs, large for the bosses and brutes.
        broad = 1 if any(word in name for word in ('troll', 'ogre', 'minotaur', 'golem', 'boss', 'final')) else 0
        tall = h
        body_w = 12 + 4 * broad
        top = 2 if tall > 32 else (3 if broad else 6)
        head_r = 4.5 + broad
        head_y = top + head_r + 1
        torso_y = int(head_y + head_r)
        legs_y = torso_y + int((tall - torso_y) * 0.5)
        c.box(int(cx - body_w / 2 + 1) + step, legs_y, 4, tall - legs_y - 1, art.ramp(tone)[2])
        c.box(int(cx + body_w / 2 - 5) - step, legs_y, 4, tall - legs_y - 1, art.ramp(tone)[2])
        c.box(int(cx - body_w / 2), torso_y, body_w, legs_y - torso_y + 1, tone)
        for side in (-1, 1):
            c.box(int(cx + side * (body_w / 2 + 1.5) - 1.5), torso_y + 1 + step * side, 3, legs_y - torso_y, tone)
        c.ellipse(cx, head_y, head_r, head_r, tone)
        eyes(c, int(cx - 3), int(head_y - 1), 4)
        if 'skeleton' in name:
            for row in range(torso_y + 2, legs_y, 3):
                c.rect(int(cx - body_w / 2 + 2), row, body_w - 4, 1, art.ramp(tone)[3])
        if 'minotaur' in name or 'imp' in name or 'final' in name:
            c.line(int(cx - head_r), int(head_y - head_r + 1), int(cx - head_r - 3), int(head_y - head_r - 3), C('bone'))
            c.line(int(cx + head_r), int(head_y - head_r + 1), int(cx + head_r + 3), int(head_y - head_r - 3), C('bone'))
        if 'knight' in name or 'guard' in name:
            c.rect(int(cx - head_r), int(head_y - 1), int(2 * head_r), 1, (30, 30, 40))
            c.line(int(cx + body_w / 2 + 3), torso_y - 4, int(cx + body_w / 2 + 3), legs_y + 2, C('iron'))
        if 'boss' in name or 'final' in name:
            c.shape(lambda px, py: int(head_y - head_r - 4) <= py <= int(head_y - head_r) and abs(px + 0.5 - cx) <= 4 and
                    (py > head_y - head_r - 2 or int(px) % 2 == 0), C('gold'), box=(0, 0, w, h))
        if 'scarecrow' in name:
            c.ellipse(cx, head_y - head_r, head_r + 3, 2, C('dry'))
    if 'gold' in name:
        c.speckle(name + str(frame), (255, 250, 200), 4)
    return c
