"""White glyphs for the buttons (UI/Icon*), tinted where a button wants it."""

import math

from art.common import SS, canvas, finish, shadow
from art.rewards import gift_box, star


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


def shirt(d, S):
    """A T-shirt: the skins."""
    pts = [(0.36, 0.14), (0.14, 0.26), (0.06, 0.46), (0.22, 0.54), (0.26, 0.46), (0.26, 0.88), (0.74, 0.88),
           (0.74, 0.46), (0.78, 0.54), (0.94, 0.46), (0.86, 0.26), (0.64, 0.14)]
    d.polygon([(S * x, S * y) for x, y in pts], fill=WHITE)
    d.chord((S * 0.38, S * 0.02, S * 0.62, S * 0.26), 0, 180, fill=(0, 0, 0, 0))  # the collar


def bag(d, S):
    """A shopping bag: the shop."""
    d.arc((S * 0.32, S * 0.08, S * 0.68, S * 0.5), 180, 360, fill=WHITE, width=int(S * 0.07))
    d.rounded_rectangle((S * 0.14, S * 0.3, S * 0.86, S * 0.9), S * 0.08, fill=WHITE)
    for x in (0.32, 0.68):
        d.ellipse((S * (x - 0.045), S * 0.38, S * (x + 0.045), S * 0.47), fill=(0, 0, 0, 0))


def crosshair(d, S):
    """A sight: the gun shop."""
    c = S / 2
    d.ellipse((S * 0.16, S * 0.16, S * 0.84, S * 0.84), outline=WHITE, width=int(S * 0.08))
    for x0, y0, x1, y1 in ((0.46, 0.04, 0.54, 0.32), (0.46, 0.68, 0.54, 0.96), (0.04, 0.46, 0.32, 0.54),
                           (0.68, 0.46, 0.96, 0.54)):
        d.rounded_rectangle((S * x0, S * y0, S * x1, S * y1), S * 0.03, fill=WHITE)
    d.ellipse((c - S * 0.07, c - S * 0.07, c + S * 0.07, c + S * 0.07), fill=WHITE)


def lucky_star(d, S):
    """A big star with two sparkles: the lucky draw."""
    d.polygon(star(S * 0.46, S * 0.56, S * 0.4, S * 0.17), fill=WHITE)
    d.polygon(star(S * 0.82, S * 0.16, S * 0.12, S * 0.04, 4), fill=WHITE)
    d.polygon(star(S * 0.86, S * 0.5, S * 0.07, S * 0.025, 4), fill=WHITE)


def side_card(d, S):
    """A card sliding in from the side: the sidebar."""
    d.rounded_rectangle((S * 0.1, S * 0.18, S * 0.9, S * 0.82), S * 0.08, outline=WHITE, width=int(S * 0.07))
    d.rounded_rectangle((S * 0.56, S * 0.18, S * 0.9, S * 0.82), S * 0.08, fill=WHITE)
    for y in (0.34, 0.47, 0.6):
        d.rectangle((S * 0.22, S * y, S * 0.46, S * (y + 0.06)), fill=WHITE)


def draw():
    for name, fn in (("Settings", gear), ("Sign", calendar), ("Wheel", wheel), ("Gift", gift), ("Play", play),
                     ("Privacy", shield), ("More", grid), ("Close", cross), ("Plus", plus), ("SoundOn", sound_on),
                     ("SoundOff", sound_off), ("MusicOn", note), ("MusicOff", lambda d, S: note(d, S, True)),
                     ("Video", video), ("Lock", lock), ("Exit", door), ("Logout", person), ("Mail", mail),
                     ("Card", card_icon), ("Skin", shirt), ("Shop", bag), ("Gun", crosshair), ("Draw", lucky_star),
                     ("Sidebar", side_card)):
        icon("UI/Icon" + name, fn)
