#!/usr/bin/env python3
"""Writes the front end's content into data/: the atlas kvol_res/front0.plist with
its picture front0.png (every picture the title, new-game, character, saved-games,
language, settings, credits, help, release-note and cut-scene screens and the
generic popups name), their scene files kvol_scenes/<name>.data, and their texts
in English and French between the front-end markers of kvol_scenes/text.data.
Run from anywhere: python3 tools/content/make_front_end.py"""

import os
import sys
from xml.sax.saxutils import quoteattr

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import content_blocks as blocks  # noqa: E402
import icons  # noqa: E402
import make_content  # noqa: E402
import plist_sheet  # noqa: E402

Picture = make_content.Picture

# --- the atlas -----------------------------------------------------------------------

PARCHMENT = (236, 214, 170, 255)
WOOD = (120, 78, 42, 255)
DARK = (60, 38, 20, 255)
GREEN = (62, 122, 82, 255)
RED = (170, 44, 32, 255)
BLUE = (58, 96, 160, 255)
GREY = (128, 128, 128, 255)
GOLD = (222, 178, 70, 255)
SKINS = [(250, 214, 180, 255), (226, 176, 130, 255), (190, 130, 90, 255), (140, 90, 60, 255), (96, 60, 40, 255)]
CLOTH = [(200, 60, 50, 255), (60, 120, 200, 255), (80, 160, 80, 255), (220, 190, 60, 255), (140, 80, 160, 255),
         (90, 90, 90, 255)]
HAIR = [(30, 20, 10, 255), (90, 50, 20, 255), (160, 100, 40, 255), (230, 200, 120, 255), (200, 80, 30, 255),
        (160, 160, 160, 255), (240, 240, 240, 255), (60, 60, 180, 255), (180, 60, 140, 255), (60, 140, 60, 255)]


def darker(colour, by=0.55):
    return tuple(int(c * by) for c in colour[:3]) + (colour[3],)


def grey(colour):
    level = sum(colour[:3]) // 3
    level = (level + 128) // 2
    return (level, level, level, colour[3])


def box(width, height, fill, border=2):
    return make_content.frame_box(width, height, border, fill, darker(fill))


def icon_box(width, height, fill, kind, border=2):
    """A button without a label: its frame with the icon of the kind in the middle."""
    return icons.stamp(box(width, height, fill, border), kind, border + 2)


def toggle(on):
    picture = box(70, 36, GREEN if on else GREY, 2)
    knob = 40 if on else 4
    picture.fill(knob, 4, 26, 28, PARCHMENT)
    return picture


def radio(full):
    picture = Picture(30, 30)
    for y in range(30):
        for x in range(30):
            d = (x - 14.5) ** 2 + (y - 14.5) ** 2
            if d <= 14 ** 2:
                picture.put(x, y, DARK)
            if d <= 11 ** 2:
                picture.put(x, y, PARCHMENT)
            if full and d <= 7 ** 2:
                picture.put(x, y, GREEN)
    return picture


def line(width, height, colour):
    picture = Picture(width, height)
    picture.fill(0, 0, width, height, colour)
    return picture


def marked(width, height, fill, mark):
    """A box with a small square of the mark colour in its middle (a chooser picture)."""
    picture = box(width, height, fill)
    picture.fill(width // 2 - width // 6, height // 2 - height // 6, width // 3, height // 3, mark)
    return picture


WATER = (64, 112, 184, 255)
LAND = (86, 150, 70, 255)
ROCK = (132, 120, 108, 255)
SNOW = (240, 240, 244, 255)


def greyed(picture):
    result = Picture(picture.width, picture.height)
    for i in range(0, len(picture.pixels), 4):
        result.pixels[i:i + 4] = bytes(grey(tuple(picture.pixels[i:i + 4])))
    return result


def blob(picture, cx, cy, rx, ry, colour):
    for y in range(picture.height):
        for x in range(picture.width):
            if ((x - cx) / rx) ** 2 + ((y - cy) / ry) ** 2 <= 1.0:
                picture.put(x, y, colour)


def mountain(picture, cx, base, half, height):
    for row in range(height):
        y = base - row
        reach = half * (height - row) // height
        for x in range(cx - reach, cx + reach + 1):
            lit = x <= cx
            colour = SNOW if row > height * 2 // 3 else (ROCK if lit else darker(ROCK, 0.75))
            picture.put(x, y, colour)


def world_map(width, height, share):
    """Water round an island whose size is the share of the picture."""
    picture = box(width, height, WATER)
    blob(picture, width / 2, height / 2, width * share, height * share, LAND)
    blob(picture, width / 2 - width * share / 3, height / 2 - height * share / 3, width * share / 3,
         height * share / 3, darker(LAND, 0.8))
    return picture


def world_type(width, height, kind):
    picture = box(width, height, LAND if kind == 'mountain' else WATER)
    if kind in ('islands', 'mixed'):
        for cx, cy, r in ((0.25, 0.35, 0.12), (0.7, 0.3, 0.1), (0.5, 0.72, 0.14)):
            blob(picture, width * cx, height * cy, width * r, height * r * 1.4, LAND)
    if kind == 'mixed':
        picture.fill(3, 3, width // 2 - 3, height - 6, LAND)
    if kind in ('mountain', 'mixed'):
        peaks = ((0.3, 16, 30), (0.62, 20, 40)) if kind == 'mountain' else ((0.25, 14, 34),)
        for cx, half, tall in peaks:
            mountain(picture, int(width * cx), height - 8, half, min(tall, height - 12))
    return picture


def pips(colour, count):
    picture = box(30, 30, colour)
    for i in range(count):
        x = 15 - 5 * (count - 1) + 10 * i
        blob(picture, x, 15, 3.5, 3.5, PARCHMENT)
    return picture


def pictures():
    result = [
        ('panel_background', box(560, 320, PARCHMENT, 4)),
        ('panel_large', box(940, 540, PARCHMENT, 4)),
        ('panel_settings', box(660, 410, PARCHMENT, 4)),
        ('settings_clipper', line(620, 345, (255, 255, 255, 255))),
        ('custommap_clipper', line(640, 260, (255, 255, 255, 255))),
        ('panel_list', box(760, 410, PARCHMENT, 4)),
        ('mygames_clipper', line(720, 276, (255, 255, 255, 255))),
        ('list_clipper', line(380, 300, (255, 255, 255, 255))),
        ('textbox', box(300, 50, (255, 244, 214, 255))),
        ('button_medium', box(200, 60, WOOD)),
        ('button_small', box(120, 50, WOOD)),
        ('button_random', box(120, 50, GOLD)),
        ('button_newgame', box(720, 64, GREEN)),
        ('button_play_small', box(80, 50, GREEN)),
        ('menuback', icon_box(60, 60, RED, 'back')),
        ('question_mark', icon_box(40, 40, BLUE, 'question')),
        ('button_plus', icon_box(50, 50, GREEN, 'plus')),
        ('button_minus', icon_box(50, 50, RED, 'minus')),
        ('arrow_left', icon_box(50, 50, BLUE, 'left')),
        ('arrow_right', icon_box(50, 50, BLUE, 'right')),
        ('arrow_up', icon_box(50, 50, BLUE, 'up')),
        ('arrow_down', icon_box(50, 50, BLUE, 'down')),
        ('scale', box(294, 16, DARK)),
        ('scalemarker', box(20, 40, GOLD)),
        ('toggle_on', toggle(True)),
        ('toggle_off', toggle(False)),
        ('radio_button_full', radio(True)),
        ('radio_button_empty', radio(False)),
        ('separation_line', line(600, 4, DARK)),
        ('area_dino', box(90, 70, (150, 120, 60, 255))),
        ('area_desert', box(90, 70, (230, 200, 120, 255))),
        ('area_snow', box(90, 70, (235, 240, 250, 255))),
        ('row_box', box(720, 64, (250, 232, 196, 255))),
        ('trashcan', icon_box(40, 40, RED, 'bin')),
        ('clock', icon_box(30, 30, BLUE, 'clock')),
        ('seal', box(40, 40, GOLD)),
        ('menuitemsextrasmall', box(360, 44, (250, 232, 196, 255))),
        ('menuitemsextrasmall_selector', box(360, 44, GOLD)),
        ('releasenotes_clipper', line(560, 300, (255, 255, 255, 255))),
        ('tab_button', box(110, 50, WOOD)),
        ('revive_diamond', box(40, 40, (90, 200, 230, 255))),
        ('teleport_orb_home', box(80, 80, GREEN)),
        ('teleport_orb_exit', box(80, 80, RED)),
        # The HUD's free-angle stick has the picture "joystick" (make_hud.py).
        ('joystick_choice', icon_box(200, 200, BLUE, 'joystick', 6)),
        ('movementpad', icon_box(240, 240, WOOD, 'pad', 6)),
    ]
    # The world choices show what they make: an island of each size, mountains,
    # islands or both, and one to three pips of difficulty; greyed when not chosen.
    choosers = [('map_small', world_map(90, 70, 0.22)), ('map_medium', world_map(90, 70, 0.32)),
                ('map_large', world_map(90, 70, 0.44)), ('screenshot_mountain', world_type(96, 60, 'mountain')),
                ('screenshot_islands', world_type(96, 60, 'islands')),
                ('screenshot_mixed', world_type(96, 60, 'mixed')), ('difficulty1', pips(GREEN, 1)),
                ('difficulty2', pips(GOLD, 2)), ('difficulty3', pips(RED, 3))]
    for name, picture in choosers:
        result.append((name, picture))
        result.append((name + '_off', greyed(picture)))
    result.append(('difficulty4', marked(30, 30, (40, 20, 60, 255), RED)))
    for size in range(3):
        result.append(('mapsize%d' % size, world_map(40, 40, (0.22, 0.32, 0.44)[size])))
    for i, colour in enumerate(SKINS):
        result.append(('skin_color_%d' % i, box(40, 40, colour)))
    for i in range(5):
        result.append(('shirt_color_%d' % i, box(40, 40, CLOTH[i])))
    for i in range(6):
        result.append(('pants_color_%d' % i, box(40, 40, darker(CLOTH[i], 0.8))))
    for i, colour in enumerate(HAIR):
        result.append(('hair_color_%d' % i, box(40, 40, colour)))
    for page in range(1, 7):
        result.append(('intro_image%d' % page, box(360, 220, CLOTH[(page - 1) % 6], 4)))
    return result


def write_atlas():
    make_content.write_atlas('front0', pictures(), 2048, 2048)


# --- scene files ---------------------------------------------------------------------

WHITE = (255, 255, 255, 255)
BROWN = (51, 27, 0, 255)


def attributes(pairs):
    return ' '.join('%s=%s' % (key, quoteattr(str(value))) for key, value in pairs if value is not None)


def button(name, resource, x, y, action=None, p1=None, p2=None, string=None, rx='middle', ry='middle',
           scroll=False, transparent=None, full=False, parent=None):
    pairs = [('name', name), ('parent', parent), ('resource', resource), ('action', action), ('Parameter1', p1), ('Parameter2', p2),
             ('ParameterSring', string), ('posx', x), ('posy', y), ('posxrelative', rx), ('posyrelative', ry),
             ('transparent', transparent), ('allowscroll', 'true' if scroll else None),
             ('fullwidth', '' if full else None), ('fullheight', '' if full else None)]
    return '\t\t<button %s/>' % attributes(pairs)


def text(name, label, x, y, width=300, font='font_small', align='center', colour=WHITE, rx='middle', ry='middle',
         parent=None):
    pairs = [('name', name), ('parent', parent), ('label', label), ('font', font), ('x', x), ('y', y),
             ('width', width), ('posxrelative', rx), ('posyrelative', ry), ('align', align),
             ('colorR', colour[0]), ('colorG', colour[1]), ('colorB', colour[2]), ('colorA', colour[3])]
    return '\t\t<text %s/>' % attributes(pairs)


def clipper(name, resource, x, y):
    return '\t\t<clipper %s/>' % attributes([('name', name), ('resource', resource), ('posx', x), ('posy', y),
                                             ('posxrelative', 'middle'), ('posyrelative', 'middle')])


def backdrop(resource='panel_large', scroll=False, y=0):
    return [button('menutransparent', 'black', 0, 0, 'donothing', transparent=40, full=True, scroll=scroll),
            button('popup_background', resource, 0, y, 'donothing', scroll=scroll)]


def back_button():
    return [button('menuback', 'menuback', 40, 40, 'BackMenu', rx='left', ry='top')]


# Where the screens' tips show: inside a 800 x 480 screen, over the lower rows.
EXPLANATION_Y = 150


def explanation():
    return [button('Explanation_background', 'explanation_background', 0, EXPLANATION_Y),
            text('Explanation', 'code_27', 0, EXPLANATION_Y - 12, width=540)]


def write_scene(name, comment, elements):
    blocks.write_scene(name, comment, elements, ['front0'])


# The settings fit a 800 x 480 screen: the panel clears the back button and the
# tab bar, and the rows scroll in a window below the title.
SETTINGS_PANEL_Y = 30
SETTINGS_WINDOW_Y = 52


def new_game():
    # Laid out in the settings' panel, so that it fits a 800 x 480 screen.
    e = backdrop('panel_settings', y=SETTINGS_PANEL_Y)
    e.append(button('background_left', 'background_left', -512, -30))
    e.append(button('background_right', 'background_right', 512, -30))
    e.append(text('menu_NewGameTitle', 'NewGame', 0, -145, width=600, font='font_medium', colour=BROWN))
    e.append(button('WriteNameBackground', 'textbox', 0, -95, 'WriteText', p1=1, p2=6, string='menu_GameNameResult'))
    e.append(text('menu_GameNameResult', 'Game', 0, -110, width=290, colour=BROWN))
    rows = [('WorldSize', -25, 'ChangeGameSize', ['Small_Check', 'Medium_Check', 'Large_Check'],
             ['map_small_off', 'map_medium', 'map_large_off']),
            ('WorldType', 55, 'ChangeGameType', ['Mountain_Check', 'Island_Check', 'Mix_Check'],
             ['screenshot_mountain_off', 'screenshot_islands_off', 'screenshot_mixed']),
            ('Difficulty', 120, 'ChangeGameDifficulty', ['Normal_Check', 'Hard_Check', 'Challenge_Check'],
             ['difficulty1', 'difficulty2_off', 'difficulty3_off'])]
    for caption, y, action, names, images in rows:
        e.append(text('menu_%s' % caption, caption, -210, y - 12, width=220, colour=BROWN))
        for value, (name, image) in enumerate(zip(names, images)):
            e.append(button(name, image, -30 + 130 * value, y, action, p1=value))
    e.append(button('CustomButton', 'button_medium', -160, 190, 'LoadMenu', p1=0, p2=1, string='menucustommap'))
    e.append(text('menu_Custom', 'CustomWorld', -160, 180, width=190, font='font_extra_small'))
    e.append(button('CreateButton', 'button_medium', 160, 190, 'CreateNewGame'))
    e.append(text('menu_Create', 'Create', 160, 178, width=190))
    e += back_button() + explanation()
    write_scene('menunewgame', 'The new-game screen: name, size, type, difficulty; custom options; create.', e)


# The custom world options fit a 800 x 480 screen as the settings do: the rows
# scroll in a window below the title, above the Accept button that stays put.
CUSTOM_WINDOW_Y = 15


def custom_map():
    e = backdrop('panel_settings', y=SETTINGS_PANEL_Y)
    e.append(button('background_left', 'background_left', -512, -30))
    e.append(button('background_right', 'background_right', 512, -30))
    e.append(text('menu_CustomTitle', 'CustomWorld', 0, -145, width=600, font='font_medium', colour=BROWN))
    window = 'custommap_clipper'
    e.append(clipper(window, 'custommap_clipper', 0, CUSTOM_WINDOW_Y))
    scales = [('Montains', 'mountain', 'Mountains', 'AddMountains', 'ChangeMountainsLevel', 'SetMountainsLevel'),
              ('Forest', 'Forest', 'Forests', 'AddForests', 'ChangeForestsLevel', 'SetForestsLevel'),
              ('Monsters', 'Monsters', 'Monsters', 'AddMonsters', 'ChangeMonstersLevel', 'SetMonstersLevel'),
              ('Rivers', 'Rivers', 'Rivers', 'AddRivers', 'ChangeRiversLevel', 'SetRiversLevel'),
              ('Islands', 'Islands', 'Islands', 'AddIslands', 'ChangeIslandsLevel', 'SetIslandsLevel')]
    # The scale stays where the game reads the finger: 42 units a level from 37 left of the middle.
    for row, (part, label, key, add, change, marker) in enumerate(scales):
        y = -100 + 60 * row
        e.append(text('text_%s' % label, key, -205, y - 12, width=190, colour=BROWN, parent=window))
        e.append(button('Minus%s' % part, 'button_minus', -70, y, add, p1=-1, parent=window))
        e.append(button('Scale%s' % part, 'scale', 110, y, change, parent=window))
        e.append(button('ScaleMarker%s' % part, 'scalemarker', 110, y, marker, parent=window))
        e.append(button('Plus%s' % part, 'button_plus', 290, y, add, p1=1, parent=window))
    e.append(text('text_Hardcore', 'Hardcore', -205, 188, width=190, colour=BROWN, parent=window))
    e.append(button('Hardcore', 'toggle_off', 110, 200, 'ChangeHardcoreMode', parent=window))
    e.append(button('Help Hardcore', 'question_mark', 290, 200, 'LoadMenu', p1=0, p2=1, string='popuphelphardcore',
                    parent=window))
    e.append(button('seperationline', 'separation_line', 0, 245, parent=window))
    e.append(text('text_Force', 'ForceAreas', -205, 268, width=190, colour=BROWN, parent=window))
    e.append(button('Help force', 'question_mark', 290, 280, 'LoadMenu', p1=0, p2=1, string='popuphelpforce',
                    parent=window))
    areas = [('Dino', 'area_dino', 'ChangeForceDino', 'Dinosaurs'), ('Desert', 'area_desert', 'ChangeForceDesert',
                                                                      'Desert'),
             ('Snow', 'area_snow', 'ChangeForceSnow', 'Snow')]
    for column, (area, picture, action, key) in enumerate(areas):
        x = -240 + 160 * column
        e.append(button('%sImage' % area, picture, x, 345, parent=window))
        e.append(button('%sImageCheckBox' % area, 'toggle_off', x, 420, action, parent=window))
        e.append(text('text_%s' % area, key, x, 450, width=150, font='font_extra_small', colour=BROWN,
                      parent=window))
    e.append(button('RandomImageCheckBox', 'toggle_on', 240, 420, 'ChangeForceRandom', parent=window))
    e.append(text('text_Random', 'RandomArea', 240, 450, width=150, font='font_extra_small', colour=BROWN,
                  parent=window))
    e.append(button('AcceptButton', 'button_medium', 0, 195, 'AcceptAdvanceSettings'))
    e.append(text('menu_Accept', 'Accept', 0, 183, width=190))
    e += back_button()
    write_scene('menucustommap', 'The custom world options over the new-game screen.', e)


def character():
    # Laid out to fit a 800 x 480 screen; Random stands under the preview, clear of the sexes.
    e = backdrop()
    e.append(text('menu_CharacterTitle', 'CharacterTitle', 0, -205, width=600, font='font_medium', colour=BROWN))
    for name in ['ResultBody', 'ResultPants', 'ResultShirt', 'ResultHair']:
        # The editor dresses the preview at once; the file's picture only holds the place.
        e.append(button(name, 'skin_color_0', -250, 20))
        e.append(button(name + '2', 'skin_color_0', -250, 20))
    e.append(button('TurnLeft', 'arrow_left', -340, 120, 'MenuItemClick', p1=0))
    e.append(button('TurnRight', 'arrow_right', -160, 120, 'MenuItemClick', p1=1))
    e.append(button('Woman_Check', 'radio_button_empty', 20, -160, 'ChangeCaracteristic', p1=7, p2=1))
    e.append(text('menu_Woman', 'Woman', 100, -172, width=120, colour=BROWN))
    e.append(button('Male_Check', 'radio_button_full', 200, -160, 'ChangeCaracteristic', p1=7, p2=2))
    e.append(text('menu_Man', 'Man', 280, -172, width=120, colour=BROWN))
    steppers = [(0, 'SkinColor', 'skin_color_0', 'Skin'), (1, 'HairType', 'hair_color_0', 'HairType'),
                (2, 'HairColor', 'hair_color_0', 'HairColour'), (4, 'ShirtColor', 'shirt_color_0', 'ShirtColour'),
                (6, 'PantsColor', 'pants_color_0', 'PantsColour')]
    for row, (kind, element, picture, key) in enumerate(steppers):
        y = -110 + 50 * row
        e.append(text('menu_%s' % key, key, -10, y - 12, width=180, font='font_extra_small', colour=BROWN))
        e.append(button('Previous%d' % kind, 'arrow_left', 110, y, 'ChangeCaracteristic', p1=kind, p2=-1))
        e.append(button(element, picture, 190, y))
        if element == 'HairType':
            e.append(button('HairType2', picture, 190, y - 20))
        e.append(button('Next%d' % kind, 'arrow_right', 270, y, 'ChangeCaracteristic', p1=kind, p2=1))
    e.append(button('RandomButton', 'button_random', -250, 185, 'RandomCharacter'))
    e.append(text('menu_Random', 'Random', -250, 173, width=110, font='font_extra_small'))
    e.append(button('WriteNameBackground', 'textbox', 100, 145, 'WriteText', p1=1, p2=6, string='menu_NicknameResult'))
    e.append(text('menu_NicknameResult', 'DefaultName', 100, 130, width=290, colour=BROWN))
    e.append(button('AcceptButton', 'button_medium', 100, 205, 'AcceptCharacter'))
    e.append(text('menu_Accept', 'Accept', 100, 193, width=190))
    e += back_button() + explanation()
    write_scene('charactercreation', 'The character editor: look, preview facings, name.', e)


def movement():
    e = backdrop('panel_background')
    e.append(text('menu_MovementTitle', 'MovementTitle', 0, -130, width=500, font='font_medium', colour=BROWN))
    e.append(button('joystick', 'joystick_choice', -130, 20, 'MenuItemClick', p1=1))
    e.append(text('menu_Joystick', 'Joystick', -130, 100, width=220, font='font_extra_small', colour=BROWN))
    e.append(button('movementpad', 'movementpad', 130, 20, 'MenuItemClick', p1=0))
    e.append(text('menu_MovementPad', 'MovementPad', 130, 100, width=220, font='font_extra_small', colour=BROWN))
    write_scene('movementselection', 'The movement choice: joystick (free movement) or movement pad.', e)


# The saved games fit a 800 x 480 screen: a panel as low as the settings' one,
# wide enough for a row, and the rows scroll in a window below the title.
MYGAMES_WINDOW_Y = 36
MYGAMES_ROW_Y = -70


def my_games():
    e = backdrop('panel_list', scroll=True, y=SETTINGS_PANEL_Y)
    e.append(button('background_left', 'background_left', -512, -30))
    e.append(button('background_right', 'background_right', 512, -30))
    e.append(text('menu_MyGamesTitle', 'MyGames', 0, -145, width=400, font='font_medium', colour=BROWN))
    window = 'mygames_clipper'
    e.append(clipper(window, 'mygames_clipper', 0, MYGAMES_WINDOW_Y))
    for row in range(7):
        y = MYGAMES_ROW_Y - MYGAMES_WINDOW_Y + 70 * row
        e.append(button('Box%d' % row, 'row_box', 0, y, 'donothing', scroll=True, parent=window))
        e.append(button('Seal%d' % row, 'seal', -330, y, parent=window))
        e.append(button('ButtonPlay%d' % row, 'button_play_small', -260, y, 'MenuItemClick', p1=row, scroll=True,
                        parent=window))
        e.append(text('Name%d' % row, 'Game', -115, y - 16, width=190, align='left', colour=BROWN, parent=window))
        e.append(button('Clock%d' % row, 'clock', 0, y, parent=window))
        e.append(text('PlayTimeResult%d' % row, 'Game', 52, y - 11, width=70, font='font_extra_small',
                      colour=BROWN, parent=window))
        e.append(text('Level%d' % row, 'Game', 108, y - 11, width=40, font='font_extra_small', colour=BROWN,
                      parent=window))
        e.append(button('Difficulty%d' % row, 'difficulty1', 148, y, parent=window))
        e.append(button('Size%d' % row, 'mapsize0', 188, y, parent=window))
        e.append(button('Screenshot%d' % row, 'screenshot_mixed', 262, y, parent=window))
        e.append(button('TrashCan%d' % row, 'trashcan', 336, y, 'MenuItemInfo', p1=row, scroll=True, parent=window))
    # Over the placeholder row: the new-game slot.
    e.append(button('NewGameButton', 'button_newgame', 0, MYGAMES_ROW_Y, 'TryNewGame', scroll=True))
    e.append(text('menu_NewGame', 'NewGame', 0, MYGAMES_ROW_Y - 12, width=500))
    e.append(text('empty', 'NoSavedGame', 0, 30, width=600, colour=BROWN))
    e.append(text('Tip', 'Tip', 0, 205, width=680, font='font_extra_small', colour=BROWN))
    # The cloud backup's chooser at the top right, clear of the title.
    e.append(button('CloudButton', 'button_small', 160, 40, 'LoadMenu', p1=0, p2=1, string='popupbackuprestore',
                    rx='right', ry='top'))
    e.append(text('CloudButtonText', 'Cloud', 160, 48, width=120, rx='right', ry='top'))
    e += back_button()
    e.append(button('Explanation_background', 'explanation_background', 0, 106, 'donothing', ry='top'))
    e.append(text('Explanation', 'code_28', 0, 110, width=500, ry='top'))
    write_scene('menumygames', 'The saved-games list: seven recycled rows, the new-game slot over row 0; the '
                'cloud backup\'s chooser.', e)


def popup(name, comment, question, buttons, extra=(), resource='panel_background'):
    e = backdrop(resource)
    if question:
        e.append(text('popup_text', question, 0, -90, width=500, colour=BROWN))
    e += list(extra)
    for element, x, action, key, p1, string in buttons:
        e.append(button(element, 'button_medium', x, 100, action, p1=p1, string=string))
        e.append(text(element + '_text', key, x, 88, width=190))
    write_scene(name, comment, e)


def delete_game():
    popup('popupwarningdeletegame', 'Whether to delete a saved game.', 'DeleteGameQuestion',
          [('menuitemyes', -120, 'DeleteGame', 'Yes', None, None), ('menuitemno', 120, 'BackMenu', 'No', None, None)],
          [text('game_name', 'Game', 0, -20, width=500, font='font_medium', colour=BROWN)])


LANGUAGE_ROWS = 7
# The help and language lists fit a 800 x 480 screen in the settings' panel:
# their rows scroll in a window six rows high.
LIST_WINDOW_Y = -5
LIST_ROW_Y = -130


def list_rows(e, items, labels, key, font, selected=None):
    window = 'list_clipper'
    e.append(clipper(window, 'list_clipper', 0, LIST_WINDOW_Y))
    for row in range(LANGUAGE_ROWS):
        y = LIST_ROW_Y - LIST_WINDOW_Y + 50 * row
        e.append(button(items % row, 'menuitemsextrasmall_selector' if row == selected else 'menuitemsextrasmall',
                        0, y, 'MenuItemClick', p1=row, scroll=True, parent=window))
        e.append(text(labels % row, key, 0, y - 12, width=340, font=font, colour=BROWN, parent=window))


def language():
    e = backdrop('panel_settings', scroll=True, y=SETTINGS_PANEL_Y)
    list_rows(e, 'menutextitem%d', 'language_item%d', 'ChooseLanguage', 'font_small', selected=1)
    e.append(button('Up', 'arrow_up', 260, -80, 'Up'))
    e.append(button('Down', 'arrow_down', 260, 80, 'Down'))
    e.append(button('AcceptButton', 'button_medium', 0, 195, 'AcceptLanguage'))
    e.append(text('menu_Accept', 'Accept', 0, 183, width=190))
    e += back_button()
    write_scene('languageselection', 'The language choice: a blank row, then seven recycled rows.', e)


SETTING_ROWS = [
    # (button, action, string, toggle, label, key, second button, its action, its string)
    ('menu_language', 'LoadMenu', 'languageselection', False, 'menu_language_text', 'Language', None, None, None),
    ('menusound', 'ToggleSound', None, True, 'menu_sound_text', 'Sound', None, None, None),
    ('menumusic', 'ToggleMusic', None, True, 'menu_sound_music', 'Music', None, None, None),
    ('menucaveinfo', 'ToggleCaveInfo', None, True, 'menu_cave_info_text', 'CaveElements', 'menucaveinfoquestionmark',
     'LoadMenu', 'popuphelpcavedetail'),
    ('swapcontrol', 'ToggleControl', None, True, 'Swap_control_text', 'SwapControls', None, None, None),
    ('menuweather', 'ToggleWeather', None, True, 'Weather_text', 'Weather', 'menuweatherquestionmark', 'LoadMenu',
     'popuphelpweather'),
    ('menucredit', 'LoadMenu', 'credits', False, 'menu_credit', 'Credits', None, None, None),
    ('menuprivacy', 'PrivacyPolicy', None, False, 'menu_privacy', 'PrivacyPolicy', None, None, None),
    ('menureleasenote', 'LoadMenu', 'releasenotes', False, 'menu_releasnotestext', 'ReleaseNotes', None, None, None),
    ('menu_character', 'LoadMenu', 'charactercreation', False, 'menu_character_text', 'Character', None, None, None),
    ('menuchangemovement', 'LoadMenu', 'movementselection', False, 'menu_changemovement', 'Movement', None, None,
     None),
]


def top_tab_bar():
    """The in-game tab row along the screen's top edge, each tab with its icon, clear of the back button."""
    tabs = [('tab_equipment', 'tab_backpack', 'equipment'), ('tab_craft', 'tab_craft', 'menucreation'),
            ('tab_quest', 'tab_quest', 'menuquest'), ('tab_map', 'tab_treasure', 'menumap'),
            ('tab_book', 'tab_book', 'menuachievement')]
    marks = ['menu_exclamation_items_tabs', 'menu_exclamation_craft_tabs', 'QuestCompletedMark_tabs',
             'menu_exclamation_treasure_tabs', 'menu_exclamation_book_tabs']
    e = []
    for column, ((tab, picture, target), mark) in enumerate(zip(tabs, marks)):
        x = -140 + 70 * column
        e.append(button(tab, picture, x, 2, 'LoadTabMenu', p1=0, string=target, ry='top'))
        e.append(button(mark, 'exclamation', x + 24, 2, ry='top'))
    return e




def settings(name, in_game):
    e = [button('menutransparent', 'black', 0, 0, 'donothing', transparent=40, full=True, scroll=True),
         button('popup_background', 'panel_settings', 0, SETTINGS_PANEL_Y, 'donothing', scroll=True),
         clipper('settings_clipper', 'settings_clipper', 0, SETTINGS_WINDOW_Y)]
    rows = list(SETTING_ROWS)
    if in_game:
        rows.append(('menuresetlocation', 'LoadMenu', 'popupresetlocation', False, 'reset_location', 'ResetLocation',
                     None, None, None))
    window = 'settings_clipper'
    for row, (element, action, string, is_toggle, label, key, second, second_action, second_string) in enumerate(rows):
        y = -95 - SETTINGS_WINDOW_Y + 60 * row
        e.append(text(label, key, -140, y - 12, width=300, align='left', colour=BROWN, parent=window))
        e.append(button(element, 'toggle_off' if is_toggle else 'arrow_right', 150, y, action, p1=0,
                        string=string, scroll=True, parent=window))
        if second:
            e.append(button(second, 'question_mark', 250, y, second_action, p1=0, p2=1, string=second_string,
                            parent=window))
    e.append(text('menu_SettingsTitle', 'Settings', 0, -145, width=600, font='font_medium', colour=BROWN))
    e.append(button('menuhelp', 'question_mark', 40, 40, 'LoadMenu', p1=0, string='menufaq', rx='right', ry='top'))
    if in_game:
        e += top_tab_bar()
        # Why the support download waits for the title menu.
        e.append(button('Explanation_background', 'explanation_background', 0, EXPLANATION_Y, 'donothing'))
        e.append(text('Explanation', 'SupportDownloadInGame', 0, EXPLANATION_Y - 12, width=540))
    e += back_button()
    comment = 'The settings inside a game, with the tab bar.' if in_game else 'The settings from the title menu.'
    write_scene(name, comment, e)


def credit_labels():
    names = ['menu_Credits'] + ['menu_Game%d' % i for i in range(1, 5)] + \
        ['menu_Title%d' % i for i in range(2, 11)] + ['menu_Text%d' % i for i in range(2, 59)]
    return names


def credits():
    e = [button('menutransparent', 'black', 0, 0, 'donothing', full=True)]
    y = 60
    for name in credit_labels():
        font = 'font_medium' if name == 'menu_Credits' else 'font_small' if 'Title' in name or 'Game' in name \
            else 'font_extra_small'
        e.append(text(name, 'Credits' if name == 'menu_Credits' else 'credit_' + name[5:], 0, y, width=800,
                      font=font, ry='bottom'))
        y -= 45
    e.append(button('menuclose', 'menuback', 100, 40, 'MenuItemInfo', rx='right', ry='top'))
    e += back_button()
    write_scene('credits', 'The credits: 71 labels that roll up from below the screen.', e)


def faq():
    e = backdrop('panel_settings', scroll=True, y=SETTINGS_PANEL_Y)
    list_rows(e, 'menutextitem%d', 'menu_item%d', 'FAQTitle', 'font_extra_small')
    e += back_button()
    write_scene('menufaq', 'The help list: a header row and seven recycled rows of questions.', e)
    d = backdrop('panel_settings', y=SETTINGS_PANEL_Y)
    d.append(text('menu_Title', 'FAQTitle', 0, -145, width=560, colour=BROWN))
    d.append(text('Desciption', 'FAQTitle', 0, -80, width=580, font='font_extra_small', colour=BROWN))
    d += back_button()
    write_scene('menufaqdetail', 'One help answer: its question and its answer.', d)


def release_notes():
    e = backdrop('panel_settings', y=SETTINGS_PANEL_Y)
    e.append(text('menu_ReleaseNotes', 'ReleaseNotes', 0, -145, width=500, font='font_medium', colour=BROWN))
    e.append(clipper('backgroundclipper', 'releasenotes_clipper', 0, 50))
    e += back_button()
    write_scene('releasenotes', 'The release notes: their items are made in the window by the screen.', e)


def intro():
    e = [button('menutransparent', 'black', 0, 0, 'donothing', full=True)]
    for page in range(1, 7):
        e.append(button('image%d' % page, 'intro_image%d' % page, 0, -110))
    for page in range(1, 7):
        e.append(text('intro_text%d' % page, 'IntroText%d' % page, 0, 240, width=800))
    write_scene('intro', 'The story intro: six pictures and six texts that roll up.', e)


def final_cutscene():
    e = [text('finalcutscene%d' % k, 'FinalText%d' % k, 0, 0, width=800) for k in range(1, 6)]
    write_scene('finalcutscene', 'The final cut-scene: five texts rolling over the game.', e)


OK = ('menuitemyes', 0, 'BackMenu', 'menu_ok', None, None)


def generic_popups():
    helps = [('popuphelpbackup', 'HelpBackup'), ('popuphelphardcore', 'HelpHardcore'),
             ('popuphelpforce', 'HelpForce'), ('popuphelpbook', 'HelpBook'),
             ('popuphelpcreateonlinegame', 'HelpCreateOnlineGame'), ('helplocatetreasuremap', 'HelpLocateTreasureMap'),
             ('popuplowdiskspace', 'LowDiskSpace'), ('smarttransferexplanation', 'SmartTransferHelp'),
             ('popupcontinuegame', 'ContinueGameText'), ('popuphelpcavedetail', 'HelpCaveDetail'),
             ('popuphelpweather', 'HelpWeather'), ('popuphelpnoconnectionserver', 'HelpNoConnection'),
             ('popuphelpinfernoscore', 'HelpInfernoScore')]
    for name, key in helps:
        popup(name, 'A help or notice popup, closed by its button.', key, [OK])
    yes_no = [('popupdeletelootchest', 'DeleteLootChestQuestion', 'DeleteItem', None),
              ('popupwarningdeletequest', 'DeleteQuestQuestion', 'DeleteQuest', None),
              ('popupwarningremovehouse', 'RemoveHouseQuestion', 'RemoveHouse', None)]
    for name, key, action, p1 in yes_no:
        popup(name, 'A confirmation: yes acts, no closes.', key,
              [('menuitemyes', -120, action, 'Yes', p1, None), ('menuitemno', 120, 'BackMenu', 'No', None, None)])
    popup('popupchoosecavedetail', 'Whether the maps show cave details.', 'ChooseCaveDetail',
          [('menuitemyes', -120, 'SelectShowCaveInfo', 'Yes', 1, None),
           ('menuitemno', 120, 'SelectShowCaveInfo', 'No', 0, None)])
    popup('popupdeleteitem', 'Whether to delete the picked item.', 'DeleteItemQuestion',
          [('menuitemyes', -120, 'DeleteItem', 'Yes', None, None), ('menuitemno', 120, 'BackMenu', 'No', None, None)],
          [button('itemimage', 'inventory_case', 0, -10)])
    popup('popupconfirmteleport', 'Whether to teleport home or to the map\'s own exit.', None,
          [('menuitemyes', -120, 'Teleport', 'Yes', 0, None), ('menuitemno', 120, 'BackMenu', 'No', None, None)],
          [text('menu_questionteleport', 'Interface_40', 0, -100, width=500, colour=BROWN),
           button('teleporthome', 'teleport_orb_home', 0, -10)])
    popup('popuprategame', 'Whether to rate the game: later, never or now.', 'RateQuestion',
          [('menuitemlater', -180, 'Rate', 'RateLater', 0, None), ('menuitemnever', 0, 'Rate', 'RateNever', 1, None),
           ('menuitemyes', 180, 'Rate', 'RateNow', 2, None)])
    popup('popupdiewatchmovie', 'The revive offer after a death: a video, diamonds, or not.', None,
          [('menuitemno', 0, 'NotRevive', 'No', None, None)],
          [text('menu_question1', 'Interface_17', 0, -120, width=500, colour=BROWN),
           text('menu_question2', 'Interface_18', 0, -80, width=500, font='font_extra_small', colour=BROWN),
           button('menuitem1', 'button_medium', -120, 20, 'Revive'),
           button('menuitem2', 'revive_diamond', 40, 20, 'ReviveDiamond'),
           text('number_diamond', 'Game', -40, 8, width=60, colour=BROWN)])


def write_scenes():
    new_game()
    custom_map()
    character()
    movement()
    my_games()
    delete_game()
    language()
    settings('mainsettings', False)
    settings('gamesettings', True)
    credits()
    faq()
    release_notes()
    intro()
    final_cutscene()
    generic_popups()


# --- texts ---------------------------------------------------------------------------

def texts():
    """(key, English, French) of every text the front end names."""
    t = [
        ('Game', 'Game', 'Partie'), ('NewGame', 'New game', 'Nouvelle partie'),
        ('WorldSize', 'World size', 'Taille du monde'), ('WorldType', 'World type', 'Type de monde'),
        ('Difficulty', 'Difficulty', 'Difficulté'), ('CustomWorld', 'Custom world', 'Monde sur mesure'),
        ('Create', 'Create', 'Créer'), ('code_27', 'The name needs 3 to 35 letters.',
                                        'Le nom demande de 3 à 35 lettres.'),
        ('Mountains', 'Mountains', 'Montagnes'), ('Forests', 'Forests', 'Forêts'), ('Monsters', 'Monsters', 'Monstres'),
        ('Rivers', 'Rivers', 'Rivières'), ('Islands', 'Islands', 'Îles'), ('Hardcore', 'Hardcore', 'Extrême'),
        ('ForceAreas', 'Force areas', 'Régions imposées'), ('Dinosaurs', 'Dinosaurs', 'Dinosaures'),
        ('Desert', 'Desert', 'Désert'), ('Snow', 'Snow', 'Neige'), ('RandomArea', 'Random area', 'Région au hasard'),
        ('Accept', 'Accept', 'Valider'), ('CharacterTitle', 'Your character', 'Votre personnage'),
        ('Woman', 'Woman', 'Femme'), ('Man', 'Man', 'Homme'), ('Skin', 'Skin', 'Peau'),
        ('HairType', 'Hair', 'Coiffure'), ('HairColour', 'Hair colour', 'Couleur des cheveux'),
        ('ShirtColour', 'Shirt', 'Chemise'), ('PantsColour', 'Trousers', 'Pantalon'),
        ('Random', 'Random', 'Au hasard'), ('DefaultName', 'Hero', 'Héros'),
        ('code_40', 'The name needs 3 to 20 letters.', 'Le nom demande de 3 à 20 lettres.'),
        ('MovementTitle', 'How do you want to move?', 'Comment voulez-vous vous déplacer ?'),
        ('Joystick', 'Joystick', 'Joystick'), ('MovementPad', 'Movement pad', 'Croix directionnelle'),
        ('MyGames', 'My games', 'Mes parties'), ('NoSavedGame', 'No saved game yet.', 'Aucune partie pour l\'instant.'),
        ('Tip', 'Tip:', 'Astuce :'), ('code_46', 'You cannot have more games.', 'Vous ne pouvez pas avoir plus de parties.'),
        ('DeleteGameQuestion', 'Delete this game for good?', 'Supprimer cette partie pour de bon ?'),
        ('Yes', 'Yes', 'Oui'), ('No', 'No', 'Non'), ('ChooseLanguage', 'Choose your language', 'Choisissez votre langue'),
        ('English', 'English', 'English'), ('Traditional Chinese', 'Traditional Chinese', '繁體中文'),
        ('French', 'Français', 'Français'), ('Italian', 'Italiano', 'Italiano'), ('German', 'Deutsch', 'Deutsch'),
        ('Spanish', 'Español', 'Español'), ('Russian', 'Russian', 'Russe'), ('Korean', 'Korean', 'Coréen'),
        ('Japanese', 'Japanese', 'Japonais'), ('Portuguese', 'Português', 'Português'), ('Polish', 'Polski', 'Polski'),
        ('Turkish', 'Türkçe', 'Türkçe'), ('Thai', 'Thai', 'Thaï'), ('Indonesian', 'Bahasa Indonesia',
                                                                      'Bahasa Indonesia'),
        ('Language', 'Language', 'Langue'), ('Sound', 'Sound', 'Son'), ('Music', 'Music', 'Musique'),
        ('CaveElements', 'Cave details on the map', 'Détails des grottes sur la carte'),
        ('SwapControls', 'Swap the controls', 'Inverser les commandes'), ('Weather', 'Weather', 'Météo'),
        ('Credits', 'Credits', 'Crédits'), ('PrivacyPolicy', 'Privacy policy', 'Confidentialité'),
        ('ReleaseNotes', 'Release notes', 'Notes de version'), ('Character', 'Character', 'Personnage'),
        ('Movement', 'Movement', 'Déplacement'), ('ResetLocation', 'Reset location', 'Revenir au centre'),
        ('SupportDownloadInGame', 'Leave the game for the title menu to receive a save from support.',
         'Quittez la partie pour le menu principal pour recevoir une sauvegarde du support.'),
        ('FAQTitle', 'Questions and answers', 'Questions et réponses'),
        ('New features', 'New features', 'Nouveautés'), ('Modifications', 'Modifications', 'Modifications'),
        ('Bug Fixes', 'Bug Fixes', 'Corrections'), ('-', '-', '-'),
        ('ReleaseNotesTitle_0', 'Version 1.4.0', 'Version 1.4.0'),
        ('ReleaseNotesTitle_1', 'Version 1.4.1', 'Version 1.4.1'),
        ('ReleaseNotesTitle_2', 'Version 1.4.2', 'Version 1.4.2'),
        ('ReleaseNotes_0_0', 'The tower opens its doors.', 'La tour ouvre ses portes.'),
        ('ReleaseNotes_0_1', 'Villagers hand out longer quests.', 'Les villageois donnent des quêtes plus longues.'),
        ('ReleaseNotes_0_2', 'Three new collections.', 'Trois nouvelles collections.'),
        ('ReleaseNotes_1_0', 'Cloud backups of your games.', 'Sauvegardes de vos parties en ligne.'),
        ('ReleaseNotes_1_100', 'Fishing is quicker.', 'La pêche est plus rapide.'),
        ('ReleaseNotes_1_200', 'Chests no longer forget their coins.', 'Les coffres n\'oublient plus leurs pièces.'),
        ('ReleaseNotes_1_201', 'The map shows its pins again.', 'La carte montre de nouveau ses repères.'),
        ('ReleaseNotes_2_0', 'Custom worlds with forced areas.', 'Mondes sur mesure avec régions imposées.'),
        ('ReleaseNotes_2_1', 'A movement pad besides the joystick.', 'Une croix directionnelle en plus du joystick.'),
        ('ReleaseNotes_2_150', 'The saved games list scrolls smoothly.', 'La liste des parties défile en douceur.'),
        ('Interface_17', 'You died!', 'Vous êtes mort !'),
        ('Interface_18', 'Come back to life where you fell?', 'Revenir à la vie là où vous êtes tombé ?'),
        ('Interface_21', 'Your light went out!', 'Votre lumière s\'est éteinte !'),
        ('Interface_22', 'Get a new light and go on?', 'Prendre une nouvelle lumière et continuer ?'),
        ('Interface_39', 'Teleport to the exit of this place?', 'Vous téléporter à la sortie de ce lieu ?'),
        ('Interface_40', 'Teleport home?', 'Vous téléporter chez vous ?'),
        ('HelpBackup', 'Backups keep a copy of your games in your cloud storage.',
         'Les sauvegardes gardent une copie de vos parties en ligne.'),
        ('HelpHardcore', 'In hardcore mode a death ends the game for good.',
         'En mode extrême, une mort termine la partie pour de bon.'),
        ('HelpForce', 'Forced areas always appear in the new world.',
         'Les régions imposées apparaissent toujours dans le nouveau monde.'),
        ('HelpBook', 'The book keeps your achievements, collections and monsters.',
         'Le livre garde vos succès, collections et monstres.'),
        ('HelpCreateOnlineGame', 'Online games need a connection.', 'Les parties en ligne demandent une connexion.'),
        ('HelpLocateTreasureMap', 'Follow the map to the treasure and dig there.',
         'Suivez la carte jusqu\'au trésor et creusez.'),
        ('LowDiskSpace', 'Your device is short of storage: the game may not save.',
         'Votre appareil manque de place : la partie pourrait ne pas être sauvegardée.'),
        ('SmartTransferHelp', 'Smart transfer moves every stack the chest already holds.',
         'Le transfert malin range chaque pile que le coffre contient déjà.'),
        ('RateQuestion', 'Do you enjoy the game?', 'Le jeu vous plaît ?'), ('RateLater', 'Later', 'Plus tard'),
        ('RateNever', 'Never', 'Jamais'), ('RateNow', 'Rate it', 'Le noter'),
        ('ContinueGameText', 'Your game goes on.', 'Votre partie continue.'),
        ('DeleteQuestQuestion', 'Give up this quest?', 'Abandonner cette quête ?'),
        ('RemoveHouseQuestion', 'Take this house down?', 'Démonter cette maison ?'),
        ('DeleteLootChestQuestion', 'Throw this chest away?', 'Jeter ce coffre ?'),
        ('DeleteItemQuestion', 'Throw this item away?', 'Jeter cet objet ?'),
        ('HelpCaveDetail', 'Explored caves can show what they hold on the map.',
         'Les grottes explorées peuvent montrer leur contenu sur la carte.'),
        ('HelpWeather', 'Rain and snow come and go with the weather.', 'La pluie et la neige vont et viennent.'),
        ('HelpNoConnection', 'The game server cannot be reached.', 'Le serveur du jeu est injoignable.'),
        ('HelpInfernoScore', 'Each tower floor scores by time, damage taken and overkill.',
         'Chaque étage de la tour se note au temps, aux dégâts reçus et aux coups en trop.'),
        ('ChooseCaveDetail', 'Show cave details on the map?', 'Montrer les détails des grottes sur la carte ?'),
    ]
    for i in range(1, 25):
        t.append(('QuickHelp%d' % i, 'Quick help %d: keep a torch for the caves.' % i,
                  'Aide %d : gardez une torche pour les grottes.' % i))
    for i in range(20):
        t.append(('FAQ%d' % i, 'Question %d: how does it work?' % (i + 1), 'Question %d : comment ça marche ?' % (i + 1)))
        t.append(('FAQAnswer%d' % i, 'Answer %d: explore, gather and build.' % (i + 1),
                  'Réponse %d : explorez, récoltez et construisez.' % (i + 1)))
    for page in range(1, 7):
        t.append(('IntroText%d' % page, 'Once upon a time, part %d of the tale of Hollowmere.' % page,
                  'Il était une fois, partie %d du conte de Hollowmere.' % page))
    for k in range(1, 6):
        t.append(('FinalText%d' % k, 'The end, line %d.' % k, 'Fin, ligne %d.' % k))
    for name in credit_labels()[1:]:
        t.append(('credit_' + name[5:], 'Credit %s' % name[5:], 'Crédit %s' % name[5:]))
    return t


BEGIN = '<!-- front end: written by tools/content/make_front_end.py -->'
END = '<!-- end of the front end -->'


def write_texts():
    blocks.write_texts(texts(), BEGIN, END)


def main():
    write_atlas()
    write_scenes()
    write_texts()


if __name__ == '__main__':
    main()
