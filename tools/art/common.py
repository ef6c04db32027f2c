"""What every picture shares: the palette as RGBA, the supersampled canvas, saving,
fonts, and the see-through gloss and soft shadow."""

import os
import sys

from PIL import Image, ImageDraw, ImageFilter, ImageFont

TOOLS = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
sys.path.insert(0, os.path.join(TOOLS, "ui"))
from uikit import PALETTE  # noqa: E402

OUT = os.path.join(TOOLS, "..", "assets", "Textures")  # make_art.py --out moves it
SS = 4  # supersampling factor

FONT_LATIN = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf"
FONT_CJK = "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc"


def rgba(name_or_hex, alpha=None):
    h = PALETTE.get(name_or_hex, name_or_hex).lstrip("#")
    r, g, b = int(h[0:2], 16), int(h[2:4], 16), int(h[4:6], 16)
    a = int(h[6:8], 16) if len(h) >= 8 else 255
    return (r, g, b, a if alpha is None else alpha)


def mix(c1, c2, t):
    return tuple(int(round(a + (b - a) * t)) for a, b in zip(c1, c2))


def canvas(w, h, fill=(0, 0, 0, 0)):
    img = Image.new("RGBA", (w * SS, h * SS), fill)
    return img, ImageDraw.Draw(img)


def save(img, name, size=None):
    if size is not None:
        img = img.resize(size, Image.LANCZOS)
    path = os.path.join(OUT, name + ".png")
    os.makedirs(os.path.dirname(path), exist_ok=True)
    img.save(path, optimize=True)
    print(os.path.relpath(path, os.path.join(TOOLS, "..")))


def finish(img, name):
    save(img, name, (img.width // SS, img.height // SS))


def font(size, cjk=False):
    return ImageFont.truetype(FONT_CJK if cjk else FONT_LATIN, size)


def gloss(img, shape, box, fill=(255, 255, 255, 100), radius=0):
    """Draws a see-through highlight over img (ImageDraw alone would replace the
    pixels beneath instead of blending with them)."""
    layer = Image.new("RGBA", img.size, (0, 0, 0, 0))
    d = ImageDraw.Draw(layer)
    if shape == "ellipse":
        d.ellipse(box, fill=fill)
    else:
        d.rounded_rectangle(box, radius, fill=fill)
    img.alpha_composite(layer)


def shadow(img, offset, blur, alpha):
    """A soft drop shadow of img's shape, beneath img."""
    mask = img.split()[3].point(lambda a: a * alpha // 255)
    shade = Image.new("RGBA", img.size, (0, 0, 0, 0))
    shade.putalpha(mask)
    shade = shade.filter(ImageFilter.GaussianBlur(blur))
    out = Image.new("RGBA", img.size, (0, 0, 0, 0))
    out.alpha_composite(shade, offset)
    out.alpha_composite(img)
    return out
