"""The pieces the backgrounds are built from: sky gradients, skylines, clouds, trees,
the cab, the street, and the game's name in big letters."""

import random

from PIL import Image, ImageDraw

from art.common import SS, font, mix, rgba, shadow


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
