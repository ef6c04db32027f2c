"""The host's ad widgets and sample ad pictures.

- UI/IconAdGames   the white game-pad glyph of the swinging ad icon
- AdSamples/       made-up advertisers' pictures (a tea shop banner, a puzzle game's
                   shot, three fruits, an app icon, a racing game's video cover) that
                   the screen tours and the tests serve over loopback as native ads
"""

import math

from PIL import Image, ImageDraw

from art.common import SS, canvas, finish, font, gloss, mix, rgba, shadow
from art.icons import WHITE, icon


def game_pad(d, S):
    d.rounded_rectangle((S * 0.08, S * 0.3, S * 0.92, S * 0.76), S * 0.2, fill=WHITE)
    d.ellipse((S * 0.06, S * 0.42, S * 0.42, S * 0.9), fill=WHITE)
    d.ellipse((S * 0.58, S * 0.42, S * 0.94, S * 0.9), fill=WHITE)
    clear = (0, 0, 0, 0)
    d.rectangle((S * 0.22, S * 0.47, S * 0.36, S * 0.53), fill=clear)  # the cross
    d.rectangle((S * 0.26, S * 0.43, S * 0.32, S * 0.57), fill=clear)
    for x, y in ((0.68, 0.44), (0.76, 0.53)):
        d.ellipse((S * (x - 0.045), S * (y - 0.045), S * (x + 0.045), S * (y + 0.045)), fill=clear)


def gradient(img, top, bottom):
    d = ImageDraw.Draw(img)
    for y in range(img.height):
        d.line([(0, y), (img.width, y)], fill=mix(top, bottom, y / max(1, img.height - 1)))


def tea_banner(name, w=960, h=540):
    img, d = canvas(w, h)
    gradient(img, rgba("#B7E4A1FF"), rgba("#4E9F5BFF"))
    d = ImageDraw.Draw(img)
    s = SS
    # Leaves in the corners.
    for cx, cy, r, a in ((80, 60, 120, 30), (880, 500, 150, 200), (900, 70, 90, 120)):
        pts = []
        for i in range(40):
            t = i / 39 * math.pi
            x, y = math.cos(t) * r, math.sin(t) * r * 0.45
            pts.append((x, y))
        pts += [(x, -y) for x, y in reversed(pts)]
        ang = math.radians(a)
        d.polygon([((cx + x * math.cos(ang) - y * math.sin(ang)) * s, (cy + x * math.sin(ang) + y * math.cos(ang)) * s)
                   for x, y in pts], fill=rgba("#2F7D3AC0"))
    # The cup, its saucer and the steam.
    d.ellipse((520 * s, 400 * s, 900 * s, 470 * s), fill=rgba("#F3EEE2FF"))
    d.rounded_rectangle((590 * s, 230 * s, 820 * s, 430 * s), 60 * s, fill=rgba("white"))
    d.ellipse((790 * s, 270 * s, 880 * s, 360 * s), outline=rgba("white"), width=22 * s)
    d.ellipse((598 * s, 212 * s, 812 * s, 252 * s), fill=rgba("#A8662EFF"))
    for k in range(3):
        x0 = 640 + k * 55
        pts = [((x0 + 18 * math.sin(t / 6)) * s, (190 - t * 5) * s) for t in range(24)]
        d.line(pts, fill=(255, 255, 255, 170), width=10 * s, joint="curve")
    gloss(img, "rect", (608 * s, 250 * s, 648 * s, 410 * s), (255, 255, 255, 90), 20 * s)
    d = ImageDraw.Draw(img)
    d.text((70 * s, 170 * s), "Leaf & Cup", font=font(70 * s), fill=rgba("white"))
    d.text((74 * s, 280 * s), "茶馆新品  Fresh jasmine", font=font(34 * s, cjk=True), fill=rgba("#FFF7E8FF"))
    d.rounded_rectangle((74 * s, 360 * s, 350 * s, 430 * s), 35 * s, fill=rgba("#FFC93CFF"))
    d.text((100 * s, 374 * s), "-30% today", font=font(34 * s), fill=rgba("#3A2E2AFF"))
    finish(img, name)


def puzzle_shot(name, w=480, h=360):
    img, d = canvas(w, h)
    gradient(img, rgba("#3D2C8DFF"), rgba("#916BBFFF"))
    d = ImageDraw.Draw(img)
    s = SS
    cols = ["#FF8A2BFF", "#2BB5A8FF", "#E5534BFF", "#FFC93CFF", "#5BC0EBFF", "#7ED957FF"]
    cell = 52
    x0, y0 = (w - cell * 6) // 2, 70
    for r in range(5):
        for c in range(6):
            col = rgba(cols[(r * 7 + c * 3 + r * c) % len(cols)])
            box = ((x0 + c * cell + 3) * s, (y0 + r * cell + 3) * s, (x0 + (c + 1) * cell - 3) * s,
                   (y0 + (r + 1) * cell - 3) * s)
            d.rounded_rectangle(box, 10 * s, fill=col)
            d.rounded_rectangle((box[0] + 6 * s, box[1] + 5 * s, box[2] - 6 * s, box[1] + 16 * s), 5 * s,
                                fill=(255, 255, 255, 90))
    d.text((24 * s, 14 * s), "Block Garden", font=font(40 * s), fill=rgba("white"))
    finish(img, name)


def fruit(name, kind, w=320, h=420):
    img, d = canvas(w, h)
    back = {"apple": "#FFE3DAFF", "orange": "#FFEBC7FF", "grapes": "#EADCF5FF"}[kind]
    gradient(img, rgba(back), rgba("white"))
    d = ImageDraw.Draw(img)
    s = SS
    cx, cy = w / 2, h / 2 - 10
    if kind == "grapes":
        for i, (dx, dy) in enumerate([(-50, -60), (0, -60), (50, -60), (-25, -15), (25, -15), (-50, 30), (0, 30),
                                      (50, 30), (-25, 75), (25, 75), (0, 120)]):
            d.ellipse(((cx + dx - 30) * s, (cy + dy - 30) * s, (cx + dx + 30) * s, (cy + dy + 30) * s),
                      fill=rgba("#7B3FA0FF"))
            d.ellipse(((cx + dx - 16) * s, (cy + dy - 20) * s, (cx + dx - 4) * s, (cy + dy - 8) * s),
                      fill=(255, 255, 255, 110))
        d.line([(cx * s, (cy - 90) * s), ((cx + 20) * s, (cy - 130) * s)], fill=rgba("#6B4A2BFF"), width=10 * s)
    else:
        col = rgba("#E5534BFF") if kind == "apple" else rgba("#FF9F1CFF")
        r = 105
        d.ellipse(((cx - r) * s, (cy - r) * s, (cx + r) * s, (cy + r) * s), fill=col)
        gloss(img, "ellipse", ((cx - 70) * s, (cy - 75) * s, (cx - 20) * s, (cy - 25) * s), (255, 255, 255, 110))
        d = ImageDraw.Draw(img)
        d.line([(cx * s, (cy - r + 10) * s), ((cx + 10) * s, (cy - r - 35) * s)], fill=rgba("#6B4A2BFF"),
               width=10 * s)
        d.ellipse(((cx + 12) * s, (cy - r - 40) * s, (cx + 70) * s, (cy - r - 10) * s), fill=rgba("#4E9F5BFF"))
    label = {"apple": "Apples", "orange": "Oranges", "grapes": "Grapes"}[kind]
    d.text((24 * s, (h - 70) * s), label, font=font(36 * s), fill=rgba("#3A2E2AFF"))
    finish(img, name)


def app_icon(name, size=256):
    img, d = canvas(size, size)
    s = SS
    d.rounded_rectangle((0, 0, size * s - 1, size * s - 1), 56 * s, fill=rgba("#FF8A2BFF"))
    gradient_layer = Image.new("RGBA", img.size, (0, 0, 0, 0))
    gradient(gradient_layer, (255, 255, 255, 60), (0, 0, 0, 40))
    mask = Image.new("L", img.size, 0)
    ImageDraw.Draw(mask).rounded_rectangle((0, 0, size * s - 1, size * s - 1), 56 * s, fill=255)
    img.paste(gradient_layer, (0, 0), Image.composite(gradient_layer.split()[3], mask, mask))
    d = ImageDraw.Draw(img)
    c = size / 2
    pts = []
    for i in range(10):
        a = math.radians(-90 + i * 36)
        r = 84 if i % 2 == 0 else 36
        pts.append(((c + r * math.cos(a)) * s, (c + 8 + r * math.sin(a)) * s))
    d.polygon(pts, fill=rgba("white"))
    finish(img, name)


def racing_cover(name, w=960, h=540):
    img, d = canvas(w, h)
    gradient(img, rgba("#FF9A5AFF"), rgba("#5B3A8CFF"))
    d = ImageDraw.Draw(img)
    s = SS
    d.ellipse((380 * s, 110 * s, 580 * s, 310 * s), fill=rgba("#FFE08AFF"))  # the sun
    d.rectangle((0, 300 * s, w * s, h * s), fill=rgba("#2E3440FF"))
    d.polygon([(430 * s, 300 * s), (530 * s, 300 * s), (900 * s, h * s), (60 * s, h * s)], fill=rgba("#4C566AFF"))
    for k in range(6):
        y0, y1 = 310 + k * 40, 330 + k * 44
        d.polygon([(477 * s, y0 * s), (483 * s, y0 * s), (486 * s + k * s, y1 * s), (474 * s - k * s, y1 * s)],
                  fill=rgba("#FFC93CFF"))
    # A low car seen from behind.
    d.rounded_rectangle((380 * s, 400 * s, 580 * s, 480 * s), 24 * s, fill=rgba("#E5534BFF"))
    d.rounded_rectangle((410 * s, 360 * s, 550 * s, 410 * s), 18 * s, fill=rgba("#C43C35FF"))
    for x in (395, 535):
        d.rounded_rectangle((x * s, 470 * s, (x + 30) * s, 500 * s), 8 * s, fill=rgba("#1E2430FF"))
        d.rectangle(((x + 2) * s, 420 * s, (x + 28) * s, 436 * s), fill=rgba("#FFC93CFF"))
    d.text((40 * s, 30 * s), "NIGHT RALLY", font=font(70 * s), fill=rgba("white"))
    finish(img, name)


def draw():
    icon("UI/IconAdGames", game_pad)
    tea_banner("AdSamples/TeaBanner")
    puzzle_shot("AdSamples/PuzzleShot")
    for kind in ("apple", "orange", "grapes"):
        fruit(f"AdSamples/Fruit_{kind}", kind)
    app_icon("AdSamples/AppIcon")
    racing_cover("AdSamples/RallyCover")
