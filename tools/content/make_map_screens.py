#!/usr/bin/env python3
"""Writes the map screens' content into data/: the atlas kvol_res/map0.plist with
its picture map0.png (fog, markers, pins, frame pieces, arrow and the screens'
buttons), the scene files of the full map, the pin dialog, the treasure list,
detail and locator, the quest map and the portal map, and their texts in English
and French between the map-screen markers of kvol_scenes/text.data.
Run from anywhere: python3 tools/content/make_map_screens.py"""

import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import content_blocks as blocks  # noqa: E402
import make_content  # noqa: E402
from make_front_end import attributes, top_tab_bar  # noqa: E402
from make_hud import box, disc, over, ring, shape  # noqa: E402

Picture = make_content.Picture

CLEAR = (0, 0, 0, 0)
FOG = (28, 30, 38, 240)
BROWN = (92, 58, 30, 255)
GOLD = (222, 178, 70, 255)
WHITE = (250, 250, 245, 255)
RED = (214, 40, 52, 255)
PARCHMENT = (236, 214, 170, 255)
PIN_COLOURS = [(214, 40, 52, 255), (58, 96, 200, 255), (62, 160, 82, 255), (240, 200, 40, 255),
               (150, 70, 180, 255)]


# --- pictures ------------------------------------------------------------------------

def pin(colour):
    """A round head over a point at the bottom middle."""
    picture = shape(12, 16, disc(0.5, 0.34, 0.42), colour)
    over(picture, lambda x, y: y > 0.6 and abs(x - 0.5) <= (1.0 - y) * 0.6, colour)
    return over(picture, disc(0.5, 0.34, 0.15), WHITE)


def flag(colour):
    picture = Picture(10, 12)
    picture.fill(1, 0, 1, 12, BROWN)
    picture.fill(2, 0, 8, 6, colour)
    return picture


def arrow():
    """Points up: the locator turns it toward the treasure."""
    head = lambda x, y: y <= 0.45 and abs(x - 0.5) <= y * 1.05
    shaft = lambda x, y: 0.45 < y <= 1.0 and abs(x - 0.5) <= 0.16
    picture = shape(16, 24, head, WHITE)
    return over(picture, shaft, WHITE)


def plus_minus(sign):
    picture = shape(64, 64, disc(0.5, 0.5, 0.47), BROWN)
    over(picture, disc(0.5, 0.5, 0.40), PARCHMENT)
    picture.fill(18, 29, 28, 6, BROWN)
    if sign == '+':
        picture.fill(29, 18, 6, 28, BROWN)
    return picture


def pictures():
    result = [('fog', box(11, 11, FOG)),
              ('flag', flag(RED)),
              ('questpos', flag(GOLD)),
              ('contour_fullmap_h', box(2, 8, BROWN)),
              ('contour_fullmap_v', box(8, 2, BROWN)),
              ('arrow', arrow()),
              ('transparentdot', box(2, 2, CLEAR)),
              ('tutorialicon', shape(64, 64, disc(0.5, 0.5, 0.46), GOLD)),
              ('zoom_in_button', plus_minus('+')),
              ('zoom_out_button', plus_minus('-')),
              ('add_pin_button', shape(64, 64, disc(0.5, 0.5, 0.47), BROWN)),
              ('pinselected', shape(56, 56, ring(0.5, 0.5, 0.5, 0.1), GOLD)),
              ('map_x', shape(64, 64, lambda x, y: abs(x - y) <= 0.12 or abs(x + y - 1) <= 0.12, RED)),
              ('map_cover', box(352, 224, CLEAR, BROWN, 8)),
              ('metal_detector', shape(48, 48, ring(0.5, 0.4, 0.32, 0.12), (150, 150, 160, 255))),
              ('metal_detector_background', box(160, 64, (40, 46, 60, 200), GOLD))]
    for frame, radius in ((1, 0.48), (2, 0.36)):
        result.append(('mypos_%03d' % frame, shape(8, 8, ring(0.5, 0.5, radius, 0.22), (255, 255, 255, 255))))
    for colour, rgba in enumerate(PIN_COLOURS):
        result.append(('pin_%d' % colour, pin(rgba)))
        result.append(('pinchoice_%d' % colour, shape(48, 48, disc(0.5, 0.5, 0.44), rgba)))
    return result


def write_atlas():
    make_content.write_atlas('map0', pictures(), 1024, 512)


# --- scene files ---------------------------------------------------------------------

TEXT_BROWN = (51, 27, 0, 255)
TEXT_WHITE = (255, 255, 255, 255)


def button(name, resource, x=0, y=0, action=None, p1=None, string=None, rx='middle', ry='middle', parent=None,
           scroll=False, transparent=None, full=False):
    pairs = [('name', name), ('parent', parent), ('resource', resource), ('action', action), ('Parameter1', p1),
             ('ParameterSring', string), ('posx', x), ('posy', y), ('posxrelative', rx), ('posyrelative', ry),
             ('transparent', transparent), ('allowscroll', 'true' if scroll else None),
             ('fullwidth', '' if full else None), ('fullheight', '' if full else None)]
    return '\t\t<button %s/>' % attributes(pairs)


def text(name, label, x, y, width=300, font='font_small', align='center', colour=TEXT_BROWN, rx='middle',
         ry='middle'):
    pairs = [('name', name), ('label', label), ('font', font), ('x', x), ('y', y), ('width', width),
             ('posxrelative', rx), ('posyrelative', ry), ('align', align), ('colorR', colour[0]),
             ('colorG', colour[1]), ('colorB', colour[2]), ('colorA', colour[3])]
    return '\t\t<text %s/>' % attributes(pairs)


def clipper(name, resource):
    return '\t\t<clipper %s/>' % attributes([('name', name), ('resource', resource), ('posx', 0), ('posy', 0),
                                             ('posxrelative', 'middle'), ('posyrelative', 'middle')])


def write_scene(name, comment, elements):
    blocks.write_scene(name, comment + ' Written by tools/content/make_map_screens.py.', elements,
                       ['map0', 'front0', 'main0', 'main_gameplay0'], ['sound_menu_click', 'sound_close_menu'])


def back_button():
    return button('menuback', 'menuback', 40, 40, 'BackMenu', rx='left', ry='top')


def black_screen():
    # Lets every touch pass: the screen's own buttons decide.
    return button('menutransparent', 'black', full=True)


def full_map():
    e = [black_screen(),
         # A tap anywhere: a pin inside the square, closing outside it.
         button('MapBackgroundBehind', 'black', action='MenuItemClick', scroll=True),
         clipper('backgroundclipper', 'transparentdot'),
         button('MapBackground', 'transparentdot', parent='backgroundclipper'),
         button('mypos', 'mypos', parent='backgroundclipper'),
         button('teleportpos', 'flag', parent='backgroundclipper'),
         button('zoom_in', 'zoom_in_button', action='Zoom_in'),
         button('zoom_out', 'zoom_out_button', action='Zoom_out'),
         button('pin_button', 'add_pin_button', action='AddPin'),
         button('tutorialicon', 'tutorialicon', -320, -200)]
    write_scene('fullmap', 'The full map: the near view and the world view in a square.', e)


def pin_dialog():
    e = [button('menutransparent', 'black', action='donothing', transparent=40, full=True),
         button('menubackground', 'panel_background', action='donothing'),
         text('Title', 'AddPinTitle', 0, -125, width=480, font='font_medium'),
         button('menuclose', 'menuback', 250, -130, 'BackMenu')]
    for colour in range(5):
        e.append(button('pincolor%d' % colour, 'pinchoice_%d' % colour, -160 + 80 * colour, -50, 'SetPinSelected',
                        p1=colour))
    e += [button('pinselected', 'pinselected', -160, -50),
          button('WritePinBackground', 'textbox', 0, 30, 'WriteText', string='menu_PinTextResult'),
          text('menu_PinTextResult', 'code_79', 0, 22, width=280, align='center'),
          button('menuok', 'button_small', -90, 110, 'MenuItemClick'),
          text('text_ok', 'menu_ok', -90, 100, width=110, colour=TEXT_WHITE),
          button('menucancel', 'button_small', 90, 110, 'BackMenu'),
          text('text_cancel', 'PinCancel', 90, 100, width=110, colour=TEXT_WHITE),
          button('menudelete', 'trashcan', 230, 110, 'MenuItemInfo')]
    write_scene('popupaddpin', 'The pin dialog over the full map.', e)


def treasure_list():
    e = [button('menutransparent', 'black', action='donothing', transparent=40, full=True, scroll=True),
         button('popup_background', 'panel_large', action='donothing', scroll=True)]
    # Seven recycled rows 100 pixels apart; row 0 starts as the blank top row,
    # and the first treasure's row clears the tab bar of a 800 x 480 screen.
    for row in range(7):
        y = -220 + 100 * row
        e += [button('menutextitem%d' % row, 'menuitemsextrasmall', 40, y, 'MenuItemClick', p1=row, scroll=True),
              button('menuiconitem%d' % row, 'transparentdot', -190, y),
              button('cover%d' % row, 'map_cover', -190, y),
              button('x%d' % row, 'map_x', -190, y),
              text('menu_item%d' % row, 'TreasureMap', 30, y - 9, width=260, align='left'),
              text('menu_item_part_%d' % row, 'Part', 30, y + 11, width=260, font='font_extra_small', align='left'),
              button('menuinfoitem%d' % row, 'question_mark', 250, y, 'MenuItemInfo', p1=row, scroll=True)]
    e += top_tab_bar()
    e.append(back_button())
    write_scene('menumap', 'The treasure maps tab: one row a treasure map, seven rows recycled.', e)


def treasure_detail():
    e = [button('menutransparent', 'black', action='donothing', transparent=40, full=True),
         button('popup_background', 'panel_large', action='donothing'),
         button('map_icon', 'transparentdot', 0, -60),
         text('Part', 'Part', 0, 90, width=400),
         button('MetalDetectorbackground', 'metal_detector_background', -200, 180),
         button('MetalDetector', 'metal_detector', -200, 180),
         button('LocateButton', 'button_medium', 0, 180, 'MenuItemClick'),
         text('LocateText', 'LocateTreasure', 0, 170, width=190, colour=TEXT_WHITE),
         back_button()]
    write_scene('detailmap', 'A treasure map: its picture, the parts found and the locate button.', e)


def overview(name, comment, picture, markers):
    e = [black_screen(), button(picture, 'transparentdot')]
    e += [button(marker, resource) for marker, resource in markers]
    e.append(back_button())
    write_scene(name, comment, e)


def write_scenes():
    full_map()
    pin_dialog()
    treasure_list()
    treasure_detail()
    overview('locatetreasure', 'The treasure locator: the whole world, the player and an arrow.', 'map_icon',
             [('mypos', 'mypos'), ('arrow', 'arrow')])
    overview('questmap', 'The quest map: the whole world, the player and the quest giver.', 'MapBackground',
             [('mypos', 'mypos'), ('questpos', 'questpos')])
    overview('portal', 'The portal map: the whole world with a button on every portal.', 'MapBackground', [])


# --- texts ---------------------------------------------------------------------------

def texts():
    """(key, English, French) of every text the map screens name."""
    return [
        ('code_56', 'There is already a pin close by.', 'Il y a déjà un repère tout près.'),
        ('code_79', 'Tap to write a label', 'Touchez pour écrire une étiquette'),
        ('Interface_29', 'Change this pin', 'Modifier ce repère'),
        ('Part', 'Part', 'Partie'),
        ('AddPinTitle', 'New pin', 'Nouveau repère'),
        ('PinCancel', 'Cancel', 'Annuler'),
        ('TreasureMap', 'Treasure map', 'Carte au trésor'),
        ('LocateTreasure', 'Locate', 'Localiser'),
    ]


BEGIN = '<!-- map screens: written by tools/content/make_map_screens.py -->'
END = '<!-- end of the map screens -->'


def write_texts():
    blocks.write_texts(texts(), BEGIN, END)


def main():
    write_atlas()
    write_scenes()
    write_texts()


if __name__ == '__main__':
    main()
