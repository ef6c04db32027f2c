"""The classic flow's pictures: its splash and menu street at dusk, the city map
behind the episode list, the result's medal and cone, and the garage's arrows."""

import math
import random

from PIL import Image, ImageDraw, ImageFilter

from art.common import SS, canvas, finish, gloss, mix, rgba, save, shadow
from art.rewards import star
from art.scenery import gradient, street_scene, taxi, title


def classic_splash(name):
    img, road_top = street_scene(1280, 720, dusk=True, seed=21)
    s = img.width // 1280
    taxi(img, img.width * 0.7, road_top + 100 * s, 1.3 * s)
    title(img, "FAREWAY", "经典模式  CLASSIC", 90 * s, 150 * s)
    save(img, name, (1280, 720))


def classic_menu(name):
    img, road_top = street_scene(1280, 720, dusk=True, seed=17)
    s = img.width // 1280
    taxi(img, img.width * 0.2, road_top + 120 * s, 1.0 * s)
    veil = Image.new("RGBA", img.size, (255, 240, 220, 0))
    ImageDraw.Draw(veil).rounded_rectangle((img.width * 0.28, img.height * 0.3, img.width * 0.72, img.height * 0.8),
                                           60 * s, fill=(255, 240, 220, 60))
    img.alpha_composite(veil.filter(ImageFilter.GaussianBlur(40 * s)))
    save(img, name, (1280, 720))


def city_map(name):
    """The city from above, as a paper map: blocks, parks, the streets and a few
    stop pins, under a soft veil so the episode buttons read over it."""
    w, h = 1280, 720
    s = 2
    W, H = w * s, h * s
    img = gradient(W, H, rgba("#E9E1CCFF"), rgba("#D9CFB5FF"))
    d = ImageDraw.Draw(img)
    rng = random.Random(9)
    step, road = 150 * s, 26 * s
    for gx in range(-1, W // step + 2):
        for gy in range(-1, H // step + 2):
            x0, y0 = gx * step + road / 2 - 40 * s, gy * step + road / 2 - 20 * s
            x1, y1 = x0 + step - road, y0 + step - road
            park = rng.random() < 0.15
            col = rgba("#A8CF8AFF") if park else mix(rgba("#F2A65AFF"), rgba("#8DA9C4FF"), rng.random())
            d.rounded_rectangle((x0, y0, x1, y1), 14 * s, fill=mix(col, rgba("#E9E1CCFF"), 0.45))
            if park:
                for _ in range(4):
                    tx, ty = rng.uniform(x0 + 20 * s, x1 - 20 * s), rng.uniform(y0 + 20 * s, y1 - 20 * s)
                    d.ellipse((tx - 12 * s, ty - 12 * s, tx + 12 * s, ty + 12 * s), fill=rgba("#7DB35AFF"))
            else:
                for _ in range(3):
                    bx, by = rng.uniform(x0 + 10 * s, x1 - 50 * s), rng.uniform(y0 + 10 * s, y1 - 50 * s)
                    d.rectangle((bx, by, bx + 36 * s, by + 36 * s), fill=mix(col, (255, 255, 255, 255), 0.3))
    # Dashed centre lines along the streets.
    for gx in range(-1, W // step + 2):
        x = gx * step - 40 * s
        for y in range(0, H, 40 * s):
            d.line([(x, y), (x, y + 18 * s)], fill=rgba("#FFF7E8FF"), width=3 * s)
    for gy in range(-1, H // step + 2):
        y = gy * step - 20 * s
        for x in range(0, W, 40 * s):
            d.line([(x, y), (x + 18 * s, y)], fill=rgba("#FFF7E8FF"), width=3 * s)
    # A route with its stops.
    route = [(0.08, 0.86), (0.08, 0.44), (0.42, 0.44), (0.42, 0.16), (0.9, 0.16)]
    pts = [((px * W // step) * step - 40 * s, (py * H // step) * step - 20 * s) for px, py in route]
    d.line(pts, fill=rgba("#FF8A2BFF"), width=10 * s, joint="curve")
    for k, (px, py) in enumerate((pts[0], pts[2], pts[-1])):
        col = rgba("#2BB5A8FF") if k < 2 else rgba("#E5534BFF")
        d.ellipse((px - 22 * s, py - 56 * s, px + 22 * s, py - 12 * s), fill=col)
        d.polygon([(px - 16 * s, py - 26 * s), (px + 16 * s, py - 26 * s), (px, py)], fill=col)
        d.ellipse((px - 9 * s, py - 43 * s, px + 9 * s, py - 25 * s), fill=(255, 255, 255, 255))
    veil = Image.new("RGBA", img.size, (255, 247, 232, 0))
    ImageDraw.Draw(veil).rounded_rectangle((W * 0.08, H * 0.18, W * 0.92, H * 0.9), 60 * s, fill=(255, 247, 232, 110))
    img.alpha_composite(veil.filter(ImageFilter.GaussianBlur(30 * s)))
    save(img, name, (w, h))


def medal(name, size=160):
    """The won ride: a gold star medal on an orange ribbon."""
    img, d = canvas(size, size)
    S = size * SS
    d.polygon([(S * 0.3, S * 0.02), (S * 0.46, S * 0.02), (S * 0.56, S * 0.4), (S * 0.4, S * 0.44)],
              fill=rgba("#E5534BFF"))
    d.polygon([(S * 0.54, S * 0.02), (S * 0.7, S * 0.02), (S * 0.6, S * 0.44), (S * 0.44, S * 0.4)],
              fill=rgba("#FF8A2BFF"))
    c, r = S * 0.5, S * 0.3
    d.ellipse((c - r, S * 0.64 - r + S * 0.02, c + r, S * 0.64 + r + S * 0.02), fill=rgba("#C7861CFF"))
    d.ellipse((c - r, S * 0.64 - r, c + r, S * 0.64 + r), fill=rgba("#FFC93CFF"))
    d.ellipse((c - r * 0.78, S * 0.64 - r * 0.78, c + r * 0.78, S * 0.64 + r * 0.78), fill=rgba("#F2A81DFF"))
    d.polygon(star(c, S * 0.645, r * 0.62, r * 0.26), fill=rgba("#FFF1B8FF"))
    gloss(img, "ellipse", (S * 0.3, S * 0.38, S * 0.5, S * 0.5), (255, 255, 255, 100))
    img = shadow(img, (0, 3 * SS), 3 * SS, 90)
    finish(img, name)


def cone(name, size=160):
    """The lost ride: a traffic cone knocked over."""
    img, d = canvas(size, size)
    S = size * SS
    layer = Image.new("RGBA", img.size, (0, 0, 0, 0))
    ld = ImageDraw.Draw(layer)
    ld.polygon([(S * 0.44, S * 0.1), (S * 0.56, S * 0.1), (S * 0.78, S * 0.78), (S * 0.22, S * 0.78)],
               fill=rgba("#FF8A2BFF"))
    for y0, y1 in ((0.3, 0.4), (0.52, 0.62)):
        x0 = 0.44 - (y0 - 0.1) * 0.32
        x1 = 0.44 - (y1 - 0.1) * 0.32
        ld.polygon([(S * x0, S * y0), (S * (1 - x0), S * y0), (S * (1 - x1), S * y1), (S * x1, S * y1)],
                   fill=rgba("#FFF7E8FF"))
    ld.rounded_rectangle((S * 0.12, S * 0.76, S * 0.88, S * 0.88), S * 0.03, fill=rgba("#E0701FFF"))
    layer = layer.rotate(-28, resample=Image.BICUBIC, center=(S * 0.5, S * 0.6))
    d.ellipse((S * 0.12, S * 0.82, S * 0.88, S * 0.96), fill=(0, 0, 0, 50))
    img.alpha_composite(layer)
    img = shadow(img, (0, 3 * SS), 3 * SS, 90)
    finish(img, name)


def arrow(name, left, size=96):
    img, d = canvas(size, size)
    S = size * SS
    pts = [(0.34, 0.18), (0.7, 0.5), (0.34, 0.82), (0.34, 0.64), (0.52, 0.5), (0.34, 0.36)]
    pts = [((1 - x) if left else x, y) for x, y in pts]
    d.polygon([(S * x, S * y) for x, y in pts], fill=(255, 255, 255, 255))
    img = shadow(img, (0, 2 * SS), 2 * SS, 70)
    finish(img, name)


def draw():
    classic_splash("Backgrounds/ClassicSplash")
    classic_menu("Backgrounds/ClassicMenu")
    city_map("Backgrounds/ClassicMap")
    medal("UI/ClassicMedal")
    cone("UI/ClassicCone")
    arrow("UI/IconArrowLeft", True)
    arrow("UI/IconArrowRight", False)
