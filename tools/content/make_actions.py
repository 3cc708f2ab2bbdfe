#!/usr/bin/env python3
# -*- coding: utf-8 -*-
"""Writes, between the player actions' markers of objects.data and text.data,
the objects and texts the action button names: the stronger pickaxes, the hoe,
the explosive, the altar's four artifacts, a flask that fills at water and
empties when it waters a seed (taken up at once when filled), and the texts of its refusals and hints. The
pictures are ones the sheets hold already. Run from anywhere:
python3 tools/content/make_actions.py"""

import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import content_blocks as blocks  # noqa: E402

BEGIN = '<!-- player actions: written by tools/content/make_actions.py -->'
END = '<!-- end of the player actions -->'

# id, picture, English, French, further attributes.
OBJECTS = [
    (2810, 'pickaxe_stone', 'Iron pickaxe', 'Pioche en fer', 'Type="4" Max="-1" Damage="8" HP="250"'),
    (2811, 'pickaxe_stone', 'Steel pickaxe', 'Pioche en acier', 'Type="4" Max="-1" Damage="10" HP="400"'),
    (2816, 'shovel_iron', 'Hoe', 'Houe', 'Type="1" Max="-1" HP="120"'),
    (2831, 'stone', 'Explosive', 'Explosif', 'Type="1" Max="-1" MaxStack="20" tooltip="Explosive_tooltip"'),
    (2826, 'empty_bottle', 'Empty flask', 'Gourde vide', 'Type="1" Max="-1" MaxStack="20" WaterItem="2827"'),
    (2827, 'water_bottle', 'Flask of water', "Gourde d'eau", 'Type="21" Max="-1" MaxStack="20" Container="2826" autopickup="true"'),
    (8100, 'artifact_final', 'Sun stone', 'Pierre du soleil', 'Type="31" Max="-1" special="true"'),
    (8101, 'artifact_final', 'Moon stone', 'Pierre de lune', 'Type="31" Max="-1" special="true"'),
    (8102, 'artifact_final', 'Star stone', 'Pierre des étoiles', 'Type="31" Max="-1" special="true"'),
    (8103, 'artifact_final', 'Sky stone', 'Pierre du ciel', 'Type="31" Max="-1" special="true"'),
]

TEXTS = [
    ('code_5', 'Empty the chest first.', "Videz d'abord le coffre."),
    ('code_7', 'Nothing bites here.', 'Rien ne mord ici.'),
    ('code_14', 'You can only sleep at night.', 'Vous ne pouvez dormir que la nuit.'),
    ('code_16', 'Hold water to plant a seed.', "Tenez de l'eau pour planter une graine."),
    ('code_18', 'You need a net to catch it.', 'Il vous faut un filet pour l\'attraper.'),
    ('code_34', 'You need a pickaxe to dig here.', 'Il vous faut une pioche pour creuser ici.'),
    ('code_37', 'Your pickaxe is too weak for this rock.', 'Votre pioche est trop faible pour cette roche.'),
    ('code_42', 'The door is locked: you need a key.', 'La porte est fermée : il vous faut une clé.'),
    ('code_43', 'The altar waits for an artifact.', "L'autel attend un artefact."),
    ('code_44', 'You cannot take this with your hands.', 'Vous ne pouvez pas le prendre à la main.'),
    ('code_67', 'Keep holding to dig.', 'Maintenez pour creuser.'),
    ('Explosive_tooltip', 'A cracked wall: an explosive would open it.', 'Un mur fissuré : un explosif l\'ouvrirait.'),
]


def write_objects():
    lines = [blocks.object_line(oid, picture, extra) for oid, picture, _, _, extra in OBJECTS]
    blocks.write_block('objects.data', '</Objects>', lines, '\t\t', BEGIN, END)


def write_texts():
    blocks.write_texts(TEXTS + blocks.object_names(OBJECTS), BEGIN, END)


def main():
    write_objects()
    write_texts()


if __name__ == '__main__':
    main()
