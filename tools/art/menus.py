"""The menu screens' backgrounds: the start splash and the hub's street."""

from PIL import Image, ImageDraw, ImageFilter

from art.common import save
from art.scenery import street_scene, taxi, title


def start_splash(name):
    img, road_top = street_scene(1280, 720, seed=3)
    s = img.width // 1280
    taxi(img, img.width * 0.25, road_top + 90 * s, 1.2 * s)
    title(img, "FAREWAY", "畅行出租", 70 * s, 150 * s)
    save(img, name, (1280, 720))


def hub_background(name):
    img, road_top = street_scene(1280, 720, seed=11)
    s = img.width // 1280
    taxi(img, img.width * 0.78, road_top + 120 * s, 1.0 * s)
    # Soften the middle so the buttons in front stay readable.
    veil = Image.new("RGBA", img.size, (255, 255, 255, 0))
    ImageDraw.Draw(veil).rounded_rectangle((img.width * 0.3, img.height * 0.28, img.width * 0.7, img.height * 0.72),
                                           60 * s, fill=(255, 255, 255, 40))
    img.alpha_composite(veil.filter(ImageFilter.GaussianBlur(40 * s)))
    save(img, name, (1280, 720))


def draw():
    start_splash("Backgrounds/Start")
    hub_background("Backgrounds/Hub")
