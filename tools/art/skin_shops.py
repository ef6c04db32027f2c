"""The skin cards of the two skin shops: a little car from the side in each skin's
paint, on a soft round spot.

- UI/SkinTavro<N>    the coin shop's skins; 1 onwards are the paints the game puts on
                     the cars (src/game/car_paint.cpp holds the same colours), skin 0
                     is the factory finish (each car's own colours; the card shows the
                     first car's yellow)
- UI/SkinWendril<N>  the video shop's skins: patterns over a base paint
"""

import math

from PIL import Image, ImageDraw

from art.common import SS, canvas, finish, gloss, mix, rgba, shadow

# (body, cabin) per coin skin, in id order.
TAVRO_PAINTS = [
    ("#F2C12E", "#F7D768"),  # factory
    ("#E5534B", "#FF9A8F"),  # cherry
    ("#2F80ED", "#A9CCFF"),  # ocean
    ("#2BB673", "#B5EDD0"),  # mint
    ("#2B2D42", "#8D99AE"),  # midnight
    ("#FF6FB5", "#FFD1E8"),  # candy
]

# (body, cabin, pattern, pattern colour) per video skin, in id order.
WENDRIL_SKINS = [
    ("#F4F4F0", "#2F5FA8", None, None),            # plain white
    ("#FF8A2B", "#FFD0A8", "stripes", "#2E3440"),  # tiger
    ("#2E3440", "#4C566A", "flames", "#FF8A2B"),   # flames
    ("#5BC0EB", "#D8F1FB", "stars", "#FFF36B"),    # stars
]

W, H = 256, 160


def car_shape(d, S, body, cabin):
    """The side view: cabin, body, windows and lights; returns the body box."""
    sx, sy = S[0], S[1]
    d.rounded_rectangle((sx * 0.3, sy * 0.2, sx * 0.72, sy * 0.52), sy * 0.1, fill=cabin)
    d.polygon([(sx * 0.3, sy * 0.52), (sx * 0.34, sy * 0.2), (sx * 0.24, sy * 0.52)], fill=cabin)
    win = rgba("#2B3A4AFF")
    d.rounded_rectangle((sx * 0.35, sy * 0.26, sx * 0.5, sy * 0.46), sy * 0.04, fill=win)
    d.rounded_rectangle((sx * 0.53, sy * 0.26, sx * 0.68, sy * 0.46), sy * 0.04, fill=win)
    box = (sx * 0.08, sy * 0.46, sx * 0.92, sy * 0.78)
    d.rounded_rectangle(box, sy * 0.1, fill=body)
    d.rounded_rectangle((sx * 0.86, sy * 0.52, sx * 0.92, sy * 0.6), sy * 0.02, fill=rgba("#FFF6C8FF"))
    d.rounded_rectangle((sx * 0.08, sy * 0.52, sx * 0.13, sy * 0.6), sy * 0.02, fill=rgba("#C81E1EFF"))
    return box


def wheels(d, S):
    sx, sy = S[0], S[1]
    for cx in (0.26, 0.74):
        r = sy * 0.15
        d.ellipse((sx * cx - r, sy * 0.76 - r, sx * cx + r, sy * 0.76 + r), fill=rgba("#1C1C1CFF"))
        r2 = r * 0.5
        d.ellipse((sx * cx - r2, sy * 0.76 - r2, sx * cx + r2, sy * 0.76 + r2), fill=rgba("#D0D0D0FF"))


def pattern(img, box, kind, col):
    """Draws the pattern over the body only (masked by a rounded box)."""
    layer = Image.new("RGBA", img.size, (0, 0, 0, 0))
    d = ImageDraw.Draw(layer)
    x0, y0, x1, y1 = box
    h = y1 - y0
    if kind == "stripes":
        for i in range(8):
            x = x0 + (i + 0.5) * (x1 - x0) / 8
            d.polygon([(x - h * 0.08, y0), (x + h * 0.12, y0), (x - h * 0.1, y1), (x - h * 0.3, y1)], fill=col)
    elif kind == "flames":
        for i in range(5):
            x = x0 + (x1 - x0) * (0.1 + i * 0.12)
            d.polygon([(x, y1), (x + h * 0.9, y0 + h * 0.35), (x + h * 0.5, y0 + h * 0.55), (x + h * 1.4, y0 + h * 0.2),
                       (x + h * 0.55, y1)], fill=col)
    elif kind == "stars":

        for i, (fx, fy) in enumerate(((0.2, 0.4), (0.42, 0.6), (0.62, 0.35), (0.82, 0.62))):
            cx, cy, r = x0 + (x1 - x0) * fx, y0 + h * fy, h * (0.26 if i % 2 else 0.2)
            pts = []
            for k in range(10):
                rr = r if k % 2 == 0 else r * 0.45
                a = math.radians(-90 + k * 36)
                pts.append((cx + rr * math.cos(a), cy + rr * math.sin(a)))
            d.polygon(pts, fill=col)
    mask = Image.new("L", img.size, 0)
    ImageDraw.Draw(mask).rounded_rectangle(box, h * 0.31, fill=255)
    layer.putalpha(Image.composite(layer.split()[3], Image.new("L", img.size, 0), mask))
    img.alpha_composite(layer)


def skin_card(name, body, cabin, kind=None, kind_col=None):
    img, d = canvas(W, H)
    S = (W * SS, H * SS)
    glow = mix(rgba(body), (255, 255, 255, 255), 0.75)
    d.ellipse((S[0] * 0.1, S[1] * 0.02, S[0] * 0.9, S[1] * 0.98), fill=glow[:3] + (110,))
    car = Image.new("RGBA", img.size, (0, 0, 0, 0))
    cd = ImageDraw.Draw(car)
    box = car_shape(cd, S, rgba(body), rgba(cabin))
    if kind:
        pattern(car, box, kind, rgba(kind_col))
    wheels(cd, S)
    gloss(car, "rounded", (box[0] + S[1] * 0.05, box[1] + S[1] * 0.03, box[2] - S[1] * 0.05, box[1] + S[1] * 0.1),
          (255, 255, 255, 90), radius=S[1] * 0.03)
    car = shadow(car, (0, 3 * SS), 3 * SS, 110)
    img.alpha_composite(car)
    finish(img, name)


def draw():
    for i, (body, cabin) in enumerate(TAVRO_PAINTS):
        skin_card(f"UI/SkinTavro{i}", body, cabin)
    for i, (body, cabin, kind, col) in enumerate(WENDRIL_SKINS):
        skin_card(f"UI/SkinWendril{i}", body, cabin, kind, col)
