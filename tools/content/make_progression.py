#!/usr/bin/env python3
# -*- coding: utf-8 -*-
"""Writes the progression screens' content into data/: the atlas kvol_res/book0.plist
with its picture book0.png (every picture the death and reset popups, the book with its
achievements, collections and bestiary, the level-up popup, the character sheet, the
tutorial popup and the tower's floor screens name), their scene files, the tutorial
definitions of kvol_scenes/tutorial.data, and, between the progression markers of
objects.data, monsters.data and text.data, the gifts of high levels, the monsters the
bestiary's cases need and the English and French texts.
Positions are those of the large layout with each panel centred on the screen (the book
moves its two pages apart at run time). Every button that carries a word stays above the
HUD's hot bar (the lowest 74 pixels) on the smallest compact screen, 800 x 480.
Run from anywhere: python3 tools/content/make_progression.py"""

import os
import sys
from xml.sax.saxutils import quoteattr

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import content_blocks as blocks  # noqa: E402
import draw_creatures  # noqa: E402
import draw_things  # noqa: E402
import make_content  # noqa: E402
import make_front_end as front  # noqa: E402
import make_village as village  # noqa: E402

ROOT = make_content.ROOT
Picture = make_content.Picture
box = front.box
button = front.button
text = front.text
clipper = front.clipper

BEGIN = '<!-- progression screens: written by tools/content/make_progression.py -->'
END = '<!-- end of the progression screens -->'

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
PAPER = (250, 236, 204, 255)
LEATHER = (96, 52, 30, 255)
CLEAR = (0, 0, 0, 0)
BLANK = 'text_blank'

# --- the atlas -----------------------------------------------------------------------

# The collections: (kind, first id, count, picture colour), in the order of their pages.
COLLECTIONS = [('ring', 8600, 30, (230, 190, 60, 255)), ('rune', 8650, 30, (120, 140, 220, 255)),
               ('container', 8700, 20, (170, 110, 60, 255)), ('fish', 8750, 20, (80, 170, 200, 255)),
               ('scroll', 8800, 20, (235, 220, 170, 255)), ('amulet', 8500, 20, (200, 80, 160, 255)),
               ('book', 8550, 20, (150, 60, 50, 255)), ('weapon', 8850, 5, (190, 190, 200, 255))]

# The medals of the achievement rows: none yet, then a step more each.
MEDALS = [GREY, (176, 112, 60, 255), (160, 160, 170, 255), GOLD, (90, 200, 120, 255), BLUE,
          (170, 80, 200, 255), RED]


def disc(size, colour, edge):
    picture = Picture(size, size)
    half = size / 2.0
    for y in range(size):
        for x in range(size):
            d = ((x + 0.5 - half) ** 2 + (y + 0.5 - half) ** 2) ** 0.5
            if d <= half:
                picture.put(x, y, edge)
            if d <= half - 3:
                picture.put(x, y, colour)
    return picture


# What each collection's items are drawn as (the item pictures' own drawers).
COLLECTION_THINGS = {'ring': 'gold_ring', 'rune': 'rune_stone', 'container': 'clay_bottle', 'fish': 'trout',
                     'scroll': 'old_scroll', 'amulet': 'silver_amulet', 'book': 'old_book', 'weapon': 'iron_sword'}


def paste_canvas(picture, c, left, top):
    for y in range(c.height):
        for x in range(c.width):
            p = c.px[y * c.width + x]
            if p is not None and p[3] > 0:
                picture.put(left + x, top + y, p)
    return picture


def item(kind, colour, index):
    """A collection item: the thing on its kind's colour, a mark in one of nine places for its index."""
    picture = box(32, 32, colour, 2)
    paste_canvas(picture, draw_things.icon(COLLECTION_THINGS[kind]), 0, 0)
    mark = (index % 9, index // 9)
    picture.fill(3 + 3 * (mark[0] % 3), 3 + 3 * (mark[0] // 3), 2, 2, DARK)
    picture.fill(4 + 6 * mark[1], 28, 4, 1, WHITE)
    return picture


def medals(picture):
    for k, colour in enumerate((MEDALS[1], MEDALS[2], MEDALS[3])):
        picture.paste(disc(40, colour, DARK), picture.width // 2 - 66 + 46 * k, (picture.height - 40) // 2)
    return picture


def monster_icon(name, colour):
    """A monster of the book's page on a disc of the page's colour."""
    picture = disc(40, colour, DARK)
    return paste_canvas(picture, draw_creatures.draw(name, 1), 4, 2)


def hand():
    """The pointing hand pressed down: a fist with its finger along the top."""
    picture = Picture(48, 48)
    skin = (250, 215, 175, 255)
    picture.fill(20, 2, 10, 26, skin)
    picture.fill(10, 22, 30, 22, skin)
    picture.fill(20, 2, 10, 2, BROWN)
    return picture


def pictures():
    result = [
        ('menubook_background', box(432, 580, LEATHER, 4)),
        ('menubook_background_medium', box(432, 486, LEATHER, 4)),
        ('menubook_background_small', box(362, 410, LEATHER, 4)),
        ('bookright_background', box(432, 580, PAPER, 4)),
        ('bookright_background_medium', box(432, 486, PAPER, 4)),
        ('bookright_background_small', box(362, 410, PAPER, 4)),
        ('achievement_background', box(432, 580, PAPER, 4)),
        ('achievement_background_medium', box(432, 486, PAPER, 4)),
        ('achievement_background_small', box(362, 410, PAPER, 4)),
        ('achievement_clipper', box(340, 270, WHITE, 1)),
        ('achievement_clipper_medium', box(340, 270, WHITE, 1)),
        ('BoxAchievement', box(336, 64, (236, 220, 180, 255), 2)),
        ('BoxAchievement_collect', box(336, 64, (250, 236, 170, 255), 3)),
        ('collect_true', box(56, 40, GREEN, 2)),
        ('achievement_diamond', village.gem(20, (90, 200, 230, 255))),
        # The book's way to the achievements shows three medals.
        ('button_achievement', medals(box(200, 56, WOOD, 2))),
        ('button_achievement_selected', medals(box(200, 56, GOLD, 3))),
        ('rare_monster_background', box(64, 64, (120, 140, 220, 255), 2)),
        ('boss_monster_background', box(64, 64, (200, 70, 60, 255), 2)),
        ('monster_icon_normal', monster_icon('slime', GREEN)),
        ('monster_icon_rare', monster_icon('dragonling', BLUE)),
        ('monster_icon_boss', monster_icon('boss_minotaur', RED)),
        ('monster_detail_background', box(420, 420, PARCHMENT, 4)),
        ('drop_case', box(64, 64, WOOD, 2)),
        ('died_background', box(560, 320, PARCHMENT, 4)),
        ('levelup_background', box(620, 460, PARCHMENT, 4)),
        ('levelup_column', box(180, 270, PAPER, 2)),
        ('level_circle', disc(48, GOLD, BROWN)),
        ('icon_heart', disc(24, RED, DARK)),
        ('icon_attack', box(24, 24, (200, 120, 60, 255), 2)),
        ('icon_defense', box(24, 24, BLUE, 2)),
        ('upgrade_background', box(160, 54, (222, 200, 160, 255), 2)),
        ('button_upgrade', box(140, 44, GREEN, 2)),
        ('character_background', box(600, 440, PARCHMENT, 4)),
        ('character_seal', disc(40, (170, 40, 40, 255), DARK)),
        ('tower_background', box(600, 460, (60, 44, 60, 255), 4)),
        ('tower_row', box(520, 46, (236, 220, 180, 255), 2)),
        ('tower_score', village.gem(16, GOLD)),
        ('tower_clock', disc(16, WHITE, DARK)),
        ('tower_leave', box(120, 44, RED, 2)),
        ('energy_icon', village.gem(20, GREEN)),
        ('floor_background', box(520, 420, PARCHMENT, 4)),
        ('floor_star', village.gem(28, GOLD)),
        ('tutorial_hand_hold', hand()),
        ('tutorial_flash', box(4, 4, WHITE, 0)),
    ]
    for n, colour in enumerate(MEDALS):
        result.append(('achievement_%d' % n, disc(48, colour, DARK)))
    for kind, first, count, colour in COLLECTIONS:
        result.append(('collection_background_%s_large' % kind, box(64, 64, front.darker(colour, 0.45), 3)))
        for i in range(count):
            result.append(('collection_%d' % (first + i), item(kind, colour, i)))
    return result


def write_atlas():
    make_content.write_atlas('book0', pictures(), 2048, 2484)


# --- scene files ---------------------------------------------------------------------

SOUNDS = ['sound_menu_click', 'sound_close_menu', 'sound_got_special_item']
ATLASES = ['book0', 'inventory0', 'front0']


def write_scene(name, comment, elements):
    blocks.write_scene(name, comment, elements, ATLASES, SOUNDS)


def label(name, x, y, width=200, font='font_extra_small', align='center', colour=BROWN, key=BLANK, parent=None):
    return text(name, key, x, y, width=width, font=font, align=align, colour=colour, parent=parent)


def in_window(element, window):
    """An element of a scroll window: positions in the window's units from its centre."""
    return element.replace('<button ', '<button parent="%s" ' % window, 1)


def shade():
    return button('menutransparent', 'black', 0, 0, 'donothing', transparent=40, full=True)


def close(x, y, word='CloseMenu'):
    return button('menuclose', 'menuclose', x, y, word)


# The in-game menu family's tabs, as the backpack shows them, and their marks.
FAMILY = [('menu_tab_backpack', 'tab_backpack', 'equipment', 0, 'menu_exclamation_items_tabs'),
          ('menu_tab_craft', 'tab_craft', 'menucreation', -1, 'menu_exclamation_craft_tabs'),
          ('menu_tab_quest', 'tab_quest', 'menuquest', 0, 'QuestCompletedMark_tabs'),
          ('menu_tab_treasure', 'tab_treasure', 'menumap', 0, 'menu_exclamation_treasure_tabs'),
          ('menu_tab_book', 'tab_book', 'menuachievement', -1, 'menu_exclamation_book_tabs'),
          ('menu_tab_settings', 'tab_settings', 'gamesettings', 0, None),
          ('menu_tab_exit', 'tab_exit', None, 0, None)]


def menu_book():
    e = [button('backpack_background', 'menubook_background', 0, 0, 'donothing'),
         label('Title', 0, -190, width=300, font='font_small', colour=WHITE, key='Book'),
         button('Help', 'help_button', 150, -190, 'LoadMenu', string='popuphelpbook'),
         label('Achievements', 0, -150, width=300, colour=PAPER, key='Achievements'),
         button('ButtonAchievement', 'button_achievement', 0, -110, 'LoadTabMenu', p1=-1, string='menuachievement'),
         button('AchievementExclamation', 'smallexclamation', 95, -130),
         label('Collections', 0, -62, width=300, colour=PAPER, key='Collections')]
    for k, (kind, first, _, _) in enumerate(COLLECTIONS):
        x, y = -120 + 80 * (k % 4), -20 + 72 * (k // 4)
        e.append(button('Collection%d' % k, 'equipment_case', x, y, 'LoadTabMenu', p1=k, string='menucollection'))
        e.append(button('CollectionItem%d' % k, 'collection_%d' % first, x, y))
        e.append(button('NewCollection%d' % k, 'smallexclamation', x + 25, y - 25))
    e.append(label('Book of monsters', 0, 84, width=300, colour=PAPER, key='Book of monsters'))
    for k, icon in enumerate(['monster_icon_normal', 'monster_icon_rare', 'monster_icon_boss']):
        x = -80 + 80 * k
        e.append(button('Monster%d' % k, 'equipment_case', x, 126, 'LoadTabMenu', p1=k, string='menumonster'))
        e.append(button('MonsterIcon%d' % k, icon, x, 126))
        e.append(button('MonsterExclamation%d' % k, 'smallexclamation', x + 25, 101))
    for i, (name, picture, menu, value, mark) in enumerate(FAMILY):
        y = -192 + 54 * i
        if menu:
            e.append(button(name, picture, -250, y, 'LoadTabMenu', p1=value, string=menu))
        else:
            e.append(button(name, picture, -250, y, 'CloseMenu'))
        if mark:
            e.append(button(mark, 'quest_completed_mark' if mark.startswith('Quest') else 'smallexclamation',
                            -230, y - 20))
    write_scene('menubook', 'The book\'s hub, the left-hand page beside the achievements, a collection or a '
                'bestiary page: its tabs, their marks and the in-game menus\' tab row.', e)


# A row's texts start right of its medal and stay inside its box: the title
# above, the step count below it, beside the step count the reward.
NAME_X, NAME_WIDTH = -5, 210
STEP_X, STEP_WIDTH = -50, 120


def list_row(row, y):
    """One achievement row in the scroll window, y its centre before the page drops it 12 units."""
    w = 'backgroundclipper'
    return [in_window(button('Box%d' % row, 'BoxAchievement', 0, y, 'donothing', scroll=True), w),
            in_window(button('Rank%d' % row, 'achievement_0', -140, y, scroll=True), w),
            label('Name%d' % row, NAME_X, y - 14, width=NAME_WIDTH, align='left', key='AchievementName%d' % row,
                  parent=w),
            label('Step%d' % row, STEP_X, y + 12, width=STEP_WIDTH, align='left', parent=w),
            in_window(button('Diamond%d' % row, 'achievement_diamond', 40, y + 12, scroll=True), w),
            label('DiamondAmount%d' % row, 72, y + 12, width=44, align='left', parent=w),
            in_window(button('Collect%d' % row, 'collect_true', 135, y, 'MenuItemClick', p1=row, scroll=True), w)]


def hardcore_row(y):
    return [button('Box14', 'BoxAchievement', 0, y, 'donothing'),
            button('Rank14', 'achievement_0', -140, y),
            label('Name14', NAME_X, y - 14, width=NAME_WIDTH, align='left', key='AchievementName14'),
            label('Step14', STEP_X, y + 12, width=STEP_WIDTH, align='left'),
            button('Diamond14', 'achievement_diamond', 40, y + 12),
            label('DiamondAmount14', 72, y + 12, width=44, align='left'),
            button('Collect14', 'collect_true', 135, y, 'MenuItemClick', p1=14)]


def menu_achievement():
    e = [button('background', 'achievement_background', 0, 0, 'donothing'),
         label('menu_Title', 0, -190, width=300, font='font_small', key='Achievements'),
         close(175, -190),
         clipper('backgroundclipper', 'achievement_clipper', 0, -25)]
    for row in range(14):
        # Row 0 whole inside the window's top edge.
        e += list_row(row, -115 + 70 * row)
    # Below the scroll window (-160 .. 110), so that no list row shows under it, and above the hot bar.
    e += hardcore_row(146)
    write_scene('menuachievement', 'The achievements page of the book: rows 0 to 13 scroll in their window (the '
                'page drops them 12 units), the hardcore row stands below it.', e)


def grid_page(name, comment, description):
    e = [button('backpack_background', 'bookright_background', 0, 0, 'donothing'),
         label('menu_Title', 0, -190, width=300, font='font_small'),
         close(175, -190),
         clipper('backpack_clipper', 'backpack_clipper', 0, 0)]
    if description:
        e.append(label('menu_description', 0, -160, width=340))
    write_scene(name, comment, e)


def detail_monster():
    e = [shade(),
         button('popup_background', 'monster_detail_background', 0, 0, 'donothing'),
         button('item_icon', 'item_transparent', 0, -110),
         label('Level', 0, -50, width=300, font='font_small', key='Level'),
         label('Description', 0, -10, width=360, key='NoDescription'),
         label('Reward', 0, 60, width=300, key='Reward'),
         button('Drop1', 'item_transparent', -80, 120),
         button('Drop2', 'item_transparent', 0, 120),
         button('Drop3', 'item_transparent', 80, 120),
         close(180, -180, 'BackMenu')]
    write_scene('detailmonster', 'A monster of the bestiary: picture, level, description and up to three drops.', e)


def popup_died():
    e = [shade(),
         button('popup_background', 'died_background', 0, 0, 'donothing'),
         label('menu_died', 0, -100, width=500, font='font_medium', key='You died!'),
         label('menu_you_lost', -110, -30, width=200, align='right', key='You lost'),
         label('coin_amount', 40, -30, width=80, align='left'),
         button('coin_image', 'coin', 110, -22),
         button('respawnimage', 'button_medium', 0, 80, 'AcceptDeath'),
         label('Respawn_text', 0, 68, width=190, colour=WHITE, key='Respawn'),
         button('RetryImage', 'button_medium', -120, 80, 'RetryTowerFloorDied'),
         label('RetryText', -120, 68, width=190, colour=WHITE, key='Retry'),
         button('ExitImage', 'button_medium', 120, 80, 'AcceptDeath'),
         label('ExitText', 120, 68, width=190, colour=WHITE, key='Exit')]
    write_scene('popupdied', 'The death popup: the coins lost and the respawn, or on a tower floor the retry and '
                'the exit.', e)


def popup_reset_location():
    e = [shade(),
         button('popup_background', 'died_background', 0, 0, 'donothing'),
         label('menu_question', 0, -90, width=500, font='font_small', key='ResetLocationQuestion'),
         label('hour_left', 0, -20, width=300, font='font_medium'),
         button('menuitem1', 'button_medium', -120, 80, 'ResetLocation'),
         label('menu_yes', -120, 68, width=190, colour=WHITE, key='Yes'),
         button('menuitem2', 'button_medium', 120, 80, 'BackMenu'),
         label('menu_no', 120, 68, width=190, colour=WHITE, key='No'),
         close(255, -135, 'BackMenu')]
    write_scene('popupresetlocation', 'Whether to move to the centre of the world map, or how long to wait for it.',
                e)


def level_up():
    e = [shade(),
         button('menubackground', 'levelup_background', 0, 0, 'donothing'),
         label('Title', 0, -175, width=500, font='font_medium', key='LevelUp'),
         button('levelbackground', 'level_circle', 0, -125),
         label('Level', 0, -137, width=80, font='font_small', colour=BROWN)]
    kinds = [('Heart', 'IconHeart', 'icon_heart', 'HPBonusText', 'BonusHealth', 'HeartBonus'),
             ('Attack', 'IconAttack', 'icon_attack', 'AttackBonusText', 'BonusAttack', 'AttackBonus'),
             ('Defense', 'IconDefense', 'icon_defense', 'DefenseBonusText', 'BonusDefense', 'DefenseBonus')]
    for k, (kind, icon, picture, bonus_text, bonus_key, bonus) in enumerate(kinds):
        x = -190 + 190 * k
        e += [button('Background%d' % k, 'levelup_column', x, 45, 'donothing'),
              button(icon, picture, x, -50),
              label('%sRank' % kind, x, -20, width=170, key='Rank'),
              label('%sLevel' % kind, x, 2, width=170, font='font_small'),
              label(bonus, x, 40, width=170, font='font_small', colour=GREEN),
              label(bonus_text, x, 66, width=170, key=bonus_key),
              button('UpgradeBackground%d' % k, 'upgrade_background', x, 130, 'donothing'),
              button('Upgrade%d' % k, 'button_upgrade', x, 130, 'Upgrade', p1=k),
              label('%sMaxed' % kind, x, 118, width=170, colour=RED, key='Maxed')]
    write_scene('levelup', 'The level-up popup: the rising title, then the three upgrades (or, at rank 20, their '
                '"maxed" labels).', e)


LESSONS = [('Fighting', 'LessonFighting'), ('Swift', 'LessonSwift'), ('Defense', 'LessonDefense'),
           ('Survival', 'LessonSurvival'), ('Craftsman', 'LessonCraftsman'), ('Cooking', 'LessonCooking'),
           ('Bargaining', 'LessonBargaining'), ('Gardening', 'LessonGardening')]


def character_detail():
    e = [shade(),
         button('popup_background', 'character_background', 0, 0, 'donothing'),
         label('CharacterTitle', 0, -190, width=400, font='font_small', key='CharacterSheet'),
         button('Seal', 'character_seal', -250, -190),
         label('Level', -150, -140, width=160, font='font_small', key='Level'),
         label('Experience', 60, -140, width=300, align='left', key='Experience')]
    for k, (icon, picture, name) in enumerate([('IconHeart', 'icon_heart', 'HeartLevel'),
                                                ('IconAttack', 'icon_attack', 'AttackLevel'),
                                                ('IconDefense', 'icon_defense', 'DefenseLevel')]):
        y = -80 + 60 * k
        e += [button(icon, picture, -240, y), label(name, -150, y - 12, width=120, font='font_small')]
    for k, (name, key) in enumerate(LESSONS):
        y = -100 + 36 * k
        e += [label(name, 60, y, width=200, align='left', key=key),
              label('%s result' % name, 250, y, width=60, align='right')]
    e.append(close(270, -190, 'BackMenu'))
    write_scene('characterdetail', 'The character sheet: level, experience, the three upgrade ranks and the lessons '
                'learned.', e)


def energy_header():
    return [button('Energy', 'energy_icon', -240, -200), label('EnergyAmount', -205, -212, width=60, align='left'),
            label('NextEnergy', -120, -212, width=120, align='left'), label('PlusEnergy', 200, -212, width=60),
            button('PlusEnergyIcon', 'button_plus', 240, -200)]


def select_tower_floor():
    e = [shade(),
         button('popup_background', 'tower_background', 0, 0, 'donothing', scroll=True),
         label('menu_Title', 0, -215, width=400, font='font_small', colour=WHITE, key='TowerFloors'),
         label('menu_Level', -180, -188, width=120, colour=PAPER, key='Floor'),
         label('menu_Score', 60, -188, width=140, colour=PAPER, key='Score'),
         label('menu_Time', 200, -188, width=100, colour=PAPER, key='Time'),
         button('menuleave', 'tower_leave', 0, 195, 'MenuItemClick', p1=8),
         label('menu_leave', 0, 183, width=110, colour=WHITE, key='Leave')] + energy_header()
    for row in range(7):
        y = -160 + 50 * row
        e += [button('menuplayitem%d' % row, 'tower_row', 0, y, 'MenuItemClick', p1=row, scroll=True),
              label('menu_LevelResult%d' % row, -180, y - 12, width=120, font='font_small'),
              button('menu_BestScore%d' % row, 'tower_score', 0, y),
              label('menu_BestScoreResult%d' % row, 70, y - 12, width=120),
              button('menu_BestTime%d' % row, 'tower_clock', 140, y),
              label('menu_BestTimeResult%d' % row, 205, y - 12, width=90)]
    write_scene('menuselecttowerfloor', 'The tower\'s floors: the next one on top, then those completed, highest '
                'first; row i passes i, the leave button 8.', e)


def completed_floor():
    e = [shade(),
         button('popup_background', 'floor_background', 0, 0, 'donothing'),
         label('Floor', 0, -175, width=400, font='font_medium'),
         button('Score1', 'floor_star', -150, -110),
         button('Score2', 'floor_star', 150, -110),
         label('ScoreResult', 0, -125, width=200, font='font_medium'),
         label('Success', 0, -70, width=400, font='font_small', colour=GREEN),
         button('clock', 'tower_clock', -100, -10),
         label('TimeResult', -20, -22, width=160, font='font_small', align='left'),
         label('BestScore', 0, 40, width=400, font='font_small'),
         button('token', 'token', -100, 95),
         label('TokenGained', -20, 83, width=160, font='font_small', align='left'),
         button('menuok', 'button_medium', 0, 160, 'CloseMenu'),
         label('menu_ok_text', 0, 148, width=190, colour=WHITE, key='menu_ok')] + energy_header()
    write_scene('popupcompletedfloor', 'A tower floor\'s result: score, time, the floor\'s best, the tokens earned.',
                e)


def write_scenes():
    menu_book()
    menu_achievement()
    grid_page('menucollection', 'A collection page of the book: the grid is built in code in backpack_clipper.',
              True)
    grid_page('menumonster', 'A bestiary page of the book: the grid is built in code in backpack_clipper.', False)
    detail_monster()
    popup_died()
    popup_reset_location()
    level_up()
    character_detail()
    select_tower_floor()
    completed_floor()


# --- the tutorial popup and its definitions -------------------------------------------

# (id, Next, posY, noflash, SlowOutput, text key, trigger (name, value, value2, valuetext) or None,
#  highlight (topleftX, topleftY, bottomrightX, bottomrightY, posxrelative, posyrelative) or None)
TUTORIALS = [
    (0, 1, 0, False, True, 'tuto_welcome', None, None),
    (1, -1, 0, False, True, 'tuto_action_button', None, (20, 20, 180, 120, 'right', 'bottom')),
    (2, -1, 40, False, True, 'tuto_first_branch', ('firstpickup', 3000, None, None), None),
    (3, -1, 40, False, True, 'tuto_first_stone', ('firstpickup', 4200, None, None), None),
    (4, -1, 40, False, True, 'tuto_enough_for_pickaxe', ('enoughmaterial', 1, None, None), None),
    (5, -1, 0, False, True, 'tuto_after_pickaxe', ('aftercreate', 50, None, None), None),
    (6, -1, 0, False, True, 'tuto_after_table', ('afterplace', 3010, None, None), None),
    (7, -1, 0, True, True, 'tuto_first_night', ('firsttime', 79200, None, None), None),
    (8, -1, 0, False, True, 'tuto_first_death', ('firstdeath', None, None, None), None),
    (9, -1, 0, False, True, 'tuto_first_talk', ('talk', 1, None, None), None),
    (10, -1, 0, False, True, 'tuto_missing_ingredient', ('firstmissingingredient', None, None, None), None),
    (11, -1, 0, False, True, 'tuto_quest_completed', ('questcompleted', None, None, None), None),
    (12, -1, 0, False, False, 'tuto_low_health', ('hplow', None, None, None), (10, 10, 250, 60, 'left', 'top')),
    (13, -1, 0, False, True, 'tuto_low_light', ('lowlight', None, None, None), None),
    (14, -1, 0, False, True, 'tuto_first_seed', ('firstseed', None, None, None), None),
    (15, -1, 0, False, True, 'tuto_first_house', ('firsttimehouse', None, None, None), None),
    (16, 17, 0, False, True, 'tuto_first_cave', ('firsttimecave', None, None, None), None),
    (17, -1, 0, False, True, 'tuto_cave_light', None, None),
    (18, -1, 0, False, True, 'tuto_first_food', ('firsttimefood', None, None, None), None),
    (19, -1, 0, False, True, 'tuto_hunger_low', ('hungerlevellow', None, None, None),
     (10, 70, 250, 100, 'left', 'top')),
    (20, -1, 0, False, True, 'tuto_after_equip_sword', ('afterequip', 51, None, None), None),
    (21, -1, 0, False, True, 'tuto_hotbar_pickaxe', ('afterplacehotbar', 50, None, None), None),
    (22, -1, 0, False, True, 'tuto_light_not_equipped', ('lightnotequiped', None, None, None), None),
    (23, -1, 0, False, True, 'tuto_backpack_full', ('backpackfull', None, None, None), None),
    (24, -1, 0, False, True, 'tuto_enter_backpack', ('enterbackpack', None, None, None), None),
    (25, -1, 0, False, True, 'tuto_tool_selected', ('afterequiptool', None, None, None), None),
    (26, -1, 0, False, True, 'tuto_require_workbench', ('requireworkbench', 3010, None, None), None),
    (27, -1, 0, False, True, 'tuto_first_spike', ('firstspike', None, None, None), None),
    (28, -1, 0, False, True, 'tuto_metal_detector', ('metaldetector', None, None, None), None),
    (29, -1, 0, False, True, 'tuto_first_decoration', ('firstplacedocoration', None, None, None), None),
    (30, -1, 0, False, True, 'tuto_first_potion', ('firstcraftpotion', None, None, None), None),
    (31, -1, 0, False, True, 'tuto_storage_chest', ('firsttimebox', None, None, None), None),
    (32, -1, 0, False, True, 'tuto_smart_transfer', ('firsttimesmarttransfer', None, None, None), None),
    (33, -1, 0, False, True, 'tuto_too_far', ('toofar', 3, None, None), None),
    (34, -1, 0, False, True, 'tuto_place_item', ('firstequipplaceitem', None, None, None), None),
    (35, -1, 0, False, True, 'tuto_first_lesson', ('firstlesson', None, None, None), None),
    (36, -1, 0, False, True, 'tuto_enter_village', ('enterzone', None, None, 'Zone1'), None),
    (37, 38, 0, False, True, 'tuto_book_open', None, None),
    (38, 39, 0, False, True, 'tuto_book_collections', None, None),
    (39, -1, 0, False, False, 'tuto_book_monsters', None, None),
    (40, -1, 0, False, True, 'tuto_deep_region', ('toofar', 5, None, None), None),
    (41, -1, 0, False, False, 'tuto_third_death', ('thirddeath', None, None, None), None),
    (42, -1, 0, False, True, 'tuto_craft_filter', None, None),
    (43, -1, 0, False, True, 'tuto_flint_pickaxe', ('afterequiptool', None, None, None), None),
    (44, -1, 0, False, True, 'tuto_action_hold', ('firstpickup', 4201, None, None), None),
    (45, -1, 0, False, True, 'tuto_flint_axe', None, None),
    (46, -1, 0, False, True, 'tuto_out_of_torches', ('outofitem', 4001, None, None), None),
    (47, -1, 0, False, True, 'tuto_many_recipes', ('multiplecraftingrecipe', 3, None, None), None),
    (48, -1, 0, False, True, 'tuto_first_mushroom', ('firstpickup', 4207, None, None), None),
    (49, -1, 0, False, False, 'tuto_tower', ('enterzone', None, None, 'Tower'), (-200, -120, 200, 120, None, None)),
    (50, -1, 0, False, True, 'tuto_first_flint', ('firstpickup', 4201, None, None), None),
    (51, -1, 0, False, True, 'tuto_first_bone', ('firstpickup', 5100, None, None), None),
    (52, -1, 0, False, True, 'tuto_first_gel', ('firstpickup', 5101, None, None), None),
    (53, -1, 0, False, True, 'tuto_after_anvil', ('afterplace', 2605, None, None), None),
    (54, -1, 0, False, True, 'tuto_after_campfire', ('afterplace', 2602, None, None), None),
    (55, -1, 0, False, True, 'tuto_first_table_craft', ('aftercreate', 3010, None, None), None),
    (56, -1, -40, False, True, 'tuto_long_night', ('firsttime', 86000, None, None), None),
    (57, -1, 0, False, True, 'tuto_action_fight', ('firstpickup', 5102, None, None), None),
    (58, -1, 0, False, True, 'tuto_backpack_tab', None, None),
    (59, 60, 0, False, True, 'tuto_basement', ('firstspike', None, None, None), None),
    (60, -1, 0, False, True, 'tuto_basement_levers', None, None),
    (61, -1, 0, False, True, 'tuto_hammer_workbench', ('requireworkbench', 2603, None, None), None),
    (62, -1, 0, True, True, 'tuto_first_fish', ('firstpickup', 8750, None, None), None),
    (63, -1, 0, False, True, 'tuto_backpack_back', None, None),
]


def tutorial_definition(entry):
    tid, after, pos_y, noflash, slow, key, trigger, corners = entry
    attributes = 'id="%d" Next="%d" posY="%d" noflash="%s" SlowOutput="%s"' % (
        tid, after, pos_y, 'true' if noflash else 'false', 'true' if slow else 'false')
    if corners:
        left, top, right, bottom, relative_x, relative_y = corners
        attributes += ' topleftX="%d" topleftY="%d" bottomrightX="%d" bottomrightY="%d"' % (left, top, right, bottom)
        if relative_x:
            attributes += ' posxrelative="%s"' % relative_x
        if relative_y:
            attributes += ' posyrelative="%s"' % relative_y
    lines = ['\t\t<tutorial %s>' % attributes, '\t\t\t<text value="%s"/>' % key]
    if trigger:
        name, value, value2, value_text = trigger
        fired = 'name="%s"' % name
        if value is not None:
            fired += ' value="%d"' % value
        if value2 is not None:
            fired += ' value2="%d"' % value2
        if value_text is not None:
            fired += ' valuetext=%s' % quoteattr(value_text)
        lines.append('\t\t\t<trigger %s/>' % fired)
    lines.append('\t\t</tutorial>')
    return '\n'.join(lines)


def write_tutorials():
    e = [button('menutransparentTop', 'black', 0, 0, 'donothing', transparent=100),
         button('flash', 'tutorial_flash', -200, 0, rx='left', ry='top', transparent=50),
         button('menubackground_small', 'menu_background_3', 0, 0, 'skiptext'),
         button('tutorial_icon', 'exclamation', 0, -120),
         # At the box's right end: the page gives them the icon's height.
         button('arrownext', 'arrownext', 410, 110, 'Next'),
         button('menuclose', 'menuclose', 410, 110, 'closetutorial'),
         button('facebooklike', 'button_medium', -150, 170, 'FacebookLike'),
         button('instagramlike', 'button_medium', 150, 170, 'InstagramLike'),
         button('hand', 'tutorial_hand_hold', 0, 0, rx='left', ry='top'),
         text('TutorialText', 'tuto_welcome', 0, 0, width=500, font='font_small', colour=BROWN)]
    sounds = '\t\t\t<sound name="sound_menu_click" path="sounds/sound_menu_click.wav"/>\n'
    atlases = ''.join('\t\t\t<atlas name="%s" path="kvol_res/%s.plist"/>\n' % (a, a)
                      for a in ['book0', 'village0', 'inventory0', 'front0'])
    content = ('<?xml version="1.0" encoding="utf-8"?>\n<root>\n'
               '\t<!-- The tutorial popup\'s screen; the definitions follow in "tutorials". Written by '
               'tools/content/make_progression.py. -->\n'
               '\t<resources>\n\t\t<sounds>\n%s\t\t</sounds>\n\t\t<atlases>\n%s\t\t</atlases>\n\t</resources>\n'
               '\t<buttons>\n%s\n\t</buttons>\n\t<tutorials>\n%s\n\t</tutorials>\n</root>\n'
               % (sounds, atlases, '\n'.join(e), '\n'.join(tutorial_definition(t) for t in TUTORIALS)))
    make_content.write(os.path.join(ROOT, 'kvol_scenes', 'tutorial.data'), content)


# --- definitions ---------------------------------------------------------------------

# The gifts a level above 60 holds up over the player (the level itself gives them).
GIFTS = [(4021, 'gift_attack', 'Strength gift', 'Cadeau de force'),
         (4022, 'gift_defense', 'Toughness gift', 'Cadeau de résistance'),
         (4024, 'gift_heart', 'Heart gift', 'Cadeau de cœur')]

# The bestiary's cases: (id, picture, label, MinLevel, flags, drops); none spawns on a map
# or takes a draw when the definitions are read (no coins, no spawn timer).
MONSTERS = [
    (40, 'scarecrow', 3, '', [5100, 5101]),
    (10040, 'scarecrow', 3, '', [5100]),
    (41, 'bandit', 4, '', [5100, 5101, 5016, 4259]),
    (42, 'golden_hen', 2, 'rare="true" chicken="true"', [5102]),
    (43, 'sand_golem', 5, 'rare="true"', [4260]),
]
MONSTER_NAMES = [(40, 'Scarecrow', 'Épouvantail'), (10040, 'Old scarecrow', 'Vieil épouvantail'),
                 (41, 'Bandit', 'Bandit'), (42, 'Golden hen', 'Poule dorée'), (43, 'Sand golem', 'Golem de sable')]


def object_lines():
    return ['<Object id="%d" Resource="%s" Label="object_%d" Type="3" special="true"/>' % (oid, picture, oid)
            for oid, picture, _, _ in GIFTS]


def monster_lines():
    lines = []
    for mid, picture, level, flags, drops in MONSTERS:
        description = ' desc="monster_%d_desc"' % mid
        lines.append('<Monster id="%d" Resource="%s" Label="monster_%d" MinLevel="%d" MaxLevel="%d" Speed="2" '
                     'animationSpeed="0.2" animationSpeedMove="0.1" Coin="0" SpawnTimer="-1"%s%s>'
                     % (mid, picture, mid, level, level + 2, description, (' ' + flags) if flags else ''))
        lines.append('\t<tilePossible id="0"/>')
        for drop in drops:
            lines.append('\t<drop id="%d" chance="50" Nb="1"/>' % drop)
        lines.append('</Monster>')
    return lines


def write_definitions():
    def monsters(content):
        # The tower guard 20057 is a boss that the bestiary leaves out.
        content = content.replace('Label="monster_20057" MinLevel="4" MaxLevel="6" Speed="2" animationSpeed="0.2" '
                                  'animationSpeedMove="0.1" Coin="0" SpawnTimer="-1">',
                                  'Label="monster_20057" MinLevel="4" MaxLevel="6" Speed="2" animationSpeed="0.2" '
                                  'animationSpeedMove="0.1" Coin="0" SpawnTimer="-1" boss="true">')
        body, rest = blocks.split_at(content, '</Monsters>')
        return blocks.replace_block(body, '</Monsters>', monster_lines(), '\t\t', BEGIN, END) + rest
    blocks.write_block('objects.data', '</Objects>', object_lines(), '\t\t', BEGIN, END)
    blocks.rewrite('monsters.data', monsters)


# --- texts ---------------------------------------------------------------------------

ACHIEVEMENT_NAMES = [
    ('Monster hunter', 'Chasseur de monstres'), ('Rare prey', 'Proies rares'), ('Boss slayer', 'Tueur de chefs'),
    ('Final victory', 'Victoire finale'), ('Gold digger', 'Chercheur d\'or'), ('Wanderer', 'Vagabond'),
    ('Looter', 'Pilleur'), ('Craftsman', 'Artisan'), ('Fisher', 'Pêcheur'), ('Treasure hunter', 'Chasseur de trésors'),
    ('Helper', 'Serviable'), ('Farmer', 'Fermier'), ('Miner', 'Mineur'), ('Alchemist', 'Alchimiste'),
    ('Hardcore survivor', 'Survivant extrême')]

TEXTS = [
    ('Book', 'Book', 'Livre'), ('Achievements', 'Achievements', 'Exploits'),
    ('Collections', 'Collections', 'Collections'), ('Book of monsters', 'Book of monsters', 'Livre des monstres'),
    ('Rare monsters', 'Rare monsters', 'Monstres rares'), ('Boss monsters', 'Boss monsters', 'Chefs'),
    ('Rings', 'Rings', 'Anneaux'), ('Runes', 'Runes', 'Runes'), ('Containers', 'Containers', 'Récipients'),
    ('Fish', 'Fish', 'Poissons'), ('Scrolls', 'Scrolls', 'Parchemins'), ('Pendants', 'Pendants', 'Pendentifs'),
    ('Books', 'Books', 'Livres'), ('Weapons', 'Weapons', 'Armes'),
    ('code_70', 'Pendants turn up in chests and on bosses.', 'Les pendentifs se trouvent dans les coffres et sur '
     'les chefs.'),
    ('code_71', 'Villagers sell a scroll now and then.', 'Les villageois vendent parfois un parchemin.'),
    ('code_72', 'Old books wait in the castles\' libraries.', 'De vieux livres attendent dans les bibliothèques '
     'des châteaux.'),
    ('code_73', 'Legendary weapons: the rarest of all.', 'Armes légendaires : les plus rares de toutes.'),
    ('code_74', 'Rings drop from rare monsters.', 'Les anneaux tombent des monstres rares.'),
    ('code_75', 'Runes lie deep in the caves.', 'Les runes reposent au fond des grottes.'),
    ('code_76', 'Containers are found in loot chests.', 'Les récipients se trouvent dans les coffres.'),
    ('code_77', 'Some fish bite only at night.', 'Certains poissons ne mordent que la nuit.'),
    ('Level', 'Level', 'Niveau'), ('Experience', 'Experience', 'Expérience'), ('Reward', 'Drops', 'Butin'),
    ('NoDescription', 'Nobody knows much about it.', 'On n\'en sait pas grand-chose.'),
    ('You died!', 'You died!', 'Vous êtes mort !'), ('You failed!', 'You failed!', 'Échec !'),
    ('You lost', 'You lost', 'Vous perdez'), ('Respawn', 'Respawn', 'Revenir'), ('Retry', 'Retry', 'Réessayer'),
    ('Exit', 'Exit', 'Sortir'),
    ('ResetLocationQuestion', 'Go back to the centre of the world?', 'Revenir au centre du monde ?'),
    ('Interface_52', 'You can reset your location again in:', 'Vous pourrez revenir au centre dans :'),
    ('Interface_66', 'There is no way out of the tower from here.', 'Impossible de quitter la tour d\'ici.'),
    ('LevelUp', 'Level up!', 'Niveau supérieur !'), ('Rank', 'Rank', 'Rang'),
    ('BonusHealth', 'health', 'santé'), ('BonusAttack', 'attack', 'attaque'), ('BonusDefense', 'defence', 'défense'),
    ('CharacterSheet', 'Your character', 'Votre personnage'),
    ('LessonFighting', 'Fighting', 'Combat'), ('LessonSwift', 'Swiftness', 'Rapidité'),
    ('LessonDefense', 'Defence', 'Défense'), ('LessonSurvival', 'Survival', 'Survie'),
    ('LessonCraftsman', 'Craftsmanship', 'Artisanat'), ('LessonCooking', 'Cooking', 'Cuisine'),
    ('LessonBargaining', 'Bargaining', 'Marchandage'), ('LessonGardening', 'Gardening', 'Jardinage'),
    ('TowerFloors', 'The tower', 'La tour'), ('Floor', 'Floor', 'Étage'), ('Score', 'Score', 'Score'),
    ('Time', 'Time', 'Temps'), ('Leave', 'Leave', 'Partir'), ('Best Score', 'Best score', 'Meilleur score'),
    ('New best score', 'New best score!', 'Nouveau record !'),
    ('tuto_book_open', 'The book keeps what you achieved. Claim the diamonds of every step you reach.',
     'Le livre garde vos exploits. Réclamez les diamants de chaque palier atteint.'),
    ('tuto_book_collections', 'Collections fill up as you find rare items.',
     'Les collections se remplissent quand vous trouvez des objets rares.'),
    ('tuto_book_monsters', 'Every monster you beat joins the book of monsters.',
     'Chaque monstre vaincu rejoint le livre des monstres.'),
    ('tuto_deep_region', 'The monsters grow stronger the farther you go from the centre of the world. Make '
     'sure your weapon, your armour and your food are ready before you wander into these lands.',
     'Les monstres sont plus forts à mesure que vous vous éloignez du centre du monde. Préparez votre arme, '
     'votre armure et vos vivres avant de vous aventurer dans ces terres.'),
    ('tuto_third_death', 'Three deaths already. Craft better armour!', 'Déjà trois morts. Fabriquez une meilleure '
     'armure !'),
    ('tuto_craft_filter', 'Tap the filter to see the recipes by kind.', 'Touchez le filtre pour voir les recettes '
     'par sorte.'),
    ('tuto_flint_pickaxe', 'A flint pickaxe breaks stone much faster.', 'Une pioche en silex casse la pierre bien '
     'plus vite.'),
    ('tuto_action_hold', 'Hold the action button to keep working.', 'Gardez le bouton d\'action appuyé pour '
     'continuer à travailler.'),
    ('tuto_flint_axe', 'A flint axe fells trees in a few strokes.', 'Une hache en silex abat un arbre en quelques '
     'coups.'),
    ('tuto_out_of_torches', 'You have no torch left. Craft more from branches.', 'Vous n\'avez plus de torche. '
     'Fabriquez-en avec des branches.'),
    ('tuto_many_recipes', 'This item is used by several recipes.', 'Cet objet sert à plusieurs recettes.'),
    ('tuto_first_mushroom', 'Mushrooms feed you when nothing else does.', 'Les champignons nourrissent quand il '
     'n\'y a rien d\'autre.'),
    ('tuto_tower', 'Welcome to the tower. Every floor you clear raises your score.', 'Bienvenue dans la tour. '
     'Chaque étage franchi augmente votre score.'),
    ('tuto_first_flint', 'Flint makes sharper tools.', 'Le silex donne des outils plus tranchants.'),
    ('tuto_first_bone', 'Bones make strong tools and weapons.', 'Les os donnent des outils et des armes solides.'),
    ('tuto_first_gel', 'Slime gel holds things together.', 'La gelée de slime colle les choses entre elles.'),
    ('tuto_after_anvil', 'The anvil forges metal tools and armour.', 'L\'enclume forge les outils et armures en '
     'métal.'),
    ('tuto_after_campfire', 'A campfire cooks your food.', 'Un feu de camp cuit vos aliments.'),
    ('tuto_first_table_craft', 'Place the table to craft beside it.', 'Posez la table pour fabriquer à côté.'),
    ('tuto_long_night', 'Nights are long. Keep a torch at hand!', 'Les nuits sont longues. Gardez une torche sous '
     'la main !'),
    ('tuto_action_fight', 'Tap the action button to strike the monster in front of you.', 'Touchez le bouton '
     'd\'action pour frapper le monstre devant vous.'),
    ('tuto_backpack_tab', 'This tab brings you back to your backpack.', 'Cet onglet vous ramène à votre sac.'),
    ('tuto_basement', 'Spikes guard the basement.', 'Des pointes gardent le sous-sol.'),
    ('tuto_basement_levers', 'Find the levers to open the way.', 'Trouvez les leviers pour ouvrir le passage.'),
    ('tuto_hammer_workbench', 'This needs a workbench nearby.', 'Il faut un établi à proximité.'),
    ('tuto_first_fish', 'A rare fish! It joins your collection.', 'Un poisson rare ! Il rejoint votre collection.'),
    ('tuto_backpack_back', 'Come back to the backpack whenever you need.', 'Revenez au sac quand vous voulez.'),
]


def text_entries():
    entries = list(TEXTS)
    for row, (english, french) in enumerate(ACHIEVEMENT_NAMES):
        entries.append(('AchievementName%d' % row, english, french))
    for oid, _, english, french in GIFTS:
        entries.append(('object_%d' % oid, english, french))
    for mid, english, french in MONSTER_NAMES:
        entries.append(('monster_%d' % mid, english, french))
        entries.append(('monster_%d_desc' % mid, 'A %s.' % english.lower(), 'Un monstre : %s.' % french.lower()))
    return entries


def write_texts():
    blocks.write_texts(text_entries(), BEGIN, END)


def main():
    write_atlas()
    write_scenes()
    write_tutorials()
    write_definitions()
    write_texts()


if __name__ == '__main__':
    main()
