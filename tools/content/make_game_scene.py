#!/usr/bin/env python3
"""The game scene's own content: the texts of its death, darkness, floor and
teleport messages in English and French (between the game-scene markers of
kvol_scenes/text.data), the teleport sound (registered in game.data), and the
overworld's template lit (no light is needed outside). The overlay and weather
pictures are frames of main_gameplay0 (make_sheets.py). Run from anywhere."""
import os
import re
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import content_blocks as blocks  # noqa: E402

BEGIN = '<!-- game scene -->'
END = '<!-- end of the game scene -->'

TEXTS = [
    ('Died', 'You died...', 'Vous êtes mort...'),
    ('NoLight', 'You cannot see anything without a light!', 'Vous ne voyez rien sans lumière !'),
    ('code_41', 'You cannot teleport with a monster nearby.', 'Impossible de vous téléporter près d\'un monstre.'),
]


def texts():
    # "Floor" comes with the tower screens' texts.
    blocks.write_texts(TEXTS, BEGIN, END)


def sound():
    blocks.silent_sounds(['teleport'])
    blocks.register_sounds(['teleport'])


def lit_overworld():
    blocks.rewrite('mapstemplate.data', lambda text: re.sub(
        r'(<Template id="0" Type="MainMap"(?![^>]*Lit=)[^>]*?)(>)', r'\1 Lit="true"\2', text, count=1))


def main():
    texts()
    sound()
    lit_overworld()


if __name__ == '__main__':
    main()
