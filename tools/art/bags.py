"""The host's offers: the lucky bag's four pictures (the bag, the gift box, the
balloon, the shaker), the tap bar and its fill, the falling bag of the bag rain,
the rain's sky and the countdown's clock plate."""

import math

from PIL import Image, ImageDraw

from art.common import SS, canvas, finish, gloss, mix, rgba, save, shadow
from art.rewards import gift_box, star

RED, RED_DARK, GOLD, GOLD_DARK = rgba("#E5393BFF"), rgba("#A61E22FF"), rgba("#FFC93CFF"), rgba("#D9941EFF")


def lucky_bag(name, size=256, body=RED, dark=RED_DARK):
    """A drawstring bag, tied with a gold cord, the sign for luck on its front."""
    img, d = canvas(size, size)
    S = size * SS
    # The body: a wide round belly under a gathered neck.
    d.ellipse((S * 0.14, S * 0.3, S * 0.86, S * 0.96), fill=dark)
    d.ellipse((S * 0.14, S * 0.28, S * 0.86, S * 0.92), fill=body)
    d.polygon([(S * 0.3, S * 0.36), (S * 0.7, S * 0.36), (S * 0.62, S * 0.24), (S * 0.38, S * 0.24)], fill=body)
    # The frill above the cord.
    for k, x in enumerate((0.3, 0.4, 0.5, 0.6, 0.7)):
        d.ellipse((S * (x - 0.08), S * (0.08 + 0.02 * (k % 2)), S * (x + 0.08), S * (0.28 + 0.02 * (k % 2))),
                  fill=mix(body, (255, 255, 255, 255), 0.08 * (k % 2)))
    d.rounded_rectangle((S * 0.3, S * 0.24, S * 0.7, S * 0.31), S * 0.03, fill=GOLD)
    d.line([(S * 0.62, S * 0.28), (S * 0.76, S * 0.44)], fill=GOLD, width=int(S * 0.025))
    d.ellipse((S * 0.72, S * 0.42, S * 0.8, S * 0.5), fill=GOLD_DARK)
    # The gold medallion with a star (no text: it reads in every language).
    d.ellipse((S * 0.33, S * 0.46, S * 0.67, S * 0.8), fill=GOLD_DARK)
    d.ellipse((S * 0.35, S * 0.47, S * 0.65, S * 0.77), fill=GOLD)
    d.polygon(star(S * 0.5, S * 0.62, S * 0.11, S * 0.05), fill=rgba("#FFF1B8FF"))
    gloss(img, "ellipse", (S * 0.22, S * 0.36, S * 0.46, S * 0.52), (255, 255, 255, 80))
    img = shadow(img, (0, 4 * SS), 5 * SS, 100)
    finish(img, name)


def gift(name, size=256):
    img, d = canvas(size, size)
    S = size * SS
    gift_box(d, S, rgba("#2BB5A8FF"), rgba("#3FD0C2FF"), GOLD, 0.16, 0.84, 0.36, 0.94, GOLD_DARK)
    gloss(img, "rect", (S * 0.22, S * 0.38, S * 0.78, S * 0.44), (255, 255, 255, 90), S * 0.02)
    for cx, cy, r in ((0.12, 0.2, 0.05), (0.88, 0.26, 0.04), (0.8, 0.08, 0.03)):
        d.polygon(star(S * cx, S * cy, S * r, S * r * 0.45, 4), fill=rgba("#FFF1B8FF"))
    img = shadow(img, (0, 4 * SS), 5 * SS, 100)
    finish(img, name)


def balloon(name, size=256):
    img, d = canvas(size, size)
    S = size * SS
    body, dark = rgba("#9B5DE5FF"), rgba("#6B34B5FF")
    d.line([(S * 0.5, S * 0.74), (S * 0.46, S * 0.84), (S * 0.54, S * 0.92), (S * 0.5, S * 0.99)],
           fill=(90, 80, 80, 255), width=int(S * 0.012), joint="curve")
    d.ellipse((S * 0.2, S * 0.04, S * 0.8, S * 0.74), fill=dark)
    d.ellipse((S * 0.2, S * 0.03, S * 0.78, S * 0.7), fill=body)
    d.polygon([(S * 0.45, S * 0.78), (S * 0.55, S * 0.78), (S * 0.5, S * 0.7)], fill=dark)
    gloss(img, "ellipse", (S * 0.3, S * 0.1, S * 0.46, S * 0.3), (255, 255, 255, 140))
    d.polygon(star(S * 0.5, S * 0.38, S * 0.12, S * 0.055), fill=GOLD)
    img = shadow(img, (0, 4 * SS), 5 * SS, 90)
    finish(img, name)


def shaker(name, size=256):
    """A lucky-draw shaker cup with sticks and a coin flying out."""
    img, d = canvas(size, size)
    S = size * SS
    for k, (x, tilt) in enumerate(((0.38, -0.06), (0.46, -0.02), (0.54, 0.02), (0.62, 0.06))):
        col = GOLD if k % 2 == 0 else rgba("#FF8A2BFF")
        d.line([(S * x, S * 0.5), (S * (x + tilt), S * 0.12)], fill=col, width=int(S * 0.045))
        d.ellipse((S * (x + tilt - 0.03), S * 0.09, S * (x + tilt + 0.03), S * 0.15), fill=RED)
    d.polygon([(S * 0.26, S * 0.42), (S * 0.74, S * 0.42), (S * 0.68, S * 0.94), (S * 0.32, S * 0.94)], fill=RED_DARK)
    d.polygon([(S * 0.27, S * 0.42), (S * 0.73, S * 0.42), (S * 0.67, S * 0.9), (S * 0.33, S * 0.9)], fill=RED)
    d.rounded_rectangle((S * 0.24, S * 0.38, S * 0.76, S * 0.46), S * 0.03, fill=GOLD)
    d.rounded_rectangle((S * 0.3, S * 0.82, S * 0.7, S * 0.88), S * 0.02, fill=GOLD)
    d.ellipse((S * 0.4, S * 0.54, S * 0.6, S * 0.74), fill=GOLD)
    d.polygon(star(S * 0.5, S * 0.64, S * 0.07, S * 0.032), fill=rgba("#FFF1B8FF"))
    gloss(img, "rect", (S * 0.32, S * 0.48, S * 0.4, S * 0.84), (255, 255, 255, 70), S * 0.02)
    img = shadow(img, (0, 4 * SS), 5 * SS, 100)
    finish(img, name)


def tap_bar(name, w=520, h=44, fill=False):
    """The lucky bag's progress bar: a deep red track with a gold rim, its fill a
    warm red to gold with stripes."""
    img, d = canvas(w, h)
    s = SS
    r = h * s // 2
    if fill:
        grad = Image.new("RGBA", (w * s, h * s))
        gd = ImageDraw.Draw(grad)
        for x in range(w * s):
            gd.line([(x, 0), (x, h * s)], fill=mix(rgba("#FF6F3CFF"), GOLD, x / (w * s - 1)))
        for x in range(-h * s, w * s, 28 * s):
            gd.polygon([(x, h * s), (x + 12 * s, h * s), (x + 12 * s + h * s, 0), (x + h * s, 0)],
                       fill=(255, 255, 255, 40))
        mask = Image.new("L", (w * s, h * s), 0)
        ImageDraw.Draw(mask).rounded_rectangle((0, 0, w * s, h * s), r, fill=255)
        img.paste(grad, (0, 0), mask)
        gloss(img, "rect", (r // 2, s * 4, w * s - r // 2, h * s * 0.42), (255, 255, 255, 90), r // 2)
    else:
        d.rounded_rectangle((0, 0, w * s, h * s), r, fill=GOLD_DARK)
        d.rounded_rectangle((3 * s, 3 * s, w * s - 3 * s, h * s - 3 * s), r - 3 * s, fill=rgba("#6E1416FF"))
    finish(img, name)


def rain_sky(name, w=640, h=360):
    """The bag rain's backdrop: a warm red dusk with gold sparkles and soft rays."""
    img = Image.new("RGBA", (w, h))
    d = ImageDraw.Draw(img)
    for y in range(h):
        d.line([(0, y), (w, y)], fill=mix(rgba("#8E1620FF"), rgba("#E2503AFF"), y / (h - 1)))
    rays = Image.new("RGBA", (w, h), (0, 0, 0, 0))
    rd = ImageDraw.Draw(rays)
    cx, cy = w / 2, h * 1.1
    for k in range(18):
        a0 = math.radians(180 + k * 10)
        a1 = a0 + math.radians(4)
        rd.polygon([(cx, cy), (cx + 900 * math.cos(a0), cy + 900 * math.sin(a0)),
                    (cx + 900 * math.cos(a1), cy + 900 * math.sin(a1))], fill=(255, 220, 140, 22))
    img.alpha_composite(rays)
    for k in range(46):
        x = (k * 137) % w
        y = (k * 89 + (k * k) % 53) % h
        r = 2 + k % 4
        d.polygon(star(x, y, r * 2, r * 0.8, 4), fill=mix(rgba("#FFE9A8FF"), rgba("#FF9E6BFF"), (k % 5) / 5))
    save(img, name)


def clock_plate(name, size=160):
    """The countdown's plate: a gold ring round a dark red face."""
    img, d = canvas(size, size)
    S = size * SS
    d.ellipse((S * 0.04, S * 0.06, S * 0.96, S * 0.98), fill=GOLD_DARK)
    d.ellipse((S * 0.04, S * 0.03, S * 0.96, S * 0.95), fill=GOLD)
    d.ellipse((S * 0.12, S * 0.11, S * 0.88, S * 0.87), fill=rgba("#7A1419FF"))
    for k in range(12):
        a = math.radians(k * 30)
        x, y = S * 0.5 + S * 0.33 * math.cos(a), S * 0.49 + S * 0.33 * math.sin(a)
        d.ellipse((x - S * 0.015, y - S * 0.015, x + S * 0.015, y + S * 0.015), fill=(255, 236, 160, 200))
    gloss(img, "ellipse", (S * 0.2, S * 0.08, S * 0.6, S * 0.26), (255, 255, 255, 90))
    img = shadow(img, (0, 3 * SS), 4 * SS, 90)
    finish(img, name)


def draw():
    lucky_bag("UI/Bags/LuckyBag")
    gift("UI/Bags/GiftBox")
    balloon("UI/Bags/Balloon")
    shaker("UI/Bags/Shaker")
    tap_bar("UI/Bags/TapBar")
    tap_bar("UI/Bags/TapBarFill", fill=True)
    lucky_bag("UI/Bags/RainBag", 128)
    rain_sky("UI/Bags/RainSky")
    clock_plate("UI/Bags/Clock")
