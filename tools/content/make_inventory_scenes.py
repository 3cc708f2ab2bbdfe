#!/usr/bin/env python3
"""Writes the scene files of the inventory windows (backpack, equipment, loot and
storage chests, selling and the item details) and their picture sheet
kvol_res/inventory0.plist with its atlas inventory0.png: flat pictures, one a
name. The Delete buttons open the front end's generic "popupdeleteitem"
(make_front_end.py), whose yes button says "DeleteItem". Positions are those
of the large layout with each panel centred on the screen; the windows move
their panels aside at run time, and up (and the lower rows closer) on smaller
screens. Positions and panel heights are chosen so that every window with the
backpack beside it stays on the smallest screen of each class: 800 x 480
compact (panels 35 higher, 410 high; the HUD's hot bar is drawn over the
lowest 74 pixels there, so no button goes below them), a logical 960 x 540 medium (25
higher, 486 high) and 640 high large.
Run from anywhere: python3 tools/content/make_inventory_scenes.py"""

import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import draw_things  # noqa: E402
import icons  # noqa: E402
import make_content  # noqa: E402
import plist_sheet  # noqa: E402

ROOT = make_content.ROOT

PANEL = (74, 52, 34, 255)
PANEL_EDGE = (234, 199, 143, 255)
SLOT = (120, 88, 56, 255)
SLOT_EDGE = (60, 40, 24, 255)
SELECTED = (250, 220, 120, 255)
BUTTON = (150, 110, 60, 255)
GREY = (110, 110, 110, 255)
CLEAR = (0, 0, 0, 0)

# name: (width, height, fill, edge)
PICTURES = {
    'inventory_case': (64, 64, SLOT, SLOT_EDGE),
    'inventory_case_selected': (64, 64, SLOT, SELECTED),
    'equipment_case': (64, 64, SLOT, SLOT_EDGE),
    'equipment_case_selected': (64, 64, SLOT, SELECTED),
    'seedselector_highlight_empty': (64, 64, SLOT, SLOT_EDGE),
    'seedselector_highlight': (64, 64, SLOT, SELECTED),
    'hotbar_spot': (64, 64, SLOT, SLOT_EDGE),
    'hotbar_spot_selected': (64, 64, SLOT, SELECTED),
    'item_transparent': (32, 32, CLEAR, CLEAR),
    'menutransparentbackground': (32, 32, CLEAR, CLEAR),
    'smallexclamation': (12, 20, (230, 40, 30, 255), (255, 255, 255, 255)),
    'itemhpbackground': (44, 6, (30, 30, 30, 255), (30, 30, 30, 255)),
    'monster_life': (40, 4, (60, 200, 60, 255), (60, 200, 60, 255)),
    'backpack_background': (432, 580, PANEL, PANEL_EDGE),
    'backpack_background_medium': (432, 486, PANEL, PANEL_EDGE),
    'backpack_background_small': (362, 410, PANEL, PANEL_EDGE),
    'backpack_clipper': (430, 360, CLEAR, CLEAR),
    'backpack_clipper_small': (360, 300, CLEAR, CLEAR),
    'BackpackAction': (120, 40, BUTTON, PANEL_EDGE),
    'coin': (24, 24, (240, 200, 40, 255), (160, 120, 20, 255)),
    'button_smart_transfer': (56, 40, BUTTON, PANEL_EDGE),
    'button_delete': (56, 40, (170, 60, 50, 255), PANEL_EDGE),
    'tab_backpack': (56, 56, BUTTON, PANEL_EDGE),
    'tab_craft': (56, 56, BUTTON, PANEL_EDGE),
    'tab_quest': (56, 56, BUTTON, PANEL_EDGE),
    'tab_treasure': (56, 56, BUTTON, PANEL_EDGE),
    'tab_book': (56, 56, BUTTON, PANEL_EDGE),
    'tab_settings': (56, 56, BUTTON, PANEL_EDGE),
    'tab_exit': (56, 56, (170, 60, 50, 255), PANEL_EDGE),
    'quest_completed_mark': (16, 16, (60, 200, 60, 255), (255, 255, 255, 255)),
    'equipment_background': (432, 580, PANEL, PANEL_EDGE),
    'equipment_background_medium': (432, 486, PANEL, PANEL_EDGE),
    'equipment_background_small': (362, 410, PANEL, PANEL_EDGE),
    'equipment_figure': (200, 340, (96, 70, 46, 255), (96, 70, 46, 255)),
    'equipment_background_girl': (200, 340, (110, 70, 70, 255), (110, 70, 70, 255)),
    'menuclose': (40, 40, (170, 60, 50, 255), PANEL_EDGE),
    'character_detail': (48, 40, BUTTON, PANEL_EDGE),
    'damage_icon': (32, 32, (200, 70, 60, 255), SLOT_EDGE),
    'defense_icon': (32, 32, (70, 110, 200, 255), SLOT_EDGE),
    'stat_background': (140, 44, SLOT, SLOT_EDGE),
    'equipment_tooltip': (260, 90, (24, 18, 12, 230), PANEL_EDGE),
    'background_weapon': (32, 32, GREY, GREY),
    'background_armor': (32, 32, GREY, GREY),
    'background_helm': (32, 32, GREY, GREY),
    'background_arms': (32, 32, GREY, GREY),
    'background_bracers': (32, 32, GREY, GREY),
    'background_belt': (32, 32, GREY, GREY),
    'background_greaves': (32, 32, GREY, GREY),
    'background_gloves': (32, 32, GREY, GREY),
    'background_boots': (32, 32, GREY, GREY),
    'background_lantern': (32, 32, GREY, GREY),
    'background_metal_detector': (32, 32, GREY, GREY),
    'background_battery': (32, 32, GREY, GREY),
    'crafting_background': (432, 580, PANEL, PANEL_EDGE),
    'crafting_background_medium': (432, 486, PANEL, PANEL_EDGE),
    'crafting_background_small': (362, 440, PANEL, PANEL_EDGE),
    'chest_loot_background_small': (362, 410, PANEL, PANEL_EDGE),
    'lootchest_background': (410, 196, SLOT_EDGE, PANEL_EDGE),
    'lootchest_small': (300, 196, SLOT_EDGE, PANEL_EDGE),
    'button_take_all': (200, 48, BUTTON, PANEL_EDGE),
    'button_plus': (40, 40, BUTTON, PANEL_EDGE),
    'button_minus': (40, 40, BUTTON, PANEL_EDGE),
    'button_max': (56, 40, BUTTON, PANEL_EDGE),
    'button_sell': (200, 48, BUTTON, PANEL_EDGE),
    'result_background': (120, 120, SLOT, SLOT_EDGE),
    'detail_background': (420, 420, PANEL, PANEL_EDGE),
    'button_drink': (160, 44, BUTTON, PANEL_EDGE),
    'button_learn': (160, 44, BUTTON, PANEL_EDGE),
    'map_4023': (96, 96, (200, 180, 120, 255), (120, 90, 50, 255)),
}

# The pictures without a label, by the icon each shows.
ICONS = {'tab_backpack': 'backpack', 'tab_craft': 'craft', 'tab_quest': 'quest', 'tab_treasure': 'treasure',
         'tab_book': 'book', 'tab_settings': 'settings', 'tab_exit': 'close', 'menuclose': 'close',
         'button_plus': 'plus', 'button_minus': 'minus', 'button_smart_transfer': 'right', 'button_delete': 'bin',
         'character_detail': 'info'}

# The pictures drawn as the things they stand for: the equipment slots show a
# pale shape of what they hold, the stats a sword and a shield, the purse a coin.
SLOT_SHAPES = {'background_weapon': 'iron_sword', 'background_armor': 'iron_armor', 'background_helm': 'iron_helm',
               'background_arms': 'iron_armplate', 'background_bracers': 'iron_bracers',
               'background_belt': 'leather_belt', 'background_greaves': 'iron_greaves',
               'background_gloves': 'leather_gloves', 'background_boots': 'leather_boots',
               'background_lantern': 'lantern', 'background_metal_detector': 'metal_detector',
               'background_battery': 'battery'}
THINGS = {'damage_icon': 'iron_sword', 'defense_icon': 'iron_shield'}


def thing(name, pale):
    """The item picture of the name, in its colours or as a pale shape."""
    c = draw_things.icon(name)
    picture = make_content.Picture(c.width, c.height)
    for y in range(c.height):
        for x in range(c.width):
            p = c.px[y * c.width + x]
            if p is None or p[3] == 0:
                continue
            if pale:
                level = 150 + (p[0] * 299 + p[1] * 587 + p[2] * 114) // 1000 * 105 // 255
                p = (level, level, level, 255)
            picture.put(x, y, p)
    return picture


def coin(side):
    picture = make_content.Picture(side, side)
    middle = (side - 1) / 2.0
    for y in range(side):
        for x in range(side):
            d = ((x - middle) ** 2 + (y - middle) ** 2) ** 0.5
            if d <= side / 2.0 - 0.5:
                picture.put(x, y, (160, 120, 20, 255))
            if d <= side / 2.0 - 2.5:
                shine = x + y < side * 0.8
                picture.put(x, y, (255, 226, 110, 255) if shine else (240, 200, 40, 255))
    picture.fill(side // 2 - 1, side // 4, 2, side // 2, (190, 140, 30, 255))
    return picture


DRAWN = dict([(name, lambda n=item: thing(n, True)) for name, item in SLOT_SHAPES.items()] +
             [(name, lambda n=item: thing(n, False)) for name, item in THINGS.items()] +
             [('coin', lambda: coin(24))])

HEADER = '<?xml version="1.0" encoding="UTF-8"?>\n<!-- %s -->\n<root>\n'
RESOURCES = ('\t<resources>\n\t\t<sounds>\n%s\t\t</sounds>\n\t\t<atlases>\n'
             '\t\t\t<atlas name="inventory0" path="kvol_res/inventory0.plist"/>\n'
             '\t\t\t<atlas name="items" path="kvol_res/items.plist"/>\n\t\t</atlases>\n\t</resources>\n')


def sound(name):
    return '\t\t\t<sound name="%s" path="sounds/%s.wav"/>\n' % (name, name)


def button(name, resource, x, y, action=None, p1=None, text=None, extra=''):
    attributes = 'name="%s" resource="%s"' % (name, resource)
    if action:
        attributes += ' action="%s"' % action
    if p1 is not None:
        attributes += ' Parameter1="%d"' % p1
    if text:
        attributes += ' ParameterSring="%s"' % text
    attributes += ' posx="%d" posy="%d" posxrelative="middle" posyrelative="middle"%s' % (x, y, extra)
    return '\t\t<button %s/>\n' % attributes


def clipper(name, x, y):
    return ('\t\t<clipper name="%s" resource="%s" posx="%d" posy="%d" posxrelative="middle" '
            'posyrelative="middle"/>\n' % (name, name, x, y))


def text(name, label, x, y, width=200, font='font_extra_small', align='center', extra=''):
    return ('\t\t<text name="%s" label="%s" font="%s" x="%d" y="%d" width="%d" posxrelative="middle" '
            'posyrelative="middle" align="%s" colorR="255" colorG="255" colorB="255" colorA="255"%s/>\n'
            % (name, label, font, x, y, width, align, extra))


def explanation():
    return (button('Explanation_background', 'explanation_background', 0, 106, extra='')
            .replace('posyrelative="middle"', 'posyrelative="top"') +
            text('Explanation', 'code_24', 0, 110, 500, 'font_small').replace('posyrelative="middle"',
                                                                            'posyrelative="top"'))


def scene(name, comment, sounds, elements):
    body = HEADER % comment + RESOURCES % ''.join(sound(s) for s in sounds)
    body += '\t<buttons>\n' + ''.join(elements) + '\t</buttons>\n</root>\n'
    make_content.write(os.path.join(ROOT, 'kvol_scenes', name + '.data'), body)


TABS = [('menu_tab_backpack', 'tab_backpack', 'equipment', 'menu_exclamation_items_tabs'),
        ('menu_tab_craft', 'tab_craft', 'menucreation', 'menu_exclamation_craft_tabs'),
        ('menu_tab_quest', 'tab_quest', 'menuquest', 'QuestCompletedMark_tabs'),
        ('menu_tab_treasure', 'tab_treasure', 'menumap', 'menu_exclamation_treasure_tabs'),
        ('menu_tab_book', 'tab_book', 'menuachievement', 'menu_exclamation_book_tabs'),
        ('menu_tab_settings', 'tab_settings', 'gamesettings', None),
        ('menu_tab_exit', 'tab_exit', None, None)]


def backpack():
    elements = [button('backpack_background', 'backpack_background', 0, 0),
                clipper('backpack_clipper', 0, 15)]
    for i, (name, picture, menu, mark) in enumerate(TABS):
        y = -175 + 70 * i
        if menu:
            elements.append(button(name, picture, -250, y, 'LoadTabMenu', text=menu))
        else:
            elements.append(button(name, picture, -250, y, 'CloseMenu'))
        if mark:
            resource = 'quest_completed_mark' if mark.startswith('Quest') else 'smallexclamation'
            elements.append(button(mark, resource, -230, y - 20))
    elements += [button('backpackicon', 'item_transparent', -170, -195),
                 button('Coin', 'coin', -20, -195),
                 text('CoinAmont', 'code_0', 60, -195, 100, align='left'),
                 button('SmartTransfer', 'button_smart_transfer', 170, -195, 'SmartTransfer'),
                 button('Delete', 'button_delete', 170, 210, 'LoadMenu', text='popupdeleteitem',
                        extra=' Parameter2="1"'),
                 text('ItemName', 'code_0', -40, 210, 300)]
    scene('backpack', 'The backpack window: the grid of the backpack (built in code in backpack_clipper), '
          'the purse, the bag, the tabs of the inventory hub.',
          ['sound_menu_click', 'sound_close_menu', 'sound_drink', 'sound_got_special_item', 'sound_pickup_item'],
          elements)


# slot: (x, y) of the equipment figure's slots
EQUIPMENT_SLOTS = {2: (0, -145), 9: (-130, -145), 10: (130, -145), 13: (160, -115),
                   1: (0, -65), 3: (-90, -65), 4: (90, -65),
                   0: (-130, 15), 5: (0, 15), 7: (130, 15),
                   6: (-45, 95), 8: (45, 95), 11: (-130, 95), 12: (130, 95)}
PLACEHOLDERS = ['background_weapon', 'background_armor', 'background_helm', 'background_arms',
                'background_bracers', 'background_belt', 'background_greaves', 'background_gloves',
                'background_boots', 'item_transparent', 'background_lantern', 'background_metal_detector',
                'background_battery', 'item_transparent']


def equipment():
    elements = [button('equipment_background', 'equipment_background', 0, 0),
                button('EquipmentBackground', 'equipment_figure', 0, -25),
                text('Title', 'Equipment', 0, -200, 300, 'font_small'),
                button('CharacterDetail', 'character_detail', -180, -200, 'LoadMenu', text='characterdetail'),
                button('menuclose', 'menuclose', 185, -200, 'CloseMenu')]
    for slot in range(14):
        x, y = EQUIPMENT_SLOTS[slot]
        elements.append(button('EquipmentBackground%d' % slot, 'equipment_case', x, y, 'SelectEquipmentItem', slot))
        elements.append(button('EquipmentItem%d' % slot, PLACEHOLDERS[slot], x, y))
    elements += [text('EquipmentNumber10', 'code_0', 155, -125, 40, align='right'),
                 text('EquipmentNumber12', 'code_0', 155, 115, 40, align='right'),
                 text('EquipmentNumber13', 'code_0', 155, -100, 40, align='right'),
                 button('stat_background1', 'stat_background', -95, 165),
                 button('stat_background2', 'stat_background', 95, 165),
                 button('Damage_icon', 'damage_icon', -140, 165, extra=' Tooltip="DamageTooltip_text"'),
                 button('Defense_icon', 'defense_icon', 50, 165, extra=' Tooltip="DefenseTooltip_text"'),
                 text('Damage', 'code_0', -80, 165, 80, 'font_small', 'left'),
                 text('Dam_Reduction', 'code_0', 110, 165, 80, 'font_small', 'left'),
                 button('DamageTooltip_text_tooltip', 'equipment_tooltip', -95, 240),
                 button('DefenseTooltip_text_tooltip', 'equipment_tooltip', 95, 240),
                 text('DamageTooltip_text', 'code_0', -95, 240, 240, extra=' tooltip="true"'),
                 text('DefenseTooltip_text', 'code_0', 95, 240, 240, extra=' tooltip="true"')]
    scene('equipment', 'The equipment screen: the 14 equipment slots, the figure behind them, damage and '
          'defence with their tooltips.', ['sound_menu_click', 'sound_close_menu'], elements)


LOOT_X = [-150, -50, 50, 150]
LOOT_Y = [-10, 90]


def lootchest():
    elements = [button('crafting_background', 'crafting_background', 0, 0),
                button('background_loot', 'lootchest_background', 0, 25),
                button('menuchest', 'item_transparent', 0, -160),
                button('menuclosecrate', 'menuclose', 185, -205, 'CloseMenu'),
                button('Coin', 'coin', 90, -130),
                text('CoinAmont', 'code_0', 160, -130, 100, 'font_small', 'left')]
    for slot in range(8):
        x, y = LOOT_X[slot % 4], LOOT_Y[slot // 4]
        elements.append(button('InterfaceSlot_%d' % slot, 'seedselector_highlight_empty', x, y, 'MenuItemClick', slot))
        elements.append(button('SlotItem_%d' % slot, 'item_transparent', x, y))
        elements.append(text('SlotAmount_%d' % slot, 'code_0', x + 18, y + 22, 40, align='right'))
    elements += [button('menuaccept', 'button_take_all', 0, 210, 'TransferLootChest'),
                 text('Transfer', 'Take all', 0, 210, 200, 'font_small')]
    elements.append(explanation())
    scene('lootchest', 'The loot chest window: the 8 slots and the coins of the chest in front of the avatar.',
          ['sound_menu_click', 'sound_close_menu'], elements)


def personalchest():
    elements = [button('backpack_background', 'equipment_background', 0, 0),
                clipper('backpack_clipper', 0, 15),
                button('backpackicon', 'item_transparent', -170, -195),
                button('Coin', 'coin', -60, -195),
                text('CoinAmont', 'code_0', 20, -195, 100, align='left'),
                button('plus', 'button_plus', 100, -195, 'AddChestCoin', 1),
                button('minus', 'button_minus', 145, -195, 'AddChestCoin', -1),
                button('menuclose', 'menuclose', 190, -210, 'CloseMenu'),
                button('Delete', 'button_delete', 170, 210, 'LoadMenu', text='popupdeleteitem',
                       extra=' Parameter2="1"'),
                text('ItemName', 'code_0', -40, 210, 300)]
    scene('personalchest', 'The storage chest window: the grid of a placed chest (built in code in '
          'backpack_clipper) and its coins.', ['sound_menu_click', 'sound_close_menu'], elements)


def detailsell():
    elements = [button('crafting_background', 'crafting_background', 0, 0),
                button('menuclose', 'menuclose', 185, -205, 'CloseMenu'),
                text('menu_Title', 'code_0', 0, -195, 360, 'font_small'),
                button('ResultIconBackground', 'result_background', 0, -90),
                button('ResultIcon', 'item_transparent', 0, -90, 'MenuItemInfo'),
                button('minus', 'button_minus', -100, -5, 'AddSellItem', -1),
                text('menu_Qte_number', 'code_0', 0, -5, 100, 'font_small'),
                button('plus', 'button_plus', 100, -5, 'AddSellItem', 1),
                button('Max', 'button_max', 155, -5, 'AddSellItem', 9999),
                text('MaxText', 'Max', 155, -5, 56),
                button('Coin', 'coin', -40, 42),
                text('CoinAmount', 'code_0', 40, 42, 100, 'font_small', 'left'),
                button('menusell', 'button_sell', 0, 94, 'MenuItemClick'),
                text('menu_sell', 'Sell', 0, 94, 200, 'font_small'),
                button('SoldObject', 'item_transparent', -40, 42)]
    scene('detailsell', 'The selling dialog beside the backpack: one backpack slot, its quantity and price.',
          ['sound_menu_click', 'sound_close_menu', 'sound_create_item'], elements)


def detail(name, comment, action_button):
    elements = [button('detail_background', 'detail_background', 0, 0),
                button('menuclose', 'menuclose', 180, -180, 'BackMenu'),
                text('menu_Title', 'code_0', 0, -170, 320, 'font_small'),
                button('item_icon', 'item_transparent', 0, -80),
                button('map_icon', 'menutransparentbackground', 0, -80),
                text('Desciption', 'code_0', 0, 20, 360),
                text('CurrentEquipped', 'code_0', 0, 90, 360)]
    elements += action_button
    scene(name, comment, ['sound_menu_click', 'sound_close_menu', 'sound_drink', 'sound_got_special_item'],
          elements)


def details():
    drink = [button('menu_drink', 'button_drink', 0, 160, 'DrinkPotion'),
             text('menu_drink_text', 'Drink', 0, 160, 160)]
    detail('detailitem', 'The detail popup of an item, with the drink button of a potion.', drink)
    learn = [button('menu_learn', 'button_learn', 0, 160, 'Learn'), text('Learn_text', 'Learn', 0, 160, 160)]
    detail('detaillessons', 'The detail popup of a lesson, with its learn button.', learn)
    found = [button('menu_learn', 'button_learn', 0, 160, 'BackMenu'), text('Learn_text', 'menu_ok', 0, 160, 160)]
    detail('detailartifact', 'The detail popup of an artifact just found.', found)


def picture_sheet():
    # Pictures of one fill and edge share the pixels of the largest of them:
    # each frame is the top left part of its group's box. A picture with an
    # icon keeps its own.
    groups = {}
    for name, (width, height, fill, edge) in PICTURES.items():
        group = groups.setdefault((fill, edge, name if name in ICONS or name in DRAWN else ''), [0, 0, []])
        group[0] = max(group[0], width)
        group[1] = max(group[1], height)
        group[2].append((name, width, height))
    ordered = sorted(groups.items(), key=lambda item: -item[1][1])
    places, atlas_height = make_content.pack([(width, height) for _, (width, height, _) in ordered], 1024, 2048,
                                             'inventory0')
    used = make_content.Picture(1024, atlas_height)
    frames = []
    for ((fill, edge, own), (width, height, members)), (x, y) in zip(ordered, places):
        border = 0 if fill == edge else 3 if min(width, height) > 40 else 1
        picture = make_content.frame_box(width, height, border, fill, edge)
        if own in DRAWN:
            picture = DRAWN[own]()
        elif own:
            picture = icons.stamp(picture, ICONS[own], border + 2)
        used.paste(picture, x, y)
        frames += [(name + '.png', x, y, w, h) for name, w, h in members]
    entries = ''.join(plist_sheet.frame_entry(*frame) for frame in sorted(frames))
    plist = plist_sheet.sheet_text(entries, used.width, used.height, 'inventory0.png', real_texture_name=True)
    make_content.write(os.path.join(ROOT, 'kvol_res', 'inventory0.png'), used.png())
    make_content.write(os.path.join(ROOT, 'kvol_res', 'inventory0.plist'), plist)


def main():
    picture_sheet()
    backpack()
    equipment()
    lootchest()
    personalchest()
    detailsell()
    details()


if __name__ == '__main__':
    main()
