"""The ride's pictures: the road ahead at dusk that the loading panel carries, and
the HUD's guide arrow, its dial and the ring that fills while the car is held at a
stop."""

import random

from PIL import Image, ImageDraw, ImageFilter

from art.common import SS, canvas, finish, rgba, save
from art.scenery import gradient, skyline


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


def nav_arrow(name):
    """A fat arrow pointing up, white with a dark rim and a soft shadow, so it reads
    over sky and asphalt alike (the HUD tints it to the stop's colour)."""
    n = 128
    img, _ = canvas(n, n)
    k = SS
    tip = [(64, 8), (112, 70), (80, 62), (80, 118), (48, 118), (48, 62), (16, 70)]
    pts = [(x * k, y * k) for x, y in tip]
    shadow = Image.new("RGBA", img.size, (0, 0, 0, 0))
    ImageDraw.Draw(shadow).polygon([(x, y + 4 * k) for x, y in pts], fill=(0, 0, 0, 110))
    img.alpha_composite(shadow.filter(ImageFilter.GaussianBlur(4 * k)))
    d = ImageDraw.Draw(img)
    d.polygon(pts, fill=(255, 255, 255, 255), outline=rgba("#2E3440FF"), width=5 * k)
    finish(img, name)


def nav_dial(name):
    """The dial behind the arrow: a dark disc with a light rim and four ticks."""
    n = 160
    img, d = canvas(n, n)
    k = SS
    d.ellipse((4 * k, 4 * k, (n - 4) * k, (n - 4) * k), fill=(30, 34, 44, 170), outline=(255, 247, 232, 230),
              width=5 * k)
    c = n / 2 * k
    for dx, dy in ((0, -1), (1, 0), (0, 1), (-1, 0)):
        r0, r1 = (n / 2 - 16) * k, (n / 2 - 8) * k
        d.line((c + dx * r0, c + dy * r0, c + dx * r1, c + dy * r1), fill=(255, 247, 232, 200), width=4 * k)
    finish(img, name)


def ring(name):
    """A white ring (tinted and filled round by the HUD)."""
    n = 128
    img, d = canvas(n, n)
    k = SS
    d.ellipse((6 * k, 6 * k, (n - 6) * k, (n - 6) * k), outline=(255, 255, 255, 255), width=14 * k)
    finish(img, name)


def draw():
    loading_road("Backgrounds/Loading")
    nav_arrow("UI/NavArrow")
    nav_dial("UI/NavDial")
    ring("UI/Ring")
