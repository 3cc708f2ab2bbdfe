#!/usr/bin/env python3
"""The sounds the monsters and their kills play: silent copies of the menu
click, listed in the game scene's scene file so that they load with it."""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import content_blocks as blocks  # noqa: E402

SOUNDS = ['sound_poison_cloud', 'sound_pickup_item', 'sound_got_special_item', 'sound_wolf', 'sound_steps']


if __name__ == '__main__':
    blocks.silent_sounds(SOUNDS)
    blocks.register_sounds(SOUNDS)
