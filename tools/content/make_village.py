#!/usr/bin/env python3
# -*- coding: utf-8 -*-
"""Writes the village screens' content into data/: the atlas kvol_res/village0.plist
with its picture village0.png (every picture the crafting pages, the dialogue, the
villager shop, the quantity popup and the quest screens name), their eight scene
files, their sounds, and, between the village markers of objects.data, tiles.data
and text.data, the crafting content (results of every category, benches, a recipe
returning containers) with its English and French texts.
Run from anywhere: python3 tools/content/make_village.py"""

import os
import re
import sys
from xml.sax.saxutils import unescape

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import content_blocks as blocks  # noqa: E402
import make_content  # noqa: E402
import make_front_end as front  # noqa: E402
import plist_sheet  # noqa: E402

ROOT = make_content.ROOT
Picture = make_content.Picture
box = front.box
button = front.button
text = front.text
clipper = front.clipper

BEGIN = '<!-- village screens: written by tools/content/make_village.py -->'
END = '<!-- end of the village screens -->'

PARCHMENT = front.PARCHMENT
WOOD = front.WOOD
DARK = front.DARK
GREEN = front.GREEN
RED = front.RED
BLUE = front.BLUE
GOLD = front.GOLD
GREY = front.GREY
WHITE = (255, 255, 255, 255)
BROWN = (51, 27, 0, 255)
CYAN = (90, 200, 230, 255)
PAPER = (250, 236, 204, 255)

# --- the atlas -----------------------------------------------------------------------


def bar(width, height, colour):
    picture = Picture(width, height)
    picture.fill(0, 0, width, height, colour)
    return picture


def gem(size, colour):
    picture = Picture(size, size)
    half = size / 2.0
    for y in range(size):
        for x in range(size):
            if abs(x + 0.5 - half) + abs(y + 0.5 - half) <= half:
                picture.put(x, y, colour)
    return picture


# The dialogue box by its line count: its top edge follows the text's top.
def dialogue_box(lines):
    tops = {3: 125, 4: 110, 5: 95, 6: 80, 7: 54, 8: 24}
    return box(900, 2 * (DIALOG_BOX_Y - tops[lines] + 30), PAPER, 4)


DIALOG_BOX_Y = 180


def pictures():
    result = [
        ('menucreation_background', box(440, 540, PARCHMENT, 4)),
        ('menucreation_background_small', box(390, 460, PARCHMENT, 4)),
        ('menucreation_background_medium', box(440, 480, PARCHMENT, 4)),
        ('crafting_background', box(440, 540, PAPER, 4)),
        ('crafting_background_small', box(390, 460, PAPER, 4)),
        ('crafting_background_medium', box(440, 480, PAPER, 4)),
        ('menucreation_clipper', bar(440, 340, WHITE)),
        ('menucreation_clipper_small', bar(380, 300, WHITE)),
        ('craft_bottom_clipper', bar(400, 90, WHITE)),
        ('craft_bottom_clipper_small', bar(340, 90, WHITE)),
        ('inventory_case_selected', box(64, 64, GOLD, 3)),
        ('item_transparent', Picture(32, 32)),
        ('small_diamond', gem(16, CYAN)),
        ('smallexclamation', box(12, 20, RED, 1)),
        ('background_small_shield', box(18, 20, BLUE, 1)),
        ('craft_separator_line', bar(420, 4, DARK)),
        ('craft_separator_line_small', bar(360, 4, DARK)),
        ('craft_filter_on', front.icon_box(50, 40, GREEN, 'filter')),
        ('craft_filter_off', front.icon_box(50, 40, GREY, 'filter')),
        ('craft_showall_on', front.icon_box(50, 40, GREEN, 'eye')),
        ('craft_showall_off', front.icon_box(50, 40, GREY, 'eye')),
        ('craft_case', box(64, 64, WOOD, 3)),
        ('craft_result_case', box(96, 96, WOOD, 3)),
        ('craft_ingredient_case', box(64, 64, WOOD, 3)),
        ('craft_scroll_background', box(420, 96, (222, 200, 160, 255), 2)),
        ('craft_price_background', box(110, 40, (255, 244, 214, 255), 2)),
        ('diamond_big', gem(32, CYAN)),
        ('button_craft', box(170, 56, GREEN, 3)),
        ('button_step_plus', front.icon_box(48, 48, GREEN, 'plus')),
        ('button_step_minus', front.icon_box(48, 48, RED, 'minus')),
        ('button_step_max', box(60, 48, GOLD, 2)),
        ('button_close', front.icon_box(44, 44, RED, 'close')),
        ('village_tab', box(56, 44, WOOD, 2)),
        ('village_tab_selected', box(56, 44, GOLD, 2)),
        ('village_mark', box(14, 14, RED, 1)),
        ('quest_ready_mark', box(14, 14, GREEN, 1)),
        ('cadre_perso', box(104, 104, WOOD, 4)),
        ('arrownext', front.icon_box(56, 44, BLUE, 'right')),
        ('button_choice', box(160, 50, WOOD, 2)),
        ('button_accept', box(200, 56, GREEN, 3)),
        ('reward_panel', box(200, 110, (236, 220, 180, 255), 2)),
        ('shop_background', box(560, 500, PARCHMENT, 4)),
        ('token', gem(24, (200, 80, 200, 255))),
        ('button_sell', box(120, 44, GOLD, 2)),
        ('npc_frame', box(140, 140, WOOD, 4)),
        ('buyquantity_background', box(480, 400, PARCHMENT, 4)),
        ('button_buy', box(180, 56, GREEN, 3)),
        ('menuquest_background', box(560, 460, PARCHMENT, 4)),
        ('detailquest_background', box(600, 520, PAPER, 4)),
        ('button_map_small', front.icon_box(40, 40, BLUE, 'treasure')),
        ('button_info', front.icon_box(28, 28, BLUE, 'info')),
        ('button_abandon', box(150, 44, RED, 2)),
        ('icon_gather', box(36, 36, GREEN, 2)),
        ('icon_craft', box(36, 36, WOOD, 2)),
        ('icon_talk', box(36, 36, BLUE, 2)),
        ('icon_fight', box(36, 36, RED, 2)),
    ]
    for lines in range(3, 9):
        result.append(('menu_background_%d' % lines, dialogue_box(lines)))
    return result


def write_atlas():
    make_content.write_atlas('village0', pictures(), 2048, 3072)


# --- scene files ---------------------------------------------------------------------

SOUNDS = ['sound_menu_click', 'sound_close_menu', 'sound_create_item', 'sound_got_special_item']
BLANK = 'text_blank'


def write_scene(name, comment, elements):
    blocks.write_scene(name, comment, elements, ['village0'], SOUNDS)


def label(name, x, y, width=200, font='font_extra_small', align='center', colour=BROWN, key=BLANK):
    return text(name, key, x, y, width=width, font=font, align=align, colour=colour)


def left(name, x, y, width, font='font_extra_small', colour=BROWN, key=BLANK):
    """A left-aligned label whose text starts at x (the label's box is centred)."""
    return text(name, key, x + width // 2, y, width=width, font=font, align='left', colour=colour)


def right(name, x, y, width, font='font_extra_small', colour=BROWN, key=BLANK):
    """A right-aligned label whose text ends at x."""
    return text(name, key, x - width // 2, y, width=width, font=font, align='right', colour=colour)


def explanation():
    return [button('Explanation_background', 'explanation_background', 0, 200, 'donothing'),
            text('Explanation', BLANK, 0, 190, width=400, font='font_extra_small')]


TABS = [('menu_tab_backpack', 'equipment', 0), ('menu_tab_craft', 'menucreation', -1),
        ('menu_tab_quest', 'menuquest', 0), ('menu_tab_treasure', 'menumap', 0),
        ('menu_tab_settings', 'gamesettings', 0), ('menu_tab_book', 'menuachievement', -1)]


# Each tab shows its own icon, the one the backpack's tab column shows.
TAB_PICTURES = {'menu_tab_backpack': 'tab_backpack', 'menu_tab_craft': 'tab_craft', 'menu_tab_quest': 'tab_quest',
                'menu_tab_treasure': 'tab_treasure', 'menu_tab_settings': 'tab_settings', 'menu_tab_book': 'tab_book'}


def tab_bar(y):
    e = []
    for k, (name, menu, value) in enumerate(TABS):
        e.append(button(name, TAB_PICTURES[name], -180 + 60 * k, y, 'LoadTabMenu', p1=value, string=menu))
    e.append(button('menu_tab_exit', 'button_close', 180, y, 'CloseMenu'))
    marks = [('menu_exclamation_items_tabs', 0), ('menu_exclamation_craft_tabs', 1),
             ('menu_exclamation_treasure_tabs', 3), ('menu_exclamation_book_tabs', 5)]
    for name, k in marks:
        e.append(button(name, 'village_mark', -160 + 60 * k, y - 18))
    e.append(button('QuestCompletedMark_tabs', 'quest_ready_mark', -40, y - 18))
    return e


def menu_creation():
    e = [button('backpack_background', 'menucreation_background', 0, 0, 'donothing')]
    e += tab_bar(-290)
    # The title stands below the band where the screen's tips show.
    e += [text('Title', 'text_crafting', 0, -195, width=300, font='font_small', colour=BROWN),
          clipper('backpack_clipper', 'menucreation_clipper', 0, 10),
          text('ItemName', BLANK, 0, 205, width=380, font='font_extra_small', colour=BROWN),
          button('Craft_filter', 'craft_filter_off', -160, 240, 'ChangeCraftFilter'),
          button('Craft_showall', 'craft_showall_off', -100, 240, 'ChangeCraftShowAll'),
          button('Diamond', 'diamond_big', 120, 240),
          label('Diamond_amount', 180, 240, width=80, align='left'),
          label('empty', 0, -60, width=340, font='font_extra_small', key='text_no_recipe')]
    e += explanation()
    write_scene('menucreation', 'The recipe list: the left page of the crafting pair.', e)


def detail_creation():
    e = [button('crafting_background', 'crafting_background', 0, 0, 'donothing'),
         button('menuclose', 'button_close', 195, -245, 'CloseMenu'),
         button('ResultIconBackground', 'craft_result_case', -140, -180),
         button('ResultIcon', 'item_transparent', -140, -180, 'CraftResultDetail'),
         text('menu_Title', BLANK, 50, -190, width=260, font='font_small', colour=BROWN)]
    for i in range(10):
        x = -160 + 80 * (i % 5)
        y = -90 + 110 * (i // 5)
        e += [button('IngredientBackground%d' % i, 'craft_ingredient_case', x, y, 'MenuItemInfo', p1=i),
              button('Ingredient%d' % i, 'item_transparent', x, y),
              label('menu_itemNb%d' % i, x, y + 42, width=80)]
    e += [button('minus', 'button_step_minus', -70, 80, 'AddCreation', p1=-1),
          label('menu_Qte_number', 0, 80, width=60, font='font_small'),
          button('plus', 'button_step_plus', 70, 80, 'AddCreation', p1=1),
          button('Max', 'button_step_max', 150, 80),
          label('MaxText', 150, 80, width=60),
          button('DiamondRequiredBackground', 'craft_price_background', -130, 130),
          button('DiamondNeeded', 'small_diamond', -165, 130),
          label('DiamondRequired', -115, 130, width=70),
          button('menucreate', 'button_craft', 90, 130, 'MenuItemClick'),
          text('menu_create', 'Craft', 90, 130, width=160, font='font_small', colour=WHITE),
          button('LineSeparator', 'craft_separator_line', 0, 172),
          button('craft_scroll_background', 'craft_scroll_background', 0, 220),
          clipper('bottom_clipper', 'craft_bottom_clipper', 0, 220),
          button('CreatedObject', 'item_transparent', 0, -40),
          text('NumberCreatedObject', BLANK, 0, -20, width=120, font='font_small', colour=WHITE)]
    e += explanation()
    write_scene('detailcreation', 'The craft detail: the right page of the crafting pair.', e)


def dialog():
    e = [button('menutransparent', 'black', 0, 0, 'donothing', transparent=70, full=True),
         button('menubackground_small', 'menu_background_3', 0, DIALOG_BOX_Y, 'skiptext'),
         button('cadre_perso', 'cadre_perso', -380, 100),
         button('icon_perso', 'item_transparent', -380, 104),
         left('DialogText', -220, 150, 500),
         button('menuitem1', 'button_choice', -100, 204, 'MenuItemClick', p1=1),
         text('menu_yes', 'Accept', -100, 204, width=150, colour=WHITE),
         button('menuitem2', 'button_choice', 100, 204, 'CloseMenu'),
         text('menu_no', 'text_later', 100, 204, width=150, colour=WHITE)]
    for i, x in enumerate((-200, -120, -40)):
        e += [button('QuestRequirement%d' % i, 'item_transparent', x, 245),
              label('QuestRequirementAmount%d' % i, x, 292, width=60)]
    e += [label('title_reward', 155, 205, width=200, key='text_reward'),
          button('reward_gold', 'coin_pile', 110, 250),
          label('reward_quantity_gold', 110, 292, width=80),
          button('reward_exp', 'experience', 200, 250),
          label('reward_quantity_exp', 200, 292, width=80),
          button('menuAccept', 'button_accept', 340, 270, 'MenuItemClick'),
          text('Accept', 'Accept', 340, 270, width=190, font='font_small', colour=WHITE),
          button('arrownext', 'arrownext', 400, 100, 'Next'),
          button('menuclose', 'button_close', 400, 100, 'CloseMenu')]
    write_scene('dialog', 'The villager dialogue.', e)


def shop_rows(row_y, with_price):
    e = []
    for i in range(7):
        y = row_y + 50 * i
        e += [button('menutextitem%d' % i, 'menuitemsextrasmall', 0, y, 'MenuItemClick', p1=i),
              button('menuiconitem%d' % i, 'item_transparent', -150, y, 'MenuItemInfo', p1=i)]
        if with_price:
            e += [left('menu_item%d' % i, -110, y, 210),
                  right('menu_price%d' % i, 112, y, 80),
                  button('menubuycoin%d' % i, 'item_transparent', 140, y),
                  button('menuDiamond%d' % i, 'small_diamond', 172, y)]
    return e


def npc_shop():
    e = [button('menutransparent', 'black', 0, 0, 'donothing', transparent=60, full=True),
         button('shop_background', 'shop_background', 0, 0, 'donothing'),
         button('npc_frame', 'npc_frame', -350, -150),
         button('NPC', 'item_transparent', -350, -150),
         button('menuclose', 'button_close', 255, -225, 'CloseMenu'),
         button('Currency', 'item_transparent', -200, -205),
         left('CurrencyNumber', -160, -205, 120, font='font_small'),
         button('menusell', 'button_sell', 150, -205, 'LoadTabMenu', string='detailsell'),
         text('SellText', 'text_sell', 150, -205, width=110, colour=WHITE)]
    e += shop_rows(-150, True)
    e += [label('empty', 0, 0, width=300, font='font_small', key='text_empty_shop'),
          button('CreatedObject', 'item_transparent', 0, -40),
          text('NumberCreatedObject', BLANK, 0, -20, width=120, font='font_small', colour=WHITE)]
    write_scene('menunpcshop', 'The shop of a trading villager.', e)


def buy_quantity(token):
    e = [button('menutransparent', 'black', 0, 0, 'donothing', transparent=40, full=True),
         button('buyquantity_background', 'buyquantity_background', 0, 0, 'donothing'),
         button('menuclose', 'button_close', 215, -175, 'BackMenu'),
         label('ItemName', 0, -160, width=400, font='font_small'),
         button('itemicon', 'item_transparent', -160, -80)]
    if token:
        e += [label('CurrentIncrease', -40, -80, width=100, font='font_small'),
              label('NewIncrease', 100, -80, width=100, font='font_small', colour=GREEN)]
    else:
        e += [left('ItemDesc', -100, -80, 300)]
    e += [button('minus', 'button_step_minus', -90, 10, 'AddQuantity', p1=-1),
          label('menu_Qte_number', 0, 10, width=80, font='font_small'),
          button('plus', 'button_step_plus', 90, 10, 'AddQuantity', p1=1),
          button('CoinNeeded', 'item_transparent', -150, 60),
          left('price', -115, 60, 120),
          button('DiamondNeeded', 'small_diamond', 60, 60),
          left('Diamondprice', 90, 60, 100),
          button('CoinPossession', 'item_transparent', -150, 115),
          left('CoinAvailable', -115, 115, 120),
          button('DiamondPossession', 'small_diamond', 60, 115),
          left('DiamondAvailable', 90, 115, 100),
          button('menubuy', 'button_buy', 0, 160, 'MenuItemClick'),
          text('BuyText', 'text_buy', 0, 160, width=170, font='font_small', colour=WHITE)]
    e += explanation()
    name = 'buyquantitytoken' if token else 'buyquantity'
    write_scene(name, 'How many to buy of a shop row%s.' % (' (tower tokens)' if token else ''), e)


def menu_quest():
    # Fits a 800 x 480 screen: the tabs stand on the panel's top edge.
    e = [button('menuquest_background', 'menuquest_background', 0, 0, 'donothing')]
    e += tab_bar(-212)
    e += [text('Title', 'text_quests', 0, -170, width=300, font='font_small', colour=BROWN),
          label('empty', 0, -60, width=440, font='font_small', key='text_no_quest')]
    for i in range(7):
        y = -130 + 50 * i
        e += [button('menutextitem%d' % i, 'menuitemsextrasmall', 0, y, 'MenuItemClick', p1=i),
              button('menuiconitem%d' % i, 'item_transparent', -150, y),
              left('menu_item%d' % i, -110, y, 240),
              button('menumapitem%d' % i, 'button_map_small', 150, y, 'MenuItemInfo', p1=i)]
    write_scene('menuquest', 'The quest list tab.', e)


def detail_quest():
    e = [button('menutransparent', 'black', 0, 0, 'donothing', transparent=40, full=True),
         button('detailquest_background', 'detailquest_background', 0, 0, 'donothing'),
         button('menuclose', 'button_close', 275, -235, 'BackMenu'),
         button('item_icon', 'item_transparent', -230, -190),
         text('menu_Title', BLANK, 20, -200, width=360, font='font_small', colour=BROWN),
         button('mapicon', 'button_map_small', 230, -190, 'MenuItemClick')]
    for i in range(5):
        y = -110 + 55 * i
        e += [button('IconStep%d' % i, 'icon_gather', -240, y),
              left('TextStep%d' % i, -210, y, 150),
              button('IconObject%d' % i, 'item_transparent', 10, y),
              label('TextQuantity%d' % i, 110, y, width=120),
              button('menuinfoitem%d' % i, 'button_info', 200, y, 'MenuItemInfo', p1=i)]
    e += [label('title_reward', -150, 190, width=160, key='text_reward'),
          button('reward_gold', 'coin_pile', -40, 185),
          label('reward_quantity_gold', -40, 225, width=80),
          button('reward_exp', 'experience', 50, 185),
          label('reward_quantity_exp', 50, 225, width=80),
          button('DeleteQuest', 'button_abandon', 200, 205, 'DeleteQuest'),
          text('DeleteText', 'text_abandon', 200, 205, width=140, colour=WHITE)]
    write_scene('detailquest', 'The detail of a story quest.', e)


def write_scenes():
    menu_creation()
    detail_creation()
    dialog()
    npc_shop()
    buy_quantity(False)
    buy_quantity(True)
    menu_quest()
    detail_quest()


def write_sounds():
    blocks.silent_sounds(('sound_create_item', 'sound_got_special_item'))


# --- the crafting content ---------------------------------------------------------------

# id, resource, English, French, attributes
OBJECTS = [
    (2018, 'house_small', 'Small house', 'Petite maison',
     'Type="10" Max="-1" CanPlace="true" Rank="8" MapTemplateID="11" ZoneSizeX="20" ZoneSizeY="16"'),
    (2602, 'campfire', 'Campfire', 'Feu de camp', 'Type="9" Max="-1" tooltip="tooltip_2602"'),
    (2603, 'workbench', 'Workbench', 'Établi', 'Type="9" Max="-1" tooltip="tooltip_2603"'),
    (2604, 'stone_wall_bench', 'Stone bench wall', 'Mur-établi de pierre', 'Type="9" Max="-1" tooltip="tooltip_2604"'),
    (2605, 'anvil', 'Anvil', 'Enclume', 'Type="9" Max="-1" tooltip="tooltip_2605"'),
    (2607, 'alchemy_table', 'Alchemy table', "Table d'alchimie", 'Type="9" Max="-1" tooltip="tooltip_2607"'),
    (2800, 'axe_flint', 'Flint axe', 'Hache de silex', 'Type="4" Max="-1" Damage="5" HP="60"'),
    (2808, 'pickaxe_flint', 'Flint pickaxe', 'Pioche de silex', 'Type="4" Max="-1" Damage="4" HP="70"'),
    (4020, 'reward_box', 'Reward', 'Récompense', 'Type="1" Max="-1" hidden="true"'),
    (8001, 'recipe_note', 'Recipe note', 'Note de recette', 'Type="1" Max="-1" MaxStack="20"'),
    (9100, 'rope_bundle', 'Rope bundle', 'Botte de corde', 'Type="17" Max="-1" Rank="5" MaxStack="50"'),
    (9101, 'iron_ingot', 'Iron ingot', 'Lingot de fer', 'Type="16" Max="-1" Rank="5" MaxStack="50"'),
    (9102, 'hammer_iron', 'Iron hammer', 'Marteau de fer', 'Type="13" Max="-1" Rank="3" WorkbenchTool="1"'),
    (9103, 'shovel_iron', 'Iron shovel', 'Pelle de fer', 'Type="12" Max="-1" Rank="3"'),
    (9104, 'bread', 'Bread', 'Pain', 'Type="14" Max="-1" Rank="2" MaxStack="20" WorkbenchTool="0"'),
    (9105, 'stew', 'Stew', 'Ragoût', 'Type="30" Max="-1" Rank="2" MaxStack="20"'),
    (9106, 'lantern_frame', 'Lantern frame', 'Cadre de lanterne', 'Type="8" Max="-1" Rank="4" WorkbenchTool="2"'),
    (9107, 'signal_horn', 'Signal horn', 'Cor de signal', 'Type="15" Max="-1" Rank="4"'),
    (9108, 'pouch', 'Pouch', 'Bourse', 'Type="20" Max="-1" Rank="6" WorkbenchTool="3"'),
    (9109, 'backpack_large', 'Large backpack', 'Grand sac', 'Type="7" Max="-1" Rank="6" BagSize="40"'),
    (9110, 'armor_leather', 'Leather armour', 'Armure de cuir', 'Type="22" Max="-1" Rank="1" WorkbenchTool="4"'),
    (9111, 'potion_strength', 'Strength potion', 'Potion de force', 'Type="35" Max="-1" Rank="7" MaxStack="10"'),
    (9112, 'potion_speed', 'Speed potion', 'Potion de vitesse', 'Type="35" Max="-1" Rank="7" MaxStack="10"'),
    (9113, 'cottage_kit', 'Cottage', 'Chaumière',
     'Type="10" Max="-1" CanPlace="true" Rank="8" MapTemplateID="11" ZoneSizeX="20" ZoneSizeY="16"'),
    (9114, 'chair', 'Chair', 'Chaise', 'Type="9" SubType="0" Max="-1" Rank="9" CanPlace="true" MaxStack="10"'),
    (9115, 'shelf', 'Shelf', 'Étagère', 'Type="9" SubType="0" Max="-1" Rank="9" CanPlace="true" MaxStack="10"'),
    (9116, 'fence_post', 'Fence post', 'Piquet', 'Type="9" SubType="1" Max="-1" Rank="10" CanPlace="true" MaxStack="50"'),
    (9117, 'lamp_post', 'Lamp post', 'Réverbère', 'Type="9" SubType="1" Max="-1" Rank="10" CanPlace="true" MaxStack="10"'),
    (9118, 'village_bell', 'Village bell', 'Cloche du village', 'Type="17" Max="1" Rank="11"'),
    (9119, 'water_bottle', 'Water bottle', "Bouteille d'eau", 'Type="1" Max="-1" MaxStack="20" Container="9120"'),
    (9120, 'empty_bottle', 'Empty bottle', 'Bouteille vide', 'Type="1" Max="-1" MaxStack="1"'),
    (9121, 'glow_crystal', 'Glow crystal', 'Cristal lumineux', 'Type="1" Max="-1" MaxStack="50" Diamond="5"'),
    (9122, 'herb_tea', 'Herb tea', 'Tisane', 'Type="14" Max="-1" Rank="12" MaxStack="20"'),
    (9123, 'blade_reforged', 'Reforged blade', 'Lame reforgée', 'Type="1" Max="-1" MaxStack="5"'),
    (9124, 'crystal_dust', 'Crystal dust', 'Poussière de cristal', 'Type="1" Max="-1" MaxStack="50"'),
]

# id, result, amount per craft (None: 1), ingredients
PLANS = [
    (20, 9100, None, [(3000, 3)]),
    (21, 9101, None, [(4200, 2), (9121, 1)]),
    (22, 9102, None, [(9101, 2), (3002, 1)]),
    (23, 9103, None, [(9101, 1), (3002, 2)]),
    (24, 9104, 2, [(3004, 2)]),
    (25, 9105, None, [(3014, 1), (3018, 1)]),
    (26, 9106, None, [(9101, 1), (4002, 1)]),
    (27, 9107, None, [(5100, 2)]),
    (28, 9108, None, [(5000, 2)]),
    (29, 9109, None, [(5000, 6), (503, 2)]),
    (30, 9110, None, [(5000, 5)]),
    (31, 9111, None, [(9119, 1), (4207, 1)]),
    (32, 9112, None, [(9119, 1), (3000, 1)]),
    (33, 2018, None, [(3002, 20), (500, 10)]),
    (34, 9113, None, [(3002, 30), (9101, 5)]),
    (35, 9114, None, [(3002, 3)]),
    (36, 9115, None, [(3002, 4)]),
    (37, 9116, None, [(3000, 2)]),
    (38, 9117, None, [(9101, 1), (4001, 1)]),
    (39, 9118, None, [(9101, 3), (9121, 1)]),
    (40, 2800, None, [(3000, 1), (4201, 1)]),
    (41, 2808, None, [(3000, 2), (4201, 1)]),
    (42, 4002, None, [(3000, 1), (5101, 1)]),
    (43, 5012, None, [(5101, 2)]),
    (44, 9123, None, [(51, 2)]),
    (45, 9124, None, [(9121, 2)]),
    (293, 9122, None, [(9119, 1), (4207, 1)]),
]

# id, type, attributes: the benches of kinds 0, 3 and 4 and a wall of kind 2.
TILES = [
    (110000090, 'Decoration', 'Block="true" WorkbenchTool="0"'),
    (110000091, 'Decoration', 'Block="true" WorkbenchTool="3"'),
    (110000092, 'Decoration', 'Block="true" WorkbenchTool="4"'),
    (110000073, 'Wall', 'Block="true" Opaque="true" WorkbenchTool="2"'),
]

TEXTS = [
    ('text_blank', ' ', ' '),
    ('text_later', 'Later', 'Plus tard'),
    ('text_reward', 'Reward', 'Récompense'),
    ('text_sell', 'Sell', 'Vendre'),
    ('text_buy', 'Buy', 'Acheter'),
    ('text_empty_shop', 'Nothing left to sell.', 'Plus rien à vendre.'),
    ('text_quests', 'Quests', 'Quêtes'),
    ('text_no_quest', 'No quest yet: talk to the villagers to get one.',
     'Aucune quête pour l\'instant : parlez aux villageois pour en recevoir une.'),
    ('text_no_recipe', 'Nothing you can craft yet: gather materials, or show every recipe.',
     'Rien à fabriquer pour l\'instant : récoltez des matériaux, ou montrez toutes les recettes.'),
    ('text_abandon', 'Abandon', 'Abandonner'),
    ('code_25', 'You cannot carry that many.', 'Vous ne pouvez pas en porter autant.'),
    ('code_32', 'Talk to them', 'Parlez-lui'),
    ('code_35', 'Only the recipes you can make are shown.', 'Seules les recettes réalisables sont montrées.'),
    ('code_36', 'Every recipe is shown.', 'Toutes les recettes sont montrées.'),
    ('code_38', 'Recipes sorted by category.', 'Recettes classées par catégorie.'),
    ('code_39', 'Categories hidden.', 'Catégories masquées.'),
    ('text_crafting', 'Crafting', 'Fabrication'),
    ('Craft', 'Craft', 'Fabriquer'),
    ('Maxed', 'Maxed', 'Au maximum'),
    ('Complete', 'Complete', 'Terminer'),
    ('Owned', 'Owned', 'Possédé'),
    ('Gather', 'Gather', 'Rassembler'),
    ('StepCraft', 'Craft', 'Fabriquer'),
    ('Talk to', 'Talk to', 'Parler à'),
    ('Kill', 'Kill', 'Vaincre'),
    ('Category material', 'Materials', 'Matériaux'),
    ('Category tool', 'Tools', 'Outils'),
    ('Category food', 'Food', 'Nourriture'),
    ('Category other', 'Other', 'Divers'),
    ('Category bag', 'Bags', 'Sacs'),
    ('Category equipment', 'Equipment', 'Équipement'),
    ('Category potions', 'Potions', 'Potions'),
    ('Category houses', 'Houses', 'Maisons'),
    ('Category interior decorations', 'Interior decorations', 'Décorations intérieures'),
    ('Category exterior decorations', 'Exterior decorations', 'Décorations extérieures'),
    ('Category already crafted', 'Already crafted', 'Déjà fabriqué'),
    ('tooltip_2602', 'Needs a campfire', 'Il faut un feu de camp'),
    ('tooltip_2603', 'Needs a workbench', 'Il faut un établi'),
    ('tooltip_2604', 'Needs a stone bench wall', 'Il faut un mur-établi'),
    ('tooltip_2605', 'Needs an anvil', 'Il faut une enclume'),
    ('tooltip_2607', 'Needs an alchemy table', "Il faut une table d'alchimie"),
]


# Names of the pack's items the crafting pages and the shops show.
ITEM_NAMES = [
    (37, 'Potion of fury', 'Potion de furie'), (38, 'Potion of stone skin', 'Potion de peau de pierre'),
    (50, 'Wooden pickaxe', 'Pioche en bois'), (51, 'Wooden sword', 'Épée en bois'),
    (500, 'Wall piece', 'Morceau de mur'), (503, 'Rope', 'Corde'), (504, 'Canoe', 'Canoë'),
    (505, 'Ship', 'Navire'), (506, 'Balloon', 'Montgolfière'), (2801, 'Stone axe', 'Hache de pierre'),
    (2809, 'Stone pickaxe', 'Pioche de pierre'), (3000, 'Branch', 'Branche'), (3002, 'Plank', 'Planche'),
    (3003, 'Sapling', 'Jeune pousse'), (3004, 'Wheat', 'Blé'), (3010, 'Table', 'Table'),
    (3014, 'Carrot', 'Carotte'), (3018, 'Pumpkin', 'Citrouille'), (3103, 'Small seed bag', 'Petit sac de graines'),
    (3109, 'Large seed bag', 'Grand sac de graines'), (4000, 'Arrows', 'Flèches'), (4200, 'Stone', 'Pierre'),
    (4201, 'Flint', 'Silex'), (4207, 'Mushroom', 'Champignon'), (5000, 'Leather', 'Cuir'), (5018, 'Cloth', 'Tissu'),
    (5100, 'Bone', 'Os'), (5101, 'Slime gel', 'Gelée de slime'),
] + [(8800 + k, 'Collection scroll %d' % (k + 1), 'Parchemin de collection %d' % (k + 1)) for k in range(20)] + [
    (8850 + k, 'Collection weapon %d' % (k + 1), 'Arme de collection %d' % (k + 1)) for k in range(5)]


def object_lines():
    return [blocks.object_line(oid, resource, extra) for oid, resource, _, _, extra in OBJECTS]


def plan_lines():
    lines = []
    for pid, create, amount, ingredients in PLANS:
        made = ' createAmount="%d"' % amount if amount else ''
        lines.append('<plan id="%d" name="plan_%d" create="%d"%s>' % (pid, create, create, made))
        for iid, nb in ingredients:
            lines.append('\t<ingredient id="%d" Nb="%d"/>' % (iid, nb))
        lines.append('</plan>')
    return lines


def tile_lines():
    return [blocks.tile_line(tid, kind, extra) for tid, kind, extra in TILES]


def text_entries():
    entries = list(TEXTS)
    names = {oid: (english, french) for oid, _, english, french, _ in OBJECTS}
    for oid, (english, french) in names.items():
        entries.append(('object_%d' % oid, english, french))
    for oid, english, french in ITEM_NAMES:
        entries.append(('object_%d' % oid, english, french))
    for pid, create, _, _ in PLANS:
        english, french = names.get(create, ('', ''))
        if create in names:
            entries.append(('plan_%d' % create, english, french))
    seen = set()
    unique = []
    for entry in entries:
        if entry[0] not in seen:
            seen.add(entry[0])
            unique.append(entry)
    return unique


def write_objects():
    def transform(content):
        objects, rest = blocks.split_at(content, '</Objects>')
        objects = blocks.replace_block(objects, '</Objects>', object_lines(), '\t\t', BEGIN, END)
        plans, tail = blocks.split_at(rest, '</plans>')
        plans = blocks.replace_block(plans, '</plans>', plan_lines(), '\t\t', BEGIN, END)
        return objects + plans + tail
    blocks.rewrite('objects.data', transform)


def write_tiles():
    blocks.write_block('tiles.data', '</root>', tile_lines(), '\t', BEGIN, END)


def object_texts(section):
    """Every object_N text of a language section, by N."""
    found = {}
    for oid, text in re.findall(r'<text id="object_(\d+)" text="([^"]*)"/>', section):
        found.setdefault(int(oid), unescape(text, {'&quot;': '"', '&apos;': "'"}))
    return found


def pack_plan_names(content, entries):
    """The plans of the whole pack that no text names yet (the hand-written
    ones too), each named as its result is in each language: the crafting
    page's title is the plan's name."""
    with open(os.path.join(ROOT, 'kvol_scenes', 'objects.data'), encoding='utf-8') as source:
        plans = re.findall(r'<plan id="\d+" name="([^"]+)" create="(\d+)"', source.read())
    english, rest = blocks.split_at(content, '</english>')
    french = blocks.split_at(rest, '</french>')[0]
    names = [object_texts(english), object_texts(french)]
    # This writer's own names come first, as the table reads them.
    for entry in entries:
        if re.fullmatch(r'object_\d+', entry[0]):
            names[0][int(entry[0][7:])] = entry[1]
            names[1][int(entry[0][7:])] = entry[2]
    outside = blocks.without_block(english, BEGIN, END) + blocks.without_block(french, BEGIN, END)
    taken = {entry[0] for entry in entries}
    added = []
    for name, create in plans:
        create = int(create)
        if name in taken or 'id="%s"' % name in outside or any(create not in n for n in names):
            continue
        taken.add(name)
        added.append((name, names[0][create], names[1][create]))
    return added


def write_texts():
    entries = text_entries()
    blocks.write_texts(entries, BEGIN, END, more=lambda content: pack_plan_names(content, entries))


def main():
    write_atlas()
    write_scenes()
    write_sounds()
    write_objects()
    write_tiles()
    write_texts()


if __name__ == '__main__':
    main()
