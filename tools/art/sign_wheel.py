"""The daily sign-in and the prize wheel: the day cards, the coin piles and the
chest they pay, the signed stamp, and the eight-sector wheel with its rim, hub and
pointer. Sector k of the wheel is drawn at 45 x (k - 1) degrees clockwise from the
top, so a rotation of 45 x (k - 1) degrees brings it under the pointer."""

import math
import os

from PIL import Image, ImageDraw

from art import common
from art.common import SS, canvas, finish, font, gloss, mix, rgba, shadow

# The wheel's sectors, from 1: (coins, energy).
WHEEL_PRIZES = ((100, 0), (0, 1), (200, 0), (0, 2), (300, 0), (0, 3), (400, 0), (0, 4))


def picture(name):
    return Image.open(os.path.join(common.OUT, "UI", name + ".png")).convert("RGBA")


def day_card(name, w, h, band):
    """A paper card with a coloured band across its top for the day's label."""
    img, d = canvas(w, h)
    s = SS
    r = 22 * s
    d.rounded_rectangle((0, 4 * s, w * s - 1, h * s - 1), r, fill=rgba("#E2C9A0FF"))         # lower lip
    d.rounded_rectangle((0, 0, w * s - 1, h * s - 5 * s), r, fill=rgba("paper"))
    d.rounded_rectangle((0, 0, w * s - 1, 58 * s), r, fill=rgba(band))
    d.rectangle((0, 34 * s, w * s - 1, 58 * s), fill=rgba(band))
    d.rounded_rectangle((8 * s, 66 * s, w * s - 8 * s, h * s - 13 * s), 16 * s, fill=rgba("#FFEFD2FF"))
    gloss(img, "rect", (6 * s, 4 * s, w * s - 6 * s, 26 * s), (255, 255, 255, 70), 14 * s)
    finish(img, name)


def veil(name, w=176, h=214):
    img, d = canvas(w, h)
    d.rounded_rectangle((0, 0, w * SS - 1, h * SS - 1), 22 * SS, fill=(255, 255, 255, 255))
    finish(img, name)


def coin_pile(name, count, size=128):
    """count coins stacked and spread; more coins for the later days."""
    img, _ = canvas(size, size)
    S = size * SS
    coin = picture("Coin")
    spots = {1: [(0.5, 0.55, 0.62)],
             2: [(0.36, 0.6, 0.52), (0.64, 0.5, 0.56)],
             3: [(0.28, 0.62, 0.46), (0.72, 0.62, 0.46), (0.5, 0.42, 0.54)]}[count]
    for cx, cy, k in spots:
        c = coin.resize((int(S * k), int(S * k)), Image.LANCZOS)
        img.alpha_composite(c, (int(S * cx - c.width / 2), int(S * cy - c.height / 2)))
    finish(img, name)


def chest(name, size=256):
    """Day 7's treasure chest, open, with coins heaped in it."""
    img, d = canvas(size, size)
    S = size * SS
    wood, dark, band = rgba("#B5652BFF"), rgba("#7A3E17FF"), rgba("#FFC93CFF")
    # The open lid behind.
    d.rounded_rectangle((S * 0.16, S * 0.18, S * 0.84, S * 0.46), S * 0.06, fill=dark)
    d.rounded_rectangle((S * 0.19, S * 0.21, S * 0.81, S * 0.44), S * 0.05, fill=wood)
    # Coins heaped in.
    coin = picture("Coin")
    for cx, cy, k in ((0.3, 0.44, 0.22), (0.7, 0.44, 0.22), (0.42, 0.38, 0.24), (0.58, 0.39, 0.24),
                      (0.5, 0.3, 0.26)):
        c = coin.resize((int(S * k), int(S * k)), Image.LANCZOS)
        img.alpha_composite(c, (int(S * cx - c.width / 2), int(S * cy - c.height / 2)))
    d = ImageDraw.Draw(img)
    # The body.
    d.rounded_rectangle((S * 0.12, S * 0.5, S * 0.88, S * 0.9), S * 0.06, fill=dark)
    d.rounded_rectangle((S * 0.15, S * 0.52, S * 0.85, S * 0.87), S * 0.05, fill=wood)
    for x in (0.24, 0.76):
        d.rectangle((S * (x - 0.035), S * 0.5, S * (x + 0.035), S * 0.9), fill=band)
    d.rectangle((S * 0.12, S * 0.5, S * 0.88, S * 0.56), fill=band)
    d.rounded_rectangle((S * 0.44, S * 0.56, S * 0.56, S * 0.7), S * 0.02, fill=rgba("#FFE48AFF"))
    d.ellipse((S * 0.48, S * 0.6, S * 0.52, S * 0.64), fill=dark)
    for cx, cy, r in ((0.2, 0.14, 0.035), (0.84, 0.12, 0.045), (0.66, 0.06, 0.03)):
        sparkle(d, S * cx, S * cy, S * r)
    img = shadow(img, (0, 4 * SS), 5 * SS, 90)
    finish(img, name)


def sparkle(d, cx, cy, r):
    pts = []
    for i in range(8):
        rr = r if i % 2 == 0 else r * 0.4
        a = math.radians(-90 + i * 45)
        pts.append((cx + rr * math.cos(a), cy + rr * math.sin(a)))
    d.polygon(pts, fill=rgba("#FFF1B8FF"))


def stamp(name, size=128):
    """The signed mark: a round green seal with a white tick."""
    img, d = canvas(size, size)
    S = size * SS
    d.ellipse((S * 0.06, S * 0.06, S * 0.94, S * 0.94), fill=rgba("#3E9A2EFF"))
    d.ellipse((S * 0.1, S * 0.1, S * 0.9, S * 0.9), fill=rgba("energy"))
    d.ellipse((S * 0.17, S * 0.17, S * 0.83, S * 0.83), outline=rgba("#FFFFFFB0"), width=int(S * 0.025))
    d.line([(S * 0.3, S * 0.52), (S * 0.45, S * 0.66), (S * 0.72, S * 0.36)], fill=rgba("white"),
           width=int(S * 0.09), joint="curve")
    for x, y in ((0.3, 0.52), (0.72, 0.36)):
        d.ellipse((S * (x - 0.045), S * (y - 0.045), S * (x + 0.045), S * (y + 0.045)), fill=rgba("white"))
    img = shadow(img, (0, 3 * SS), 3 * SS, 90)
    finish(img, name)


def wheel(name, size=512):
    """Eight sectors, coins and energy in turn, sector 1 at the top, then clockwise."""
    img, d = canvas(size, size)
    S = size * SS
    c = S / 2
    R = S * 0.5 - 2
    fills = (rgba("#FFC93CFF"), rgba("#FFF7E8FF"), rgba("#FF8A2BFF"), rgba("#E8F8DFFF"),
             rgba("#FFC93CFF"), rgba("#FFF7E8FF"), rgba("#FF8A2BFF"), rgba("#E8F8DFFF"))
    for k in range(8):
        # PIL counts degrees clockwise from three o'clock; sector k is centred at
        # 45 k clockwise from twelve.
        mid = -90 + 45 * k
        d.pieslice((c - R, c - R, c + R, c + R), mid - 22.5, mid + 22.5, fill=fills[k])
    for k in range(8):
        a = math.radians(-90 + 45 * k + 22.5)
        d.line([(c, c), (c + R * math.cos(a), c + R * math.sin(a))], fill=rgba("#FFFFFFFF"), width=int(S * 0.012))
    coin, bolt = picture("Coin"), picture("Energy")
    text_font = font(int(S * 0.062))
    for k, (coins, energy) in enumerate(WHEEL_PRIZES):
        # Each prize upright as seen when its sector stands at the top.
        tile, td = canvas(size // 4, size // 3)
        tw, th = tile.size
        pic = (coin if coins else bolt).resize((int(tw * 0.62), int(tw * 0.62)), Image.LANCZOS)
        tile.alpha_composite(pic, (int((tw - pic.width) / 2), int(th * 0.4)))
        caption = str(coins) if coins else f"x{energy}"
        box = td.textbbox((0, 0), caption, font=text_font)
        td.text(((tw - (box[2] - box[0])) / 2 - box[0], th * 0.08), caption, font=text_font,
                fill=rgba("ink"), stroke_width=int(S * 0.006), stroke_fill=rgba("#FFFFFFFF"))
        turned = tile.rotate(-45 * k, resample=Image.BICUBIC, expand=True)
        a = math.radians(-90 + 45 * k)
        dist = R * 0.62
        x = c + dist * math.cos(a) - turned.width / 2
        y = c + dist * math.sin(a) - turned.height / 2
        img.alpha_composite(turned, (int(x), int(y)))
    finish(img, name)


def rim(name, size=560):
    """The red rim round the wheel, with bulbs."""
    img, d = canvas(size, size)
    S = size * SS
    c = S / 2
    d.ellipse((0, 0, S - 1, S - 1), fill=rgba("#A8322CFF"))
    d.ellipse((S * 0.02, S * 0.02, S * 0.98, S * 0.98), fill=rgba("danger"))
    d.ellipse((S * 0.06, S * 0.06, S * 0.94, S * 0.94), fill=rgba("#A8322CFF"))
    for k in range(16):
        a = math.radians(-90 + k * 22.5 + 11.25)
        x, y = c + S * 0.46 * math.cos(a), c + S * 0.46 * math.sin(a)
        r = S * 0.017
        col = rgba("#FFF1B8FF") if k % 2 == 0 else rgba("gold")
        d.ellipse((x - r, y - r, x + r, y + r), fill=col)
    img = shadow(img, (0, 5 * SS), 6 * SS, 110)
    finish(img, name)


def hub(name, size=128):
    img, d = canvas(size, size)
    S = size * SS
    d.ellipse((S * 0.08, S * 0.08, S * 0.92, S * 0.92), fill=rgba("#C7861CFF"))
    d.ellipse((S * 0.12, S * 0.1, S * 0.88, S * 0.86), fill=rgba("gold"))
    d.ellipse((S * 0.3, S * 0.28, S * 0.7, S * 0.68), fill=rgba("danger"))
    gloss(img, "ellipse", (S * 0.24, S * 0.14, S * 0.6, S * 0.34), (255, 255, 255, 120))
    img = shadow(img, (0, 3 * SS), 3 * SS, 100)
    finish(img, name)


def pointer(name, w=96, h=128):
    """The pointer above the wheel, its tip down into the top sector."""
    img, d = canvas(w, h)
    W, H = w * SS, h * SS
    body = [(W * 0.5, H * 0.98), (W * 0.12, H * 0.4), (W * 0.88, H * 0.4)]
    d.polygon([(x, y + 3 * SS) for x, y in body], fill=rgba("#A8322CFF"))
    d.ellipse((W * 0.1, H * 0.04, W * 0.9, H * 0.66), fill=rgba("#A8322CFF"))
    d.polygon(body, fill=rgba("danger"))
    d.ellipse((W * 0.12, H * 0.02, W * 0.88, H * 0.62), fill=rgba("danger"))
    d.ellipse((W * 0.32, H * 0.16, W * 0.68, H * 0.46), fill=rgba("gold"))
    gloss(img, "ellipse", (W * 0.22, H * 0.06, W * 0.56, H * 0.22), (255, 255, 255, 110))
    img = shadow(img, (0, 3 * SS), 3 * SS, 100)
    finish(img, name)


def draw():
    day_card("UI/SignDay", 176, 214, "secondary")
    day_card("UI/SignDay7", 330, 442, "danger")
    veil("UI/SignDayVeil")
    coin_pile("UI/SignCoins1", 1)
    coin_pile("UI/SignCoins2", 2)
    coin_pile("UI/SignCoins3", 3)
    chest("UI/SignChest")
    stamp("UI/SignStamp")
    wheel("UI/Wheel")
    rim("UI/WheelRim")
    hub("UI/WheelHub")
    pointer("UI/WheelPointer")
