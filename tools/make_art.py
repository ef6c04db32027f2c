#!/usr/bin/python3
"""Draws the game's pictures (assets/Textures/**.png) with PIL:

    /usr/bin/python3 tools/make_art.py          (Debian: apt-get install python3-pil)

- UI/Plate_*    button plates, white with a darker lower lip, tinted by the palette colour
                of each button (uikit.button picks the shape nearest the button's aspect)
- UI/Card_*     dialog cards, UI/Ribbon the title banner, UI/Bar* the loading bar
- UI/Coin, UI/Energy, UI/Pack   the reward pictures in full colour
- UI/Icon*      white glyphs for the buttons (tinted where a button wants it)
- Backgrounds/  the start splash, the hub's street and the loading road

Everything is drawn at four times its size and scaled down, so edges are smooth. The
output is committed; run this again only when a picture changes.
"""

import math
import os
import random
import sys

from PIL import Image, ImageDraw, ImageFilter, ImageFont

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "ui"))
from uikit import PALETTE, PLATE_SHAPES, CARD_SHAPES  # noqa: E402

OUT = os.path.join(HERE, "..", "assets", "Textures")
SS = 4  # supersampling factor

FONT_LATIN = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf"
FONT_CJK = "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc"


def rgba(name_or_hex, alpha=None):
    h = PALETTE.get(name_or_hex, name_or_hex).lstrip("#")
    r, g, b = int(h[0:2], 16), int(h[2:4], 16), int(h[4:6], 16)
    a = int(h[6:8], 16) if len(h) >= 8 else 255
    return (r, g, b, a if alpha is None else alpha)


def mix(c1, c2, t):
    return tuple(int(round(a + (b - a) * t)) for a, b in zip(c1, c2))


def canvas(w, h, fill=(0, 0, 0, 0)):
    img = Image.new("RGBA", (w * SS, h * SS), fill)
    return img, ImageDraw.Draw(img)


def save(img, name, size=None):
    if size is not None:
        img = img.resize(size, Image.LANCZOS)
    path = os.path.join(OUT, name + ".png")
    os.makedirs(os.path.dirname(path), exist_ok=True)
    img.save(path, optimize=True)
    print(os.path.relpath(path, os.path.join(HERE, "..")))


def finish(img, name):
    save(img, name, (img.width // SS, img.height // SS))


def font(size, cjk=False):
    return ImageFont.truetype(FONT_CJK if cjk else FONT_LATIN, size)


def gloss(img, shape, box, fill=(255, 255, 255, 100), radius=0):
    """Draws a see-through highlight over img (ImageDraw alone would replace the
    pixels beneath instead of blending with them)."""
    layer = Image.new("RGBA", img.size, (0, 0, 0, 0))
    d = ImageDraw.Draw(layer)
    if shape == "ellipse":
        d.ellipse(box, fill=fill)
    else:
        d.rounded_rectangle(box, radius, fill=fill)
    img.alpha_composite(layer)


def shadow(img, offset, blur, alpha):
    """A soft drop shadow of img's shape, beneath img."""
    mask = img.split()[3].point(lambda a: a * alpha // 255)
    shade = Image.new("RGBA", img.size, (0, 0, 0, 0))
    shade.putalpha(mask)
    shade = shade.filter(ImageFilter.GaussianBlur(blur))
    out = Image.new("RGBA", img.size, (0, 0, 0, 0))
    out.alpha_composite(shade, offset)
    out.alpha_composite(img)
    return out


# --- plates, cards, bars ---------------------------------------------------------

def plate(w, h, radius, name):
    """White plate with a grey lower lip and a soft gloss: tinted, it reads as a
    raised candy button in any palette colour."""
    img, d = canvas(w, h)
    s = SS
    pad = 2 * s
    lip = max(6, h // 12) * s
    body = (pad, pad, w * s - pad, h * s - pad)
    d.rounded_rectangle(body, radius * s, fill=(178, 178, 178, 255))
    d.rounded_rectangle((body[0], body[1], body[2], body[3] - lip), radius * s, fill=(255, 255, 255, 255))
    gloss, g = canvas(w, h)
    g.rounded_rectangle((body[0] + 6 * s, body[1] + 5 * s, body[2] - 6 * s, body[1] + (h * s - lip) * 0.45),
                        max(1, radius - 6) * s, fill=(255, 255, 255, 70))
    img.alpha_composite(gloss)
    # A thin darker outline keeps light colours (gold) apart from light backgrounds.
    d.rounded_rectangle(body, radius * s, outline=(150, 150, 150, 255), width=2 * s)
    finish(img, name)


def round_plate(size, name):
    img, d = canvas(size, size)
    s = SS
    pad = 2 * s
    lip = max(5, size // 14) * s
    d.ellipse((pad, pad, size * s - pad, size * s - pad), fill=(178, 178, 178, 255))
    d.ellipse((pad, pad, size * s - pad, size * s - pad - lip), fill=(255, 255, 255, 255))
    gloss(img, "ellipse", (size * s * 0.22, size * s * 0.1, size * s * 0.78, size * s * 0.42), (255, 255, 255, 80))
    d.ellipse((pad, pad, size * s - pad, size * s - pad), outline=(150, 150, 150, 255), width=2 * s)
    finish(img, name)


def card(w, h, name):
    """A dialog card: cream paper with a white inner panel, on a soft shadow."""
    img, d = canvas(w, h)
    s = SS
    m = 10 * s
    r = 36 * s
    d.rounded_rectangle((m, m, w * s - m, h * s - m), r, fill=rgba("paper"))
    d.rounded_rectangle((m, m, w * s - m, h * s - m), r, outline=rgba("#E9D3B0FF"), width=5 * s)
    inner = (m + 26 * s, m + 70 * s, w * s - m - 26 * s, h * s - m - 26 * s)
    d.rounded_rectangle(inner, 24 * s, fill=rgba("#FFFDF7FF"))
    img = shadow(img, (0, 8 * s), 10 * s, 110)
    finish(img, name)


def ribbon(w, h, name):
    """The title banner over a card (tinted): a band with folded ends."""
    img, d = canvas(w, h)
    s = SS
    fold = h * 0.32 * s
    band = (h * 0.5 * s, 0, (w - h * 0.5) * s, h * s * 0.8)
    # Folded tails, darker, tucked behind the ends of the band.
    for left in (True, False):
        x0 = h * 0.12 * s if left else (w - h * 0.82) * s
        x1 = h * 0.82 * s if left else (w - h * 0.12) * s
        notch = x0 + 0.26 * h * s if left else x1 - 0.26 * h * s
        pts = [(x0, fold), (x1, fold), (x1, h * s * 0.96), (x0, h * s * 0.96), (notch, (fold + h * s * 0.96) / 2)]
        d.polygon(pts, fill=(165, 165, 165, 255))
    d.rounded_rectangle(band, 14 * s, fill=(255, 255, 255, 255))
    d.rectangle((band[0] + 10 * s, band[3] - 10 * s, band[2] - 10 * s, band[3]), fill=(205, 205, 205, 255))
    gloss(img, "rect", (band[0] + 14 * s, 8 * s, band[2] - 14 * s, h * s * 0.34), (255, 255, 255, 90), 10 * s)
    finish(img, name)


def bar(w, h, name, fill):
    """The loading bar: a dark rounded track, and its fill in the game's orange to
    gold (the panels fade the fill in; they do not tint it)."""
    img, d = canvas(w, h)
    s = SS
    r = h * s // 2
    if fill:
        grad = Image.new("RGBA", (w * s, h * s))
        gd = ImageDraw.Draw(grad)
        for x in range(w * s):
            gd.line([(x, 0), (x, h * s)], fill=mix(rgba("primary"), rgba("gold"), x / (w * s - 1)))
        mask = Image.new("L", (w * s, h * s), 0)
        ImageDraw.Draw(mask).rounded_rectangle((0, 0, w * s, h * s), r, fill=255)
        img.paste(grad, (0, 0), mask)
        gloss(img, "rect", (r // 2, s * 4, w * s - r // 2, h * s * 0.4), (255, 255, 255, 90), r // 2)
    else:
        d.rounded_rectangle((0, 0, w * s, h * s), r, fill=(20, 24, 32, 170))
        d.rounded_rectangle((0, 0, w * s, h * s), r, outline=(255, 255, 255, 200), width=3 * s)
    finish(img, name)


def glow(size, name):
    img = Image.new("RGBA", (size, size), (0, 0, 0, 0))
    px = img.load()
    c = size / 2
    for y in range(size):
        for x in range(size):
            dx, dy = x + 0.5 - c, y + 0.5 - c
            r = math.hypot(dx, dy) / c
            ang = math.atan2(dy, dx)
            rays = 0.55 + 0.45 * (0.5 + 0.5 * math.cos(ang * 12))
            a = max(0.0, 1 - r) ** 1.6 * rays
            px[x, y] = (255, 236, 160, int(255 * min(1, a)))
    save(img, name)


# --- reward pictures ---------------------------------------------------------------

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
    coin_img = Image.open(os.path.join(OUT, "UI", "Coin.png")).convert("RGBA")
    energy_img = Image.open(os.path.join(OUT, "UI", "Energy.png")).convert("RGBA")
    small = int(S * 0.3)
    img.alpha_composite(coin_img.resize((small, small), Image.LANCZOS), (int(S * 0.04), int(S * 0.56)))
    img.alpha_composite(energy_img.resize((small, small), Image.LANCZOS), (int(S * 0.66), int(S * 0.58)))
    for cx, cy, r in ((0.2, 0.22, 0.04), (0.82, 0.18, 0.05), (0.7, 0.08, 0.03), (0.3, 0.06, 0.03)):
        d.polygon(star(S * cx, S * cy, S * r, S * r * 0.45, 4), fill=rgba("#FFF1B8FF"))
    img = shadow(img, (0, 4 * s), 5 * s, 90)
    finish(img, name)


# --- icons (white glyphs) -------------------------------------------------------------

WHITE = (255, 255, 255, 255)


def icon(name, draw_fn, size=96):
    img, d = canvas(size, size)
    draw_fn(d, size * SS)
    img = shadow(img, (0, 2 * SS), 2 * SS, 70)
    finish(img, name)


def gear(d, S):
    c = S / 2
    teeth = 8
    pts = []
    for i in range(teeth * 4):
        a = math.radians(i * 360 / (teeth * 4))
        r = S * (0.44 if i % 4 in (0, 1) else 0.33)
        pts.append((c + r * math.cos(a), c + r * math.sin(a)))
    d.polygon(pts, fill=WHITE)
    d.ellipse((c - S * 0.14, c - S * 0.14, c + S * 0.14, c + S * 0.14), fill=(0, 0, 0, 0))


def calendar(d, S):
    d.rounded_rectangle((S * 0.14, S * 0.2, S * 0.86, S * 0.88), S * 0.08, outline=WHITE, width=int(S * 0.07))
    d.rectangle((S * 0.14, S * 0.2, S * 0.86, S * 0.36), fill=WHITE)
    for x in (0.32, 0.68):
        d.rounded_rectangle((S * (x - 0.04), S * 0.1, S * (x + 0.04), S * 0.28), S * 0.03, fill=WHITE)
    # A tick: today's sign-in.
    d.line([(S * 0.32, S * 0.6), (S * 0.46, S * 0.74), (S * 0.7, S * 0.48)], fill=WHITE, width=int(S * 0.08),
           joint="curve")


def wheel(d, S):
    c = S / 2
    r = S * 0.4
    d.ellipse((c - r, c - r, c + r, c + r), outline=WHITE, width=int(S * 0.07))
    for i in range(8):
        a = math.radians(i * 45)
        d.line([(c, c), (c + r * math.cos(a), c + r * math.sin(a))], fill=WHITE, width=int(S * 0.04))
    d.ellipse((c - S * 0.08, c - S * 0.08, c + S * 0.08, c + S * 0.08), fill=WHITE)
    d.polygon([(c - S * 0.08, S * 0.02), (c + S * 0.08, S * 0.02), (c, S * 0.18)], fill=WHITE)


def gift(d, S):
    gift_box(d, S, WHITE, WHITE, (0, 0, 0, 0), 0.14, 0.86, 0.42, 0.9, bow_col=WHITE)
    d.rectangle((S * 0.14, S * 0.55, S * 0.86, S * 0.6), fill=(0, 0, 0, 0))  # lid seam


def play(d, S):
    d.polygon([(S * 0.3, S * 0.18), (S * 0.3, S * 0.82), (S * 0.84, S * 0.5)], fill=WHITE)


def shield(d, S):
    d.polygon([(S * 0.5, S * 0.08), (S * 0.86, S * 0.22), (S * 0.8, S * 0.6), (S * 0.5, S * 0.92),
               (S * 0.2, S * 0.6), (S * 0.14, S * 0.22)], fill=WHITE)
    d.line([(S * 0.34, S * 0.5), (S * 0.46, S * 0.62), (S * 0.68, S * 0.38)], fill=(0, 0, 0, 0), width=int(S * 0.08))


def grid(d, S):
    for x in (0.14, 0.54):
        for y in (0.14, 0.54):
            d.rounded_rectangle((S * x, S * y, S * (x + 0.32), S * (y + 0.32)), S * 0.07, fill=WHITE)


def cross(d, S):
    w = int(S * 0.15)
    d.line([(S * 0.24, S * 0.24), (S * 0.76, S * 0.76)], fill=WHITE, width=w)
    d.line([(S * 0.76, S * 0.24), (S * 0.24, S * 0.76)], fill=WHITE, width=w)


def plus(d, S):
    w = S * 0.09
    d.rounded_rectangle((S * 0.5 - w, S * 0.16, S * 0.5 + w, S * 0.84), w, fill=WHITE)
    d.rounded_rectangle((S * 0.16, S * 0.5 - w, S * 0.84, S * 0.5 + w), w, fill=WHITE)


def speaker(d, S):
    d.polygon([(S * 0.1, S * 0.38), (S * 0.26, S * 0.38), (S * 0.48, S * 0.18), (S * 0.48, S * 0.82),
               (S * 0.26, S * 0.62), (S * 0.1, S * 0.62)], fill=WHITE)


def sound_on(d, S):
    speaker(d, S)
    for r in (0.16, 0.3):
        d.arc((S * (0.5 - r), S * (0.5 - r), S * (0.5 + r) + S * 0.1, S * (0.5 + r)), -50, 50, fill=WHITE,
              width=int(S * 0.07))


def sound_off(d, S):
    speaker(d, S)
    w = int(S * 0.08)
    d.line([(S * 0.6, S * 0.34), (S * 0.88, S * 0.66)], fill=WHITE, width=w)
    d.line([(S * 0.88, S * 0.34), (S * 0.6, S * 0.66)], fill=WHITE, width=w)


def note(d, S, off=False):
    d.ellipse((S * 0.14, S * 0.6, S * 0.4, S * 0.82), fill=WHITE)
    d.ellipse((S * 0.56, S * 0.52, S * 0.82, S * 0.74), fill=WHITE)
    d.rectangle((S * 0.33, S * 0.2, S * 0.4, S * 0.72), fill=WHITE)
    d.rectangle((S * 0.75, S * 0.12, S * 0.82, S * 0.64), fill=WHITE)
    d.polygon([(S * 0.33, S * 0.2), (S * 0.82, S * 0.12), (S * 0.82, S * 0.26), (S * 0.33, S * 0.34)], fill=WHITE)
    if off:
        d.line([(S * 0.1, S * 0.1), (S * 0.9, S * 0.9)], fill=(0, 0, 0, 0), width=int(S * 0.16))
        d.line([(S * 0.1, S * 0.1), (S * 0.9, S * 0.9)], fill=WHITE, width=int(S * 0.07))


def video(d, S):
    d.rounded_rectangle((S * 0.08, S * 0.26, S * 0.64, S * 0.74), S * 0.08, fill=WHITE)
    d.polygon([(S * 0.68, S * 0.44), (S * 0.92, S * 0.28), (S * 0.92, S * 0.72), (S * 0.68, S * 0.56)], fill=WHITE)
    d.polygon([(S * 0.28, S * 0.38), (S * 0.28, S * 0.62), (S * 0.46, S * 0.5)], fill=(0, 0, 0, 0))


def lock(d, S):
    d.arc((S * 0.28, S * 0.1, S * 0.72, S * 0.6), 180, 360, fill=WHITE, width=int(S * 0.09))
    d.rectangle((S * 0.28, S * 0.33, S * 0.37, S * 0.46), fill=WHITE)
    d.rectangle((S * 0.63, S * 0.33, S * 0.72, S * 0.46), fill=WHITE)
    d.rounded_rectangle((S * 0.18, S * 0.42, S * 0.82, S * 0.9), S * 0.08, fill=WHITE)
    d.ellipse((S * 0.44, S * 0.56, S * 0.56, S * 0.68), fill=(0, 0, 0, 0))
    d.rectangle((S * 0.475, S * 0.62, S * 0.525, S * 0.78), fill=(0, 0, 0, 0))


def door(d, S):
    d.rounded_rectangle((S * 0.16, S * 0.1, S * 0.58, S * 0.9), S * 0.05, outline=WHITE, width=int(S * 0.08))
    d.line([(S * 0.44, S * 0.5), (S * 0.88, S * 0.5)], fill=WHITE, width=int(S * 0.09))
    d.polygon([(S * 0.94, S * 0.5), (S * 0.74, S * 0.32), (S * 0.74, S * 0.68)], fill=WHITE)


def person(d, S):
    d.ellipse((S * 0.32, S * 0.1, S * 0.62, S * 0.4), fill=WHITE)
    d.chord((S * 0.16, S * 0.46, S * 0.78, S * 1.1), 180, 360, fill=WHITE)
    d.line([(S * 0.66, S * 0.66), (S * 0.94, S * 0.66)], fill=WHITE, width=int(S * 0.08))
    d.polygon([(S * 0.98, S * 0.66), (S * 0.84, S * 0.54), (S * 0.84, S * 0.78)], fill=WHITE)


def mail(d, S):
    d.rounded_rectangle((S * 0.1, S * 0.24, S * 0.9, S * 0.78), S * 0.06, outline=WHITE, width=int(S * 0.07))
    d.line([(S * 0.14, S * 0.3), (S * 0.5, S * 0.56), (S * 0.86, S * 0.3)], fill=WHITE, width=int(S * 0.07),
           joint="curve")


def card_icon(d, S):
    d.rounded_rectangle((S * 0.12, S * 0.2, S * 0.88, S * 0.8), S * 0.08, fill=WHITE)
    d.rounded_rectangle((S * 0.2, S * 0.3, S * 0.46, S * 0.56), S * 0.04, fill=(0, 0, 0, 0))
    for y in (0.34, 0.48, 0.62):
        d.rectangle((S * 0.54, S * y, S * 0.8, S * (y + 0.06)), fill=(0, 0, 0, 0))


# --- backgrounds ------------------------------------------------------------------

def gradient(w, h, top, bottom):
    img = Image.new("RGBA", (w, h))
    d = ImageDraw.Draw(img)
    for y in range(h):
        d.line([(0, y), (w, y)], fill=mix(top, bottom, y / max(1, h - 1)))
    return img


def skyline(d, w, base, rng, col, window_col=None, min_h=80, max_h=260, step=(50, 110)):
    x = -20
    while x < w:
        bw = rng.randint(*step)
        bh = rng.randint(min_h, max_h)
        d.rectangle((x, base - bh, x + bw, base), fill=col)
        if rng.random() < 0.3:
            d.rectangle((x + bw * 0.3, base - bh - 18, x + bw * 0.36, base - bh), fill=col)
        if window_col:
            for wy in range(int(base - bh + 14), int(base - 10), 22):
                for wx in range(int(x + 8), int(x + bw - 12), 18):
                    if rng.random() < 0.45:
                        d.rectangle((wx, wy, wx + 8, wy + 10), fill=window_col)
        x += bw + rng.randint(2, 10)


def cloud(d, x, y, k, col):
    for dx, dy, r in ((0, 0, 34), (38, -14, 42), (82, 0, 32), (40, 10, 36)):
        d.ellipse((x + dx * k - r * k, y + dy * k - r * k, x + dx * k + r * k, y + dy * k + r * k), fill=col)


def tree(d, x, base, k):
    d.rectangle((x - 5 * k, base - 40 * k, x + 5 * k, base), fill=rgba("#6B4A2FFF"))
    d.ellipse((x - 30 * k, base - 100 * k, x + 30 * k, base - 30 * k), fill=rgba("#3FAF5AFF"))
    d.ellipse((x - 18 * k, base - 92 * k, x + 6 * k, base - 64 * k), fill=rgba("#62C879FF"))


def taxi(img, cx, base, k):
    """A chunky cartoon cab from the side, facing right."""
    W, H = int(420 * k), int(200 * k)
    car = Image.new("RGBA", (W, H), (0, 0, 0, 0))
    d = ImageDraw.Draw(car)
    yellow, dark = rgba("#FFC93CFF"), rgba("#2E3440FF")
    d.rounded_rectangle((W * 0.04, H * 0.4, W * 0.96, H * 0.82), H * 0.14, fill=yellow)            # body
    d.polygon([(W * 0.24, H * 0.42), (W * 0.34, H * 0.1), (W * 0.66, H * 0.1), (W * 0.8, H * 0.42)], fill=yellow)
    d.polygon([(W * 0.3, H * 0.4), (W * 0.37, H * 0.17), (W * 0.49, H * 0.17), (W * 0.49, H * 0.4)],
              fill=rgba("#BDE7FFFF"))
    d.polygon([(W * 0.53, H * 0.4), (W * 0.53, H * 0.17), (W * 0.64, H * 0.17), (W * 0.74, H * 0.4)],
              fill=rgba("#BDE7FFFF"))
    d.rounded_rectangle((W * 0.42, H * 0.0, W * 0.58, H * 0.1), H * 0.03, fill=rgba("#E5534BFF"))    # roof sign
    for i in range(8):                                                                            # checker band
        d.rectangle((W * (0.1 + i * 0.1), H * 0.56, W * (0.15 + i * 0.1), H * 0.62), fill=dark)
    d.ellipse((W * 0.9, H * 0.48, W * 0.96, H * 0.58), fill=rgba("#FFF7E8FF"))                     # light
    for wx in (0.24, 0.76):
        d.ellipse((W * (wx - 0.1), H * 0.62, W * (wx + 0.1), H * 1.0), fill=dark)
        d.ellipse((W * (wx - 0.05), H * 0.72, W * (wx + 0.05), H * 0.9), fill=rgba("#C9CED6FF"))
    car = shadow(car, (0, int(6 * k)), int(6 * k), 80)
    img.alpha_composite(car, (int(cx - W / 2), int(base - H)))


def street_scene(w, h, dusk=False, seed=7):
    s = SS // 2  # backgrounds are big: half the supersampling is plenty
    W, H = w * s, h * s
    rng = random.Random(seed)
    top, bottom = (rgba("#FF9E6BFF"), rgba("#FFD79AFF")) if dusk else (rgba("#5BC0EBFF"), rgba("#BFEFFFFF"))
    img = gradient(W, H, top, bottom)
    d = ImageDraw.Draw(img)
    if not dusk:
        d.ellipse((W * 0.8, H * 0.08, W * 0.8 + 110 * s, H * 0.08 + 110 * s), fill=rgba("#FFF3B0FF"))
        for x, y, k in ((0.12, 0.16, 1.2), (0.46, 0.1, 0.9), (0.64, 0.22, 1.1)):
            cloud(d, W * x, H * y, k * s, (255, 255, 255, 255))
    else:
        d.ellipse((W * 0.16, H * 0.3, W * 0.16 + 160 * s, H * 0.3 + 160 * s), fill=rgba("#FFE7A8FF"))
    horizon = H * 0.66
    far = mix(top, rgba("#3A5A8CFF"), 0.55)
    skyline(d, W, horizon, rng, far, None, 120 * s, 300 * s, (60 * s, 130 * s))
    near = rgba("#2F4F7AFF") if not dusk else rgba("#5A3A5CFF")
    skyline(d, W, horizon, rng, near, rgba("#FFE9A8FF") if dusk else rgba("#9FD3F2FF"), 60 * s, 200 * s,
            (70 * s, 140 * s))
    # Pavement, kerb and road.
    d.rectangle((0, horizon, W, horizon + 26 * s), fill=rgba("#C9CED6FF"))
    d.rectangle((0, horizon + 26 * s, W, horizon + 34 * s), fill=rgba("#8D96A3FF"))
    d.rectangle((0, horizon + 34 * s, W, H), fill=rgba("#3B4252FF"))
    lane = horizon + 34 * s + (H - horizon - 34 * s) * 0.5
    for x in range(0, W, 120 * s):
        d.rounded_rectangle((x + 20 * s, lane - 5 * s, x + 90 * s, lane + 5 * s), 4 * s, fill=rgba("#FFF7E8FF"))
    for x in (0.06, 0.3, 0.56, 0.9):
        tree(d, W * x, horizon + 10 * s, s)
    return img, horizon + 34 * s


def title(img, text_en, text_zh, cy, size):
    """The game's name, thick white letters with an ink outline."""
    d = ImageDraw.Draw(img)
    f = font(size)
    fz = font(int(size * 0.42), cjk=True)
    W = img.width
    for txt, fnt, y, fill in ((text_en, f, cy, rgba("#FFFFFFFF")), (text_zh, fz, cy + size * 1.02, rgba("#FFC93CFF"))):
        box = d.textbbox((0, 0), txt, font=fnt)
        x = (W - (box[2] - box[0])) / 2
        d.text((x, y), txt, font=fnt, fill=fill, stroke_width=max(4, size // 12), stroke_fill=rgba("ink"))


def start_splash(name):
    img, road_top = street_scene(1280, 720, seed=3)
    s = img.width // 1280
    taxi(img, img.width * 0.25, road_top + 90 * s, 1.2 * s)
    title(img, "FAREWAY", "畅行出租", 70 * s, 150 * s)
    save(img, name, (1280, 720))


def hub_background(name):
    img, road_top = street_scene(1280, 720, seed=11)
    s = img.width // 1280
    taxi(img, img.width * 0.78, road_top + 120 * s, 1.0 * s)
    # Soften the middle so the buttons in front stay readable.
    veil = Image.new("RGBA", img.size, (255, 255, 255, 0))
    ImageDraw.Draw(veil).rounded_rectangle((img.width * 0.3, img.height * 0.28, img.width * 0.7, img.height * 0.72),
                                           60 * s, fill=(255, 255, 255, 40))
    img.alpha_composite(veil.filter(ImageFilter.GaussianBlur(40 * s)))
    save(img, name, (1280, 720))


def loading_road(name):
    """The road ahead at dusk, in perspective: the picture the loading panel carries."""
    w, h = 1280, 720
    s = 2
    W, H = w * s, h * s
    img = gradient(W, H, rgba("#2B2D5BFF"), rgba("#FF9E6BFF"))
    d = ImageDraw.Draw(img)
    rng = random.Random(5)
    for _ in range(60):
        x, y = rng.randint(0, W), rng.randint(0, int(H * 0.35))
        r = rng.choice((1, 2, 2, 3)) * s
        d.ellipse((x - r, y - r, x + r, y + r), fill=(255, 250, 235, 255) if rng.random() < 0.5 else (205, 200, 220, 255))
    horizon = H * 0.58
    skyline(d, W, horizon, rng, rgba("#3A2F5AFF"), rgba("#FFD27AFF"), 60 * s, 220 * s, (50 * s, 110 * s))
    d.rectangle((0, horizon, W, H), fill=rgba("#2B2438FF"))
    vx = W / 2
    d.polygon([(vx - 30 * s, horizon), (vx + 30 * s, horizon), (W * 0.95, H), (W * 0.05, H)], fill=rgba("#3B4252FF"))
    d.line([(vx - 30 * s, horizon), (W * 0.05, H)], fill=rgba("#FFF7E8FF"), width=6 * s)
    d.line([(vx + 30 * s, horizon), (W * 0.95, H)], fill=rgba("#FFF7E8FF"), width=6 * s)
    # Dashes growing toward the viewer.
    t = 0.02
    while t < 1:
        t2 = min(1, t + 0.04 + t * 0.12)
        y1, y2 = horizon + (H - horizon) * t, horizon + (H - horizon) * t2
        w1, w2 = 2 * s + 10 * s * t, 2 * s + 10 * s * t2
        d.polygon([(vx - w1, y1), (vx + w1, y1), (vx + w2, y2), (vx - w2, y2)], fill=rgba("#FFC93CFF"))
        t = t2 + 0.05 + t * 0.2
    save(img, name, (w, h))


def main():
    for shape, (w, h, r) in PLATE_SHAPES.items():
        if shape == "round":
            round_plate(w, "UI/Plate_round")
        else:
            plate(w, h, r, "UI/Plate_" + shape)
    for shape, (w, h) in CARD_SHAPES.items():
        card(w, h, "UI/Card_" + shape)
    ribbon(480, 96, "UI/Ribbon")
    bar(512, 36, "UI/Bar", fill=False)
    bar(512, 36, "UI/BarFill", fill=True)
    glow(256, "UI/Glow")
    coin("UI/Coin")
    energy("UI/Energy")
    pack("UI/Pack")
    for name, fn in (("Settings", gear), ("Sign", calendar), ("Wheel", wheel), ("Gift", gift), ("Play", play),
                     ("Privacy", shield), ("More", grid), ("Close", cross), ("Plus", plus), ("SoundOn", sound_on),
                     ("SoundOff", sound_off), ("MusicOn", note), ("MusicOff", lambda d, S: note(d, S, True)),
                     ("Video", video), ("Lock", lock), ("Exit", door), ("Logout", person), ("Mail", mail),
                     ("Card", card_icon)):
        icon("UI/Icon" + name, fn)
    start_splash("Backgrounds/Start")
    hub_background("Backgrounds/Hub")
    loading_road("Backgrounds/Loading")


if __name__ == "__main__":
    main()
