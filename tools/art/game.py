"""The ride's pictures: the road ahead at dusk that the loading panel carries."""

import random

from PIL import ImageDraw

from art.common import rgba, save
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


def draw():
    loading_road("Backgrounds/Loading")
