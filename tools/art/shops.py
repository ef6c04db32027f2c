"""The shops' pictures: the entry card, the role portraits, the figure of the wear
tab with its four outfits (each drawn on the figure's own canvas, so an outfit laid
over the figure fits it), the guns in side view and the stat bars."""

from PIL import Image, ImageDraw

from art.common import SS, canvas, finish, gloss, mix, rgba, shadow
from art.rewards import star

INK = rgba("#2B2F3AFF")
SKIN = [rgba("#F6C9A0FF"), rgba("#E0A878FF"), rgba("#C68A5EFF"), rgba("#F3D2B5FF")]

FIG_W, FIG_H = 200, 280


def box(*xy):
    """Figure units to canvas pixels."""
    return tuple(v * SS for v in xy)


def item_card(name, w=200, h=330):
    img, d = canvas(w, h)
    m = 6 * SS
    d.rounded_rectangle((m, m, w * SS - m, h * SS - m), 26 * SS, fill=rgba("paper"))
    d.rounded_rectangle((m, m, w * SS - m, h * SS - m), 26 * SS, outline=rgba("#E9D3B0FF"), width=4 * SS)
    d.rounded_rectangle((m + 12 * SS, m + 12 * SS, w * SS - m - 12 * SS, h * SS * 0.52), 18 * SS,
                        fill=rgba("#FDEFD6FF"))
    img = shadow(img, (0, 4 * SS), 5 * SS, 90)
    finish(img, name)


def face(d, cx, cy, r, skin, smile=True):
    d.ellipse(box(cx - r, cy - r, cx + r, cy + r), fill=skin, outline=INK, width=3 * SS)
    for side in (-1, 1):
        ex = cx + side * r * 0.38
        d.ellipse(box(ex - r * 0.1, cy - r * 0.05, ex + r * 0.1, cy + r * 0.2), fill=INK)
        d.ellipse(box(ex - r * 0.04, cy, ex + r * 0.02, cy + r * 0.07), fill=(255, 255, 255, 255))
        d.ellipse(box(ex - r * 0.16, cy + r * 0.28, ex + r * 0.12, cy + r * 0.44), fill=rgba("#FF9E9E99"))
    if smile:
        d.arc(box(cx - r * 0.3, cy + r * 0.1, cx + r * 0.3, cy + r * 0.55), 20, 160, fill=INK, width=3 * SS)


def figure(name):
    """The bare figure: a round-headed driver in a plain grey shirt."""
    img, d = canvas(FIG_W, FIG_H)
    trousers, shirt = rgba("#3B4A63FF"), rgba("#D9D4CCFF")
    for x0 in (70, 104):
        d.rounded_rectangle(box(x0, 196, x0 + 26, 256), 8 * SS, fill=trousers, outline=INK, width=3 * SS)
    for x0 in (60, 102):
        d.ellipse(box(x0, 248, x0 + 38, 270), fill=INK)
    for x0 in (38, 138):
        d.rounded_rectangle(box(x0, 126, x0 + 24, 194), 11 * SS, fill=shirt, outline=INK, width=3 * SS)
        d.ellipse(box(x0 + 1, 186, x0 + 23, 208), fill=SKIN[0], outline=INK, width=3 * SS)
    d.rounded_rectangle(box(60, 118, 140, 208), 20 * SS, fill=shirt, outline=INK, width=3 * SS)
    face(d, 100, 70, 46, SKIN[0])
    d.chord(box(54, 22, 146, 92), 180, 360, fill=rgba("#5A3A28FF"))  # hair
    img = shadow(img, (0, 3 * SS), 3 * SS, 80)
    finish(img, name)


def sleeves_and_body(d, col, bottom=208, outline=INK):
    for x0 in (36, 138):
        d.rounded_rectangle(box(x0, 122, x0 + 26, 190), 12 * SS, fill=col, outline=outline, width=3 * SS)
    d.rounded_rectangle(box(58, 114, 142, bottom), 20 * SS, fill=col, outline=outline, width=3 * SS)


def wear_jacket(d):
    sleeves_and_body(d, rgba("primary"))
    for y in (150, 176):
        d.rectangle(box(60, y, 140, y + 8), fill=rgba("gold"))
        for x0 in (38, 140):
            d.rectangle(box(x0, y - 6, x0 + 22, y + 2), fill=rgba("gold"))
    d.line(box(100, 118, 100, 206), fill=INK, width=3 * SS)
    d.polygon(box(74, 112, 100, 132, 126, 112, 118, 108, 100, 120, 82, 108), fill=rgba("#E06F12FF"))


def wear_hoodie(d):
    teal = rgba("secondary")
    d.rounded_rectangle(box(62, 104, 138, 130), 12 * SS, fill=mix(teal, (0, 0, 0, 255), 0.2), outline=INK,
                        width=3 * SS)  # the hood, folded down
    sleeves_and_body(d, teal)
    d.rounded_rectangle(box(74, 162, 126, 196), 10 * SS, fill=mix(teal, (0, 0, 0, 255), 0.15), outline=INK,
                        width=2 * SS)
    for x in (90, 110):
        d.line(box(x, 124, x, 150), fill=(255, 255, 255, 255), width=3 * SS)
        d.ellipse(box(x - 3, 148, x + 3, 154), fill=(255, 255, 255, 255))


def wear_suit(d):
    navy = rgba("#26324AFF")
    sleeves_and_body(d, navy)
    d.polygon(box(80, 116, 100, 170, 120, 116), fill=(255, 255, 255, 255))
    d.polygon(box(96, 126, 104, 126, 106, 160, 100, 168, 94, 160), fill=rgba("danger"))
    d.polygon(box(96, 118, 104, 118, 104, 128, 96, 128), fill=rgba("#B23A33FF"))
    for side in (-1, 1):
        d.polygon(box(100 + side * 22, 114, 100 + side * 4, 168, 100 + side * 26, 140), fill=mix(navy, (0, 0, 0, 255), 0.3))
    for y in (178, 192):
        d.ellipse(box(96, y, 104, y + 8), fill=rgba("gold"))


def wear_raincoat(d):
    yellow = rgba("#FFD43BFF")
    sleeves_and_body(d, yellow, bottom=236)
    d.line(box(100, 118, 100, 234), fill=mix(yellow, (0, 0, 0, 255), 0.35), width=3 * SS)
    for y in (140, 170, 200):
        d.ellipse(box(106, y, 116, y + 10), fill=INK)
    # The sou'wester hat over the hair.
    d.chord(box(50, 14, 150, 90), 180, 360, fill=yellow, outline=INK, width=3 * SS)
    d.rounded_rectangle(box(36, 46, 164, 60), 7 * SS, fill=mix(yellow, (0, 0, 0, 255), 0.15), outline=INK,
                        width=3 * SS)


WEARS = [wear_jacket, wear_hoodie, wear_suit, wear_raincoat]


def wear(name, draw_fn):
    img, d = canvas(FIG_W, FIG_H)
    draw_fn(d)
    gloss(img, "rect", box(64, 120, 136, 140), (255, 255, 255, 50), 10 * SS)
    finish(img, name)


def role(name, n, size=150):
    """A role's portrait: the character's head and shoulders on a tinted disc."""
    img, d = canvas(size, size)
    k = size / 150

    def b(*xy):
        return tuple(v * k * SS for v in xy)

    tint = [rgba("sky"), rgba("danger"), rgba("#C08A4AFF"), rgba("#3D4F7CFF")][n]
    d.ellipse(b(4, 4, 146, 146), fill=mix(tint, (255, 255, 255, 255), 0.35))
    body = [rgba("secondary"), rgba("#FFFFFFFF"), rgba("#8B5E34FF"), rgba("#ECEFF4FF")][n]
    d.chord(b(22, 100, 128, 200), 180, 360, fill=body, outline=INK, width=int(3 * k * SS))
    if n == 3:  # the astronaut's helmet behind the face
        d.ellipse(b(27, 18, 123, 114), fill=rgba("#DDE6F2FF"), outline=INK, width=int(3 * k * SS))
        d.ellipse(b(35, 26, 115, 106), fill=rgba("#2A3550FF"))
    fx, fy, fr = 75 * k, 68 * k, 33 * k
    d.ellipse((fx * SS - fr * SS, fy * SS - fr * SS, fx * SS + fr * SS, fy * SS + fr * SS), fill=SKIN[n], outline=INK,
              width=int(3 * k * SS))
    for side in (-1, 1):
        ex = fx + side * fr * 0.38
        d.ellipse(((ex - fr * 0.1) * SS, (fy - fr * 0.05) * SS, (ex + fr * 0.1) * SS, (fy + fr * 0.2) * SS), fill=INK)
    d.arc(((fx - fr * 0.3) * SS, (fy + fr * 0.1) * SS, (fx + fr * 0.3) * SS, (fy + fr * 0.55) * SS), 20, 160,
          fill=INK, width=int(3 * k * SS))
    if n == 0:  # the driver's cap
        d.chord(b(40, 28, 110, 82), 180, 360, fill=rgba("primary"), outline=INK, width=int(3 * k * SS))
        d.rounded_rectangle(b(66, 48, 122, 58), int(5 * k * SS), fill=rgba("#E06F12FF"), outline=INK,
                            width=int(2 * k * SS))
    elif n == 1:  # the racer's helmet with its stripe
        d.chord(b(38, 26, 112, 100), 180, 360, fill=rgba("danger"), outline=INK, width=int(3 * k * SS))
        d.rectangle(b(70, 28, 80, 62), fill=(255, 255, 255, 255))
        d.polygon(b(22, 150, 75, 110, 128, 150), fill=rgba("danger"))
    elif n == 2:  # the sheriff's hat and star
        d.ellipse(b(26, 40, 124, 60), fill=rgba("#6B4424FF"), outline=INK, width=int(3 * k * SS))
        d.rounded_rectangle(b(48, 16, 102, 52), int(10 * k * SS), fill=rgba("#7C522EFF"), outline=INK,
                            width=int(3 * k * SS))
        d.polygon([(x * k * SS, y * k * SS) for x, y in star(96, 126, 12, 5)], fill=rgba("gold"))
    else:  # the visor's shine
        gloss(img, "ellipse", b(40, 30, 80, 52), (255, 255, 255, 90))
    img = shadow(img, (0, 3 * SS), 3 * SS, 80)
    finish(img, name)


def gun(name, n, w=440, h=220):
    """A toy-like gun in side view, muzzle to the right, in the palette."""
    img, d = canvas(w, h)
    metal, dark = rgba("#4A5568FF"), rgba("#2B2F3AFF")
    accent = [rgba("primary"), rgba("gold"), rgba("secondary"), rgba("danger"), rgba("sky")][n]
    o = dict(outline=INK, width=4 * SS)

    def r(x0, y0, x1, y1, col, rad=8):
        d.rounded_rectangle(box(x0, y0, x1, y1), rad * SS, fill=col, **o)

    if n == 0:  # pistol
        d.polygon(box(150, 100, 200, 100, 196, 190, 146, 190), fill=accent, **o)
        r(120, 70, 330, 112, metal)
        r(300, 80, 342, 102, dark, 4)
        d.arc(box(196, 100, 240, 150), 0, 180, fill=INK, width=5 * SS)
    elif n == 1:  # revolver
        r(200, 82, 390, 104, metal, 6)
        r(150, 70, 230, 124, dark, 14)
        for x in (168, 190, 212):
            d.line(box(x, 76, x, 118), fill=metal, width=3 * SS)
        d.polygon(box(110, 90, 160, 96, 150, 196, 96, 186), fill=accent, **o)
        d.arc(box(150, 110, 196, 156), 0, 180, fill=INK, width=5 * SS)
        r(372, 74, 384, 84, dark, 2)
    elif n == 2:  # smg
        r(120, 70, 330, 120, metal)
        r(330, 84, 380, 102, dark, 4)
        r(240, 116, 270, 200, accent, 6)
        d.polygon(box(150, 116, 190, 116, 184, 186, 142, 186), fill=dark, **o)
        r(60, 80, 124, 104, accent, 6)
    elif n == 3:  # shotgun
        r(40, 84, 160, 126, rgba("#8B5E34FF"), 14)
        r(150, 76, 410, 100, metal, 6)
        r(180, 100, 400, 116, dark, 6)
        r(260, 104, 340, 128, accent, 8)
        d.arc(box(150, 104, 196, 150), 0, 180, fill=INK, width=5 * SS)
    else:  # sniper
        r(20, 88, 130, 124, rgba("#6B4424FF"), 12)
        r(120, 84, 300, 112, metal, 6)
        r(290, 92, 430, 104, dark, 3)
        r(160, 50, 280, 74, accent, 10)
        r(176, 72, 192, 86, dark, 2)
        r(246, 72, 262, 86, dark, 2)
        d.polygon(box(150, 110, 180, 110, 172, 170, 140, 170), fill=dark, **o)
        d.line(box(320, 104, 300, 170), fill=INK, width=5 * SS)
        d.line(box(320, 104, 344, 170), fill=INK, width=5 * SS)
    img = shadow(img, (0, 5 * SS), 5 * SS, 100)
    finish(img, name)


def stat_bar(name, w, h, fill):
    """A stat bar's dark track, or its fill: teal to green, cut into ten steps."""
    img, d = canvas(w, h)
    rad = h * SS // 2
    if not fill:
        d.rounded_rectangle((0, 0, w * SS, h * SS), rad, fill=(20, 24, 32, 170))
        d.rounded_rectangle((0, 0, w * SS, h * SS), rad, outline=(255, 255, 255, 200), width=3 * SS)
        finish(img, name)
        return
    grad = Image.new("RGBA", (w * SS, h * SS))
    gd = ImageDraw.Draw(grad)
    for x in range(w * SS):
        gd.line([(x, 0), (x, h * SS)], fill=mix(rgba("secondary"), rgba("energy"), x / (w * SS - 1)))
    mask = Image.new("L", (w * SS, h * SS), 0)
    ImageDraw.Draw(mask).rounded_rectangle((3 * SS, 3 * SS, w * SS - 3 * SS, h * SS - 3 * SS), rad, fill=255)
    img.paste(grad, (0, 0), mask)
    for i in range(1, 10):
        x = w * SS * i // 10
        d.line([(x, 5 * SS), (x, h * SS - 5 * SS)], fill=(255, 255, 255, 90), width=2 * SS)
    gloss(img, "rect", (rad // 2, 5 * SS, w * SS - rad // 2, h * SS * 0.42), (255, 255, 255, 80), rad // 2)
    finish(img, name)


def draw():
    item_card("UI/Shop/ItemCard")
    figure("UI/Shop/Figure")
    for n, fn in enumerate(WEARS):
        wear(f"UI/Shop/Wear{n}", fn)
    for n in range(4):
        role(f"UI/Shop/Role{n}", n)
    for n in range(5):
        gun(f"UI/Shop/Gun{n}", n)
    stat_bar("UI/StatBar", 290, 30, fill=False)
    stat_bar("UI/StatBarFill", 290, 30, fill=True)
