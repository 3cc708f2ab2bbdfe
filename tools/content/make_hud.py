#!/usr/bin/env python3
"""Writes the in-game HUD's content: the flat pictures of kvol_res/hud0.plist with
their atlas hud0.png, and the HUD's scene file kvol_scenes/interface.data with
every widget the HUD addresses. Run from anywhere: python3 tools/content/make_hud.py"""

import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import draw_creatures  # noqa: E402
import draw_things  # noqa: E402
import icons  # noqa: E402
import plist_sheet  # noqa: E402
from make_content import Picture, pack, write  # noqa: E402

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', '..', 'data'))

CLEAR = (0, 0, 0, 0)
RED = (214, 40, 52, 255)
DARK = (60, 20, 26, 255)
GOLD = (234, 199, 143, 255)
BROWN = (92, 58, 30, 255)
SLATE = (40, 46, 60, 190)
WHITE = (245, 245, 240, 255)
GREY = (120, 120, 120, 255)
BLACK_HALF = (0, 0, 0, 128)


# --- drawing -------------------------------------------------------------------------

def shape(width, height, inside, colour):
    """A picture coloured where inside(x, y) holds, x and y in 0..1 at pixel centres."""
    picture = Picture(width, height)
    for y in range(height):
        for x in range(width):
            if inside((x + 0.5) / width, (y + 0.5) / height):
                picture.put(x, y, colour)
    return picture


def over(picture, inside, colour):
    for y in range(picture.height):
        for x in range(picture.width):
            if inside((x + 0.5) / picture.width, (y + 0.5) / picture.height):
                picture.put(x, y, colour)
    return picture


def box(width, height, fill, edge=None, border=2):
    picture = Picture(width, height)
    picture.fill(0, 0, width, height, edge or fill)
    if edge:
        picture.fill(border, border, width - 2 * border, height - 2 * border, fill)
    return picture


def drawn(c, side=24):
    """A drawn canvas fitted into a square of the side (every other pixel kept when it is larger)."""
    picture = Picture(side, side)
    step = max(1, -(-c.width // side))
    for y in range(0, c.height, step):
        for x in range(0, c.width, step):
            p = c.px[y * c.width + x]
            if p is not None and p[3] > 0:
                picture.put(x // step + (side - c.width // step) // 2, y // step + (side - c.height // step) // 2, p)
    return picture


def disc(cx, cy, r):
    return lambda x, y: (x - cx) ** 2 + (y - cy) ** 2 <= r * r


def ring(cx, cy, r, thickness):
    return lambda x, y: (r - thickness) ** 2 <= (x - cx) ** 2 + (y - cy) ** 2 <= r * r


def heart_mask(x, y):
    # The classic heart curve, top up, filling most of the cell.
    u = (x - 0.5) * 2.6
    v = (0.45 - y) * 2.6
    return (u * u + v * v - 1) ** 3 - u * u * v ** 3 <= 0


def heart(width, height, filled, container=1.0):
    """A heart whose left part (filled, 0..1 of the container) is red; a half
    container shows only its left half."""
    picture = Picture(width, height)
    for y in range(height):
        for x in range(width):
            fx, fy = (x + 0.5) / width, (y + 0.5) / height
            if fx > container or not heart_mask(fx, fy):
                continue
            picture.put(x, y, RED if fx <= filled * container else DARK)
    return picture


def flame_light(kind, step):
    """A light icon whose flame grows with the step (1..14)."""
    picture = Picture(24, 32)
    body = {'torch': BROWN, 'candle': WHITE, 'lantern': GOLD}[kind]
    picture.fill(9, 16, 6, 16, body)
    if kind == 'lantern':
        picture.fill(5, 12, 14, 2, GREY)
        picture.fill(5, 30, 14, 2, GREY)
    flame = 2 + step
    for y in range(flame):
        half = max(1, int(4 * math.sin(math.pi * (y + 1) / (flame + 1))))
        picture.fill(12 - half, 15 - y, 2 * half, 1, (255, 170 - 5 * step, 40, 255))
    return picture


def arrow(direction, colour):
    """A triangle pointing that way, near the edge of a pad cell."""
    def inside(x, y):
        a, b = {'left': (x, y), 'right': (1 - x, y), 'top': (y, x), 'bottom': (1 - y, x)}[direction]
        return 0.08 <= a <= 0.28 and abs(b - 0.5) <= (a - 0.08) * 0.9
    return inside, colour


def pad(lit=None):
    picture = Picture(320, 320)
    over(picture, ring(0.5, 0.5, 0.48, 0.05), (220, 220, 220, 200))
    over(picture, disc(0.5, 0.5, 0.43), (30, 30, 40, 90))
    for direction in ('left', 'right', 'top', 'bottom'):
        inside, colour = arrow(direction, GOLD if direction == lit else (220, 220, 220, 200))
        over(picture, inside, colour)
    return picture


def bubble(dot):
    picture = shape(32, 32, lambda x, y: (x - 0.5) ** 2 / 0.2 + (y - 0.42) ** 2 / 0.14 <= 1 or
                    (0.2 <= x <= 0.4 and 0.6 <= y <= 0.95 and y - 0.6 <= (0.4 - x) * 1.6), WHITE)
    return over(picture, disc(0.5, 0.42, 0.12), dot)


def pictures():
    """(frame name, picture, original size or None) of the sheet."""
    result = []

    def add(name, picture, original=None):
        result.append((name + '.png', picture, original))

    hearts = [('heart', 1.0, 1.0), ('3_4heart', 0.75, 1.0), ('halfheart', 0.5, 1.0), ('1_4heart', 0.25, 1.0),
              ('heart_empty', 0.0, 1.0), ('halfheart_full', 1.0, 0.5), ('halfheart_empty', 0.0, 0.5),
              ('1_4heart_1_2', 0.5, 0.5)]
    for name, filled, container in hearts:
        add(name, heart(32, 30, filled, container))
        add(name + '_small', heart(26, 24, filled, container))
    add('hotbar_spot', box(64, 64, SLATE, (200, 200, 200, 220)))
    add('hotbar_spot_selected', box(64, 64, SLATE, GOLD, 4))
    add('MovementPad', pad(), (800, 800))
    for direction in ('left', 'right', 'top', 'bottom'):
        add('MovementPad_' + direction, pad(direction), (800, 800))
    joystick = Picture(320, 320)
    over(joystick, ring(0.5, 0.5, 0.48, 0.05), (220, 220, 220, 200))
    add('joystick', joystick, (800, 800))
    add('joystick_finger', shape(80, 80, disc(0.5, 0.5, 0.48), (230, 230, 230, 200)))
    add('sun', shape(32, 32, disc(0.5, 0.5, 0.4), (255, 210, 60, 255)))
    moon = shape(32, 32, disc(0.5, 0.5, 0.4), (220, 225, 255, 255))
    add('moon', over(moon, disc(0.68, 0.38, 0.32), CLEAR))
    for name, up in (('balloonup', True), ('balloondown', False)):
        balloon = shape(48, 48, disc(0.5, 0.38, 0.3), (230, 80, 80, 255))
        balloon.fill(20, 36, 8, 8, BROWN)
        tip = (lambda x, y: 0.05 <= y <= 0.25 and abs(x - 0.85) <= (y - 0.05) * 0.6) if up else \
              (lambda x, y: 0.75 <= y <= 0.95 and abs(x - 0.85) <= (0.95 - y) * 0.6)
        add(name, over(balloon, tip, WHITE))
    add('hand', shape(32, 32, lambda x, y: disc(0.5, 0.62, 0.3)(x, y) or (0.42 <= x <= 0.58 and y >= 0.1 and y <= 0.6),
                      (240, 200, 160, 255)))
    sleep = shape(32, 32, lambda x, y: (0.2 <= y <= 0.3 or 0.7 <= y <= 0.8) and 0.2 <= x <= 0.8 or
                  (0.3 <= y <= 0.7 and abs((1 - y) - x) <= 0.08), (120, 160, 255, 255))
    add('sleepicon', sleep)
    add('craft', shape(32, 32, lambda x, y: (0.15 <= y <= 0.4 and 0.15 <= x <= 0.85) or (0.42 <= x <= 0.58 and y > 0.4),
                       BROWN))
    add('shop_bubble', bubble((240, 190, 40, 255)))
    add('shop_token', bubble((170, 80, 220, 255)))
    add('dialog_bubble', bubble((60, 60, 60, 255)))
    for kind in ('lantern', 'candle', 'torch'):
        for step in range(1, 15):
            add('%s_%d' % (kind, step), flame_light(kind, step))
    for frame in range(1, 5):
        beep = shape(32, 32, ring(0.5, 0.5, 0.1 + 0.1 * frame, 0.06), (120, 255, 120, 255 - 40 * frame))
        result.append(('beep_%03d.png' % frame, beep, None))
    # "teleport_orb_exit" and "teleport_orb_home" come with the front end's sheet.
    add('emptyfood', shape(32, 32, ring(0.5, 0.5, 0.45, 0.08), GREY))
    add('emptyseed', shape(32, 32, lambda x, y: abs((x - 0.5) / 0.25) ** 2 + abs((y - 0.5) / 0.4) ** 2 <= 1 and
                           abs((x - 0.5) / 0.25) ** 2 + abs((y - 0.5) / 0.4) ** 2 >= 0.6, GREY))
    add('item_icon_20', box(32, 32, (180, 140, 90, 255), BROWN))
    for frame, lift in ((1, 0), (2, 4)):
        hand = Picture(40, 48)
        over(hand, lambda x, y, lift=lift: disc(0.5, 0.62 - lift / 48.0, 0.3)(x, y) or
             (0.42 <= x <= 0.58 and 0.05 - lift / 48.0 <= y <= 0.6), (250, 215, 175, 255))
        result.append(('tutorial_hand_%03d.png' % frame, hand, None))
    # The HUD's own frames and panels.
    add('hud_action_button', shape(150, 150, disc(0.5, 0.5, 0.48), (60, 70, 90, 170)))
    add('hud_food_background', shape(96, 96, disc(0.5, 0.5, 0.48), (60, 70, 90, 170)))
    add('food_greyed', box(92, 96, BLACK_HALF))
    add('gold_icon', shape(28, 28, disc(0.5, 0.5, 0.45), (250, 200, 40, 255)))
    add('diamond_icon', shape(24, 24, lambda x, y: abs(x - 0.5) + abs(y - 0.5) <= 0.45, (120, 220, 255, 255)))
    # The help opens the book and the backpack the inventory: each shows its icon.
    add('help_button', icons.stamp(shape(40, 40, disc(0.5, 0.5, 0.45), (90, 120, 200, 255)), 'question', 6))
    add('backpack_button', icons.stamp(box(60, 60, (140, 90, 50, 255), BROWN, 3), 'backpack', 5))
    add('exclamation_mark', shape(12, 20, lambda x, y: 0.3 <= x <= 0.7 and (y <= 0.65 or y >= 0.8), (255, 220, 0, 255)))
    add('new_mark', shape(16, 24, lambda x, y: 0.3 <= x <= 0.7 and (y <= 0.65 or y >= 0.8), (255, 60, 60, 255)))
    add('quest_mark', shape(20, 20, disc(0.5, 0.5, 0.45), (255, 220, 0, 255)))
    # The button to the full map shows a map.
    add('map_icon', icons.stamp(box(40, 40, (210, 190, 140, 255), BROWN), 'treasure', 2))
    add('detector_icon', box(16, 16, (150, 150, 160, 255), (80, 80, 90, 255), 1))
    add('detector_background', box(28, 8, (30, 30, 30, 255)))
    add('detector_hp', box(1, 4, (80, 220, 80, 255)))
    add('hunger_background', box(400, 12, (30, 30, 30, 200)))
    add('hunger_image', shape(16, 16, disc(0.5, 0.5, 0.45), (200, 140, 60, 255)))
    add('hunger_progress', box(1, 8, (220, 160, 60, 255)))
    add('hunger_tick', box(2, 8, (60, 60, 60, 255)))
    add('tower_panel', box(300, 90, SLATE, GOLD))
    # The tower panel's icons each show what their number counts.
    add('tower_clock_icon', icons.stamp(shape(24, 24, disc(0.5, 0.5, 0.48), GOLD), 'clock', 1))
    add('tower_monster_icon', drawn(draw_creatures.draw('skeleton', 1, 24, 24)))
    add('tower_score_icon', drawn(draw_things.icon('gold_star')))
    add('tower_rank_icon', drawn(draw_things.icon('gold_crown')))
    add('tower_attack_icon', drawn(draw_things.icon('iron_sword')))
    add('tower_defense_icon', drawn(draw_things.icon('iron_shield')))
    add('tower_token_icon', drawn(draw_things.icon('purple_token')))
    add('tower_timer_background', box(140, 40, SLATE, GOLD))
    add('gift', box(48, 48, (220, 60, 90, 255), (255, 220, 0, 255), 6))
    add('nointernet', shape(24, 24, ring(0.5, 0.5, 0.45, 0.12), (255, 60, 60, 255)))
    add('magnet', shape(24, 24, ring(0.5, 0.6, 0.4, 0.15), (200, 40, 40, 255)))
    add('fly', shape(24, 24, lambda x, y: abs(x - 0.5) <= (1 - y) * 0.5 and y >= 0.2, (200, 230, 255, 255)))
    add('item_hp_background', box(50, 8, (30, 30, 30, 255)))
    add('item_hp', box(48, 6, (80, 220, 80, 255)))
    add('selector_background', box(220, 220, SLATE, GOLD))
    add('selector_background_wide', box(640, 200, SLATE, GOLD))
    add('close_button', shape(32, 32, lambda x, y: abs(x - y) <= 0.1 or abs(x + y - 1) <= 0.1, (255, 90, 90, 255)))
    add('foodselector', box(60, 60, CLEAR, GOLD, 3))
    add('seedselector', box(96, 96, CLEAR, GOLD, 3))
    add('tooltip_background', box(200, 40, (20, 20, 20, 220), GOLD))
    add('clock_background', box(200, 80, SLATE, GOLD))
    add('rotate_left', shape(40, 40, lambda x, y: abs(y - 0.5) <= (x - 0.15) * 0.8 and x <= 0.85, WHITE))
    add('rotate_right', shape(40, 40, lambda x, y: abs(y - 0.5) <= (0.85 - x) * 0.8 and x >= 0.15, WHITE))
    add('watch_video', box(48, 48, (90, 90, 200, 255), WHITE))
    return result


def hud_sheet():
    items = sorted(pictures(), key=lambda item: (-item[1].height, item[0]))
    places, used = pack([(picture.width, picture.height) for _, picture, _ in items], 2048, 1024, 'hud0')
    atlas = Picture(2048, used)
    frames = []
    for (name, picture, original), (x, y) in zip(items, places):
        atlas.paste(picture, x, y)
        frames.append((name, x, y, picture.width, picture.height, original))
    entries = ''.join(frame_text(*frame) for frame in sorted(frames))
    plist = plist_sheet.sheet_text(entries, atlas.width, atlas.height, 'hud0.png', real_texture_name=True)
    write(os.path.join(ROOT, 'kvol_res', 'hud0.png'), atlas.png())
    write(os.path.join(ROOT, 'kvol_res', 'hud0.plist'), plist)


def frame_text(name, x, y, width, height, original):
    if not original:
        return plist_sheet.frame_entry(name, x, y, width, height)
    return plist_sheet.trimmed_frame_entry(name, x, y, width, height, original[0], original[1])


# --- the scene file --------------------------------------------------------------------

def button(name, resource, x, y, xrel, yrel, action=None, p1=None, param=None, tooltip=None):
    extra = ''
    if action:
        extra += ' action="%s"' % action
    if p1 is not None:
        extra += ' Parameter1="%d"' % p1
    if param:
        extra += ' ParameterSring="%s"' % param
    if tooltip:
        extra += ' Tooltip="%s"' % tooltip
    return ('\t\t<button name="%s" resource="%s" posx="%d" posy="%d" posxrelative="%s" posyrelative="%s"%s/>\n'
            % (name, resource, x, y, xrel, yrel, extra))


def text(name, x, y, xrel, yrel, width=120, font='font_small', align='left', label='text_blank', colour=(255, 255, 255),
         tooltip=False):
    return ('\t\t<text name="%s" label="%s" font="%s" x="%d" y="%d" width="%d" posxrelative="%s" posyrelative="%s" '
            'align="%s" colorR="%d" colorG="%d" colorB="%d" colorA="255"%s/>\n'
            % (name, label, font, x, y, width, xrel, yrel, align, colour[0], colour[1], colour[2],
               ' tooltip="true"' if tooltip else ''))


def scene_elements():
    """Buttons and labels in creation order: a touch goes to the last made first."""
    b, t = [], []
    # The pad first, so that every other button takes a touch before it.
    b.append(button('joystick_background', 'MovementPad', 0, 0, 'left', 'top', 'MovePlayer'))
    b.append(button('joystick_finger', 'joystick_finger', 0, 0, 'left', 'top'))
    # Counters, help, menu and marks.
    b.append(button('Gold', 'gold_icon', 215, 4, 'right', 'top'))
    t.append(text('Gold_amount', 185, 2, 'right', 'top', 90))
    b.append(button('Diamond', 'diamond_icon', 210, 39, 'right', 'top'))
    t.append(text('Diamond_amount', 185, 34, 'right', 'top', 90))
    b.append(button('help', 'help_button', 125, 6, 'right', 'top', 'LoadMenu', param='menubook'))
    t.append(text('Level', 20, 12, 'left', 'top', 100, colour=GOLD[:3]))
    b.append(button('Backpack', 'backpack_button', 70, 6, 'right', 'top', 'OpenMainMenu'))
    b.append(button('menu_exclamation_items', 'new_mark', 20, 4, 'right', 'top'))
    b.append(button('QuestCompletedMark', 'quest_mark', 24, 48, 'right', 'top'))
    b.append(button('Exclamation', 'exclamation_mark', 0, -80, 'middle', 'middle'))
    # Hearts (placed across by the HUD) and the hidden hunger gauge.
    for i in range(20):
        b.append(button('heart%d' % i, 'heart', 145 + 35 * i, 14, 'left', 'top'))
    b.append(button('HungerBackground', 'hunger_background', 145, 48, 'left', 'top'))
    b.append(button('HungerImage', 'hunger_image', 120, 44, 'left', 'top'))
    b.append(button('HungerBarProgress', 'hunger_progress', 147, 50, 'left', 'top'))
    for i in range(39):
        b.append(button('HungerBar%d' % i, 'hunger_tick', 147 + 10 * i, 50, 'left', 'top'))
    # Clock, light, detector, map and teleport orb.
    b.append(button('weather', 'sun', 20, 50, 'left', 'top'))
    t.append(text('clockhour', 58, 52, 'left', 'top', 100))
    b.append(button('sleepclockbackground', 'clock_background', 0, -150, 'middle', 'middle'))
    b.append(button('sleepclock', 'sun', -60, -150, 'middle', 'middle'))
    t.append(text('sleepclockhour', 20, -150, 'middle', 'middle', 120, font='font_medium'))
    b.append(button('mapicon', 'map_icon', 20, 95, 'left', 'top', 'LoadMenu', param='fullmap'))
    b.append(button('mapiconlight', 'torch_14', 154, 70, 'left', 'top'))
    t.append(text('Candle_amount', 182, 84, 'left', 'top', 60))
    b.append(button('mapicondetector', 'detector_icon', 20, 145, 'left', 'top'))
    b.append(button('detectorbackground', 'detector_background', 60, 152, 'left', 'top'))
    b.append(button('detectorhp', 'detector_hp', 62, 154, 'left', 'top'))
    t.append(text('Battery_amount', 96, 144, 'left', 'top', 60))
    b.append(button('teleportorb', 'teleport_orb_home', 20, 190, 'left', 'top'))
    b.append(button('beep', 'beep', 0, -120, 'middle', 'middle'))
    # Potion.
    b.append(button('potion_tooltip_tooltip', 'tooltip_background', 100, 245, 'left', 'top'))
    t.append(text('potion_tooltip', 110, 252, 'left', 'top', 180, tooltip=True))
    b.append(button('mappotions', 'item_icon_20', 20, 240, 'left', 'top', tooltip='potion_tooltip'))
    t.append(text('Position', 20, 300, 'left', 'top', 240, font='font_extra_small'))
    # Tower lobby panel and floor timer. A label's x is its middle: each text
    # starts right of its icon (the floor's timer icon is drawn half as large again).
    b.append(button('tower_score_background', 'tower_panel', 0, 60, 'middle', 'top'))
    b.append(button('Score_image', 'tower_score_icon', -130, 70, 'middle', 'top'))
    t.append(text('Score', -65, 70, 'middle', 'top', 100))
    b.append(button('Rank_image', 'tower_rank_icon', 10, 70, 'middle', 'top'))
    t.append(text('Rank', 70, 70, 'middle', 'top', 90))
    b.append(button('nointernet', 'nointernet', 120, 70, 'middle', 'top'))
    b.append(button('ExtraAttackIcon', 'tower_attack_icon', -130, 110, 'middle', 'top'))
    t.append(text('ExtraAttack', -75, 110, 'middle', 'top', 80))
    b.append(button('ExtraAttackDefenseIcon', 'tower_defense_icon', -30, 110, 'middle', 'top'))
    t.append(text('ExtraDefense', 20, 110, 'middle', 'top', 70))
    b.append(button('TokenIcon', 'tower_token_icon', 60, 110, 'middle', 'top'))
    t.append(text('TokenAmount', 115, 110, 'middle', 'top', 80))
    b.append(button('tower_help', 'help_button', 170, 60, 'middle', 'top', 'LoadMenu', param='popuphelpinfernoscore'))
    b.append(button('tower_timer', 'tower_timer_background', 0, 160, 'middle', 'top'))
    b.append(button('tower_timer_icon', 'tower_clock_icon', -62, 168, 'middle', 'top'))
    t.append(text('Timer', -8, 168, 'middle', 'top', 64))
    b.append(button('tower_monster', 'tower_monster_icon', 38, 168, 'middle', 'top'))
    t.append(text('NbMonsterLeft', 72, 168, 'middle', 'top', 40))
    # Free gift and the buttons that stay hidden.
    b.append(button('FreeWatchVideo', 'gift', 70, 80, 'right', 'top', 'LoadMenu', param='menuwatchvideo'))
    t.append(text('FreeGiftText', 150, 132, 'right', 'top', 140, font='font_extra_small', label='FreeGiftText'))
    b.append(button('WatchVideo', 'watch_video', 130, 80, 'right', 'top'))
    b.append(button('NewAd', 'watch_video', 190, 80, 'right', 'top'))
    b.append(button('multiplayer', 'watch_video', 250, 80, 'right', 'top'))
    b.append(button('Balloon', 'balloonup', 30, 350, 'left', 'top', 'Balloon'))
    # Hot bar: eight slots across the bottom middle.
    for i in range(8):
        x = int((i - 3.5) * 68)
        b.append(button('HotBarBackground%d' % i, 'hotbar_spot', x, 74, 'middle', 'bottom', 'SelectHotBarItem', p1=i))
        b.append(button('HotBarItem%d' % i, 'item_icon_20', x, 74, 'middle', 'bottom'))
        b.append(button('Hotbar_hp_background%d' % i, 'item_hp_background', x, 18, 'middle', 'bottom'))
        b.append(button('HotBar_item_hp%d' % i, 'item_hp', x, 17, 'middle', 'bottom'))
        t.append(text('HotBarAmount%d' % i, x + 14, 34, 'middle', 'bottom', 30, font='font_extra_small',
                      align='right'))
    # Action and food buttons (placed across by the HUD for either hand).
    b.append(button('action_button', 'hud_action_button', 180, 170, 'right', 'bottom', 'Action'))
    b.append(button('action_buttonItem', 'hand', 105, 95, 'right', 'bottom'))
    b.append(button('action_buttonMagnet', 'magnet', 88, 160, 'right', 'bottom'))
    b.append(button('action_buttonFly', 'fly', 110, 150, 'right', 'bottom'))
    b.append(button('action_hp_background', 'item_hp_background', 130, 40, 'right', 'bottom'))
    b.append(button('action_item_hp', 'item_hp', 129, 39, 'right', 'bottom'))
    t.append(text('Action_button_Number', 136, 60, 'right', 'bottom', 60, font='font_extra_small', align='right'))
    b.append(button('RotateLeft', 'rotate_left', 250, 120, 'right', 'bottom', 'RotateObjectLeft'))
    b.append(button('RotateRight', 'rotate_right', 200, 120, 'right', 'bottom', 'RotateObjectRight'))
    b.append(button('FoodBackground', 'hud_food_background', 153, 268, 'right', 'bottom'))
    b.append(button('emptyfood', 'emptyfood', 105, 220, 'right', 'bottom'))
    b.append(button('FoodItem', 'item_icon_20', 105, 220, 'right', 'bottom', 'FoodItem'))
    b.append(button('FoodGreyed', 'food_greyed', 151, 268, 'right', 'bottom'))
    t.append(text('FoodNumber', 150, 196, 'right', 'bottom', 86, font='font_extra_small', align='right'))
    # Food selector: a 3 x 3 grid above the food button.
    b.append(button('FoodSelector', 'selector_background', 392, 500, 'right', 'bottom'))
    b.append(button('CloseFoodSelector', 'close_button', 258, 530, 'right', 'bottom', 'CloseFoodSelector'))
    for i in range(9):
        x, y = 388 - 65 * (i % 3), 490 - 65 * (i // 3)
        b.append(button('foodselector%d' % i, 'foodselector', x + 2, y + 2, 'right', 'bottom'))
        b.append(button('food%d' % i, 'emptyfood', x, y, 'right', 'bottom', 'SelectFood', p1=i))
        t.append(text('foodamount%d' % i, x + 2, y - 38, 'right', 'bottom', 60, font='font_extra_small',
                      align='right'))
    # Seed selector: six seeds across the middle of the screen.
    b.append(button('SeedSelector', 'selector_background_wide', 0, 0, 'middle', 'middle'))
    b.append(button('CloseSeedselector', 'close_button', 300, -80, 'middle', 'middle', 'CloseSeedSelector'))
    for k in range(6):
        x = int((k - 2.5) * 100)
        b.append(button('seedselector%d' % k, 'seedselector', x, -10, 'middle', 'middle'))
        b.append(button('seedtooltip%d_tooltip' % k, 'tooltip_background', x, -90, 'middle', 'middle'))
        b.append(button('seed%d' % k, 'emptyseed', x, -10, 'middle', 'middle', 'SelectSeed', p1=k,
                        tooltip='seedtooltip%d' % k))
        t.append(text('seedamount%d' % k, x + 30, 40, 'middle', 'middle', 40, font='font_extra_small'))
        t.append(text('seedtooltip%d' % k, x, -90, 'middle', 'middle', 190, font='font_extra_small', align='center',
                      tooltip=True))
    # The timed tip, over everything.
    b.append(button('Explanation_background', 'explanation_background', 0, 110, 'middle', 'top'))
    t.append(text('Explanation', 0, 116, 'middle', 'top', 520, align='center'))
    return b, t


def scene_file():
    buttons, texts = scene_elements()
    sounds = ['sound_menu_click', 'sound_close_menu', 'sound_eat', 'sound_poison_cloud', 'sound_beep']
    return ('<?xml version="1.0" encoding="UTF-8"?>\n'
            '<!-- The in-game HUD; written by tools/content/make_hud.py. -->\n'
            '<root>\n\t<resources>\n\t\t<sounds>\n%s\t\t</sounds>\n\t\t<atlases>\n%s\t\t</atlases>\n\t</resources>\n'
            '\t<buttons>\n%s\t</buttons>\n\t<texts>\n%s\t</texts>\n</root>\n'
            % (''.join('\t\t\t<sound name="%s" path="sounds/%s.wav"/>\n' % (s, s) for s in sounds),
               ''.join('\t\t\t<atlas name="%s" path="kvol_res/%s.plist"/>\n' % (a, a)
                       for a in ('hud0', 'front0', 'main0', 'main_gameplay0', 'items')),
               ''.join(buttons), ''.join(texts)))


def main():
    hud_sheet()
    write(os.path.join(ROOT, 'kvol_scenes', 'interface.data'), scene_file())


if __name__ == '__main__':
    main()
