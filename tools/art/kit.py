"""The UI kit's pictures: button plates (white, tinted by the palette colour of each
button), dialog cards, the title ribbon, the loading bar and the reward glow."""

import math

from PIL import Image, ImageDraw

from art.common import SS, canvas, finish, gloss, mix, rgba, save, shadow
from uikit import CARD_SHAPES, PLATE_SHAPES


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
    # Folded tails, darker, tucked behind the ends of the band; each has its notch
    # cut into its outer end, so the two ends mirror each other.
    low, mid = h * s * 0.96, (fold + h * s * 0.96) / 2
    for left in (True, False):
        x0 = h * 0.12 * s if left else (w - h * 0.82) * s
        x1 = h * 0.82 * s if left else (w - h * 0.12) * s
        if left:
            pts = [(x0, fold), (x1, fold), (x1, low), (x0, low), (x0 + 0.26 * h * s, mid)]
        else:
            pts = [(x0, fold), (x1, fold), (x1 - 0.26 * h * s, mid), (x1, low), (x0, low)]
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


def draw():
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
