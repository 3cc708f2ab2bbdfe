#!/usr/bin/env python3
"""The sounds the monsters and their kills play: silent copies of the menu
click, listed in the game scene's scene file so that they load with it."""
import os
import re
import shutil

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', '..', 'data')
SOUNDS = ['sound_poison_cloud', 'sound_pickup_item', 'sound_got_special_item', 'sound_wolf', 'sound_steps']


def write_sounds():
    source = os.path.join(ROOT, 'sounds', 'sound_menu_click.wav')
    for name in SOUNDS:
        target = os.path.join(ROOT, 'sounds', name + '.wav')
        if not os.path.exists(target):
            shutil.copyfile(source, target)


def list_sounds():
    path = os.path.join(ROOT, 'kvol_scenes', 'game.data')
    with open(path) as scene:
        text = scene.read()
    for name in SOUNDS:
        if re.search(r'<sound name="%s"' % name, text):
            continue
        line = '\t\t\t<sound name="%s" path="sounds/%s.wav"/>\n' % (name, name)
        text = text.replace('\t\t</sounds>', line + '\t\t</sounds>', 1)
    with open(path, 'w') as scene:
        scene.write(text)


if __name__ == '__main__':
    write_sounds()
    list_sounds()
