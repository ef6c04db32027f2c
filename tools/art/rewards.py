"""The reward pictures in full colour: the coin, the energy bolt and the gift pack."""

import math
import os

from PIL import Image

from art import common
from art.common import SS, canvas, finish, gloss, rgba, shadow


def star(cx, cy, r_out, r_in, points=5, rot=-90):
    pts = []
    for i in range(points * 2):
        r = r_out if i % 2 == 0 else r_in
        a = math.radians(rot + i * 180 / points)
        pts.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return pts


def coin(name, size=128):
    img, d = canvas(size, size)
    s = SS
    S = size * s
    d.ellipse((S * 0.06, S * 0.1, S * 0.94, S * 0.98), fill=rgba("#C7861CFF"))     # rim side
    d.ellipse((S * 0.06, S * 0.04, S * 0.94, S * 0.92), fill=rgba("#FFC93CFF"))    # face
    d.ellipse((S * 0.16, S * 0.14, S * 0.84, S * 0.82), fill=rgba("#F2A81DFF"))    # inner ring
    d.ellipse((S * 0.2, S * 0.18, S * 0.8, S * 0.78), fill=rgba("#FFD257FF"))
    d.polygon(star(S * 0.5, S * 0.48, S * 0.22, S * 0.095), fill=rgba("#F7A411FF"))
    d.polygon(star(S * 0.5, S * 0.465, S * 0.2, S * 0.085), fill=rgba("#FFF1B8FF"))
    gloss(img, "ellipse", (S * 0.22, S * 0.1, S * 0.5, S * 0.26), (255, 255, 255, 110))  # shine
    img = shadow(img, (0, 3 * s), 3 * s, 90)
    finish(img, name)


def bolt(S, ox=0.0, oy=0.0, k=1.0):
    pts = [(0.58, 0.06), (0.24, 0.54), (0.47, 0.54), (0.38, 0.94), (0.76, 0.4), (0.53, 0.4), (0.66, 0.06)]
    return [((ox + (x - 0.5) * k + 0.5) * S, (oy + (y - 0.5) * k + 0.5) * S) for x, y in pts]


def energy(name, size=128):
    img, d = canvas(size, size)
    s = SS
    S = size * s
    d.ellipse((S * 0.06, S * 0.1, S * 0.94, S * 0.98), fill=rgba("#3E9A2EFF"))
    d.ellipse((S * 0.06, S * 0.04, S * 0.94, S * 0.92), fill=rgba("#7ED957FF"))
    d.ellipse((S * 0.15, S * 0.13, S * 0.85, S * 0.83), fill=rgba("#5BBF3CFF"))
    d.polygon(bolt(S, 0, -0.02, 0.78), fill=rgba("#2F7A22FF"))
    d.polygon(bolt(S, -0.015, -0.04, 0.74), fill=rgba("#FFF36BFF"))
    gloss(img, "ellipse", (S * 0.22, S * 0.1, S * 0.5, S * 0.26), (255, 255, 255, 110))
    img = shadow(img, (0, 3 * s), 3 * s, 90)
    finish(img, name)


def gift_box(d, S, body, lid, ribbon_col, x0=0.2, x1=0.8, top=0.36, bottom=0.9, bow_col=None):
    bow_col = bow_col or ribbon_col
    w = x1 - x0
    d.rounded_rectangle((S * (x0 + 0.03), S * (top + 0.1), S * (x1 - 0.03), S * bottom), S * 0.04, fill=body)
    d.rounded_rectangle((S * x0, S * top, S * x1, S * (top + 0.14)), S * 0.03, fill=lid)
    cx = x0 + w / 2
    d.rectangle((S * (cx - 0.045), S * top, S * (cx + 0.045), S * bottom), fill=ribbon_col)
    # The bow.
    for side in (-1, 1):
        d.ellipse((S * (cx + side * 0.02 - 0.12 + side * 0.06), S * (top - 0.15),
                   S * (cx + side * 0.02 + 0.12 + side * 0.06), S * (top + 0.02)), outline=bow_col,
                  width=int(S * 0.05))
    d.ellipse((S * (cx - 0.05), S * (top - 0.06), S * (cx + 0.05), S * (top + 0.04)), fill=bow_col)


def pack(name, size=256):
    """The new-player pack: a gift box with coins and a bolt spilling out."""
    img, d = canvas(size, size)
    s = SS
    S = size * s
    gift_box(d, S, rgba("#E5534BFF"), rgba("#FF6F61FF"), rgba("#FFC93CFF"), 0.22, 0.78, 0.42, 0.92)
    coin_img = Image.open(os.path.join(common.OUT, "UI", "Coin.png")).convert("RGBA")
    energy_img = Image.open(os.path.join(common.OUT, "UI", "Energy.png")).convert("RGBA")
    small = int(S * 0.3)
    img.alpha_composite(coin_img.resize((small, small), Image.LANCZOS), (int(S * 0.04), int(S * 0.56)))
    img.alpha_composite(energy_img.resize((small, small), Image.LANCZOS), (int(S * 0.66), int(S * 0.58)))
    for cx, cy, r in ((0.2, 0.22, 0.04), (0.82, 0.18, 0.05), (0.7, 0.08, 0.03), (0.3, 0.06, 0.03)):
        d.polygon(star(S * cx, S * cy, S * r, S * r * 0.45, 4), fill=rgba("#FFF1B8FF"))
    img = shadow(img, (0, 4 * s), 5 * s, 90)
    finish(img, name)


def draw():
    coin("UI/Coin")
    energy("UI/Energy")
    pack("UI/Pack")
