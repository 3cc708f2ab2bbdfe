#!/usr/bin/env python3
"""The game scene's own content: the texts of its death, darkness, floor and
teleport messages in English and French (between the game-scene markers of
kvol_scenes/text.data), the teleport sound (registered in game.data), and the
overworld's template lit (no light is needed outside). The overlay and weather
pictures are frames of main_gameplay0 (make_sheets.py). Run from anywhere."""
import os
import re
import shutil

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', '..', 'data'))
SCENES = os.path.join(ROOT, 'kvol_scenes')
BEGIN = '\t\t<!-- game scene -->\n'
END = '\t\t<!-- end of the game scene -->\n'

TEXTS = {
    # "Floor" comes with the tower screens' texts.
    'english': [('Died', 'You died...'), ('NoLight', 'You cannot see anything without a light!'),
                ('code_41', 'You cannot teleport with a monster nearby.')],
    'french': [('Died', 'Vous êtes mort...'), ('NoLight', 'Vous ne voyez rien sans lumière !'),
               ('code_41', 'Impossible de vous téléporter près d\'un monstre.')],
}


def read(path):
    with open(path, encoding='utf-8') as source:
        return source.read()


def write(path, text):
    with open(path, 'w', encoding='utf-8') as out:
        out.write(text)


def texts():
    path = os.path.join(SCENES, 'text.data')
    text = read(path)
    for language, entries in TEXTS.items():
        block = BEGIN + ''.join('\t\t<text id="%s" text="%s"/>\n' % entry for entry in entries) + END
        opening = '\t<%s>\n' % language
        start = text.index(opening)
        end = text.index('\t</%s>' % language, start)
        section = text[start:end]
        if BEGIN in section:
            section = section[:section.index(BEGIN)] + section[section.index(END) + len(END):]
        section = section + block
        text = text[:start] + section + text[end:]
    write(path, text)


def sound():
    source = os.path.join(ROOT, 'sounds', 'sound_menu_click.wav')
    target = os.path.join(ROOT, 'sounds', 'teleport.wav')
    if not os.path.exists(target):
        shutil.copyfile(source, target)
    path = os.path.join(SCENES, 'game.data')
    text = read(path)
    line = '\t\t\t<sound name="teleport" path="sounds/teleport.wav"/>\n'
    if line not in text:
        text = text.replace('\t\t</sounds>', line + '\t\t</sounds>', 1)
    write(path, text)


def lit_overworld():
    path = os.path.join(SCENES, 'mapstemplate.data')
    text = read(path)
    text = re.sub(r'(<Template id="0" Type="MainMap"(?![^>]*Lit=)[^>]*?)(>)', r'\1 Lit="true"\2', text, count=1)
    write(path, text)


def main():
    texts()
    sound()
    lit_overworld()


if __name__ == '__main__':
    main()
