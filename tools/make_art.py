#!/usr/bin/python3
"""Draws the game's pictures (assets/Textures/**.png) with PIL:

    /usr/bin/python3 tools/make_art.py [--out DIR]    (Debian: apt-get install python3-pil)

- UI/Plate_*    button plates, white with a darker lower lip, tinted by the palette colour
                of each button (uikit.button picks the shape nearest the button's aspect)
- UI/Card_*     dialog cards, UI/Ribbon the title banner, UI/Bar* the loading bar
- UI/Coin, UI/Energy, UI/Pack   the reward pictures in full colour
- UI/Icon*      white glyphs for the buttons (tinted where a button wants it)
- Backgrounds/  the start splash, the hub's street and the loading road

The drawing lives in tools/art/, one module per area (common helpers, the UI kit,
rewards, icons, the scenery pieces, the menu and the ride backgrounds). Everything is
drawn at four times its size and scaled down, so edges are smooth. The output is
committed; run this again only when a picture changes (--out DIR writes the pictures
elsewhere, to compare them with the committed ones).
"""

import argparse
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from art import common, game, icons, kit, menus, rewards, skin_shops  # noqa: E402


def main():
    parser = argparse.ArgumentParser(description="Draws the game's pictures.")
    parser.add_argument("--out", help="the folder to write into (default: assets/Textures)")
    args = parser.parse_args()
    if args.out:
        common.OUT = args.out
    # The pack picture is put together from the coin and energy ones: rewards come
    # after the kit and before the icons, as ever.
    for area in (kit, rewards, icons, menus, game, skin_shops):
        area.draw()


if __name__ == "__main__":
    main()
