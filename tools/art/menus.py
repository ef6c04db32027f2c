"""The menu screens' backgrounds: the start splash, the hub's street and the hub's
taxi (a picture of its own: the hub places it where no button covers it, at every
screen shape)."""

from PIL import Image, ImageDraw, ImageFilter

from art.common import SS, save
from art.scenery import street_scene, taxi, title


def start_splash(name):
    img, road_top = street_scene(1280, 720, seed=3)
    s = img.width // 1280
    taxi(img, img.width * 0.25, road_top + 90 * s, 1.2 * s)
    title(img, "FAREWAY", "畅行出租", 70 * s, 150 * s)
    save(img, name, (1280, 720))


def hub_background(name):
    """As wide as the widest phone (21:9): the hub crops its sides on narrower
    screens and never scales it, so the street stands at the same height on all."""
    img, road_top = street_scene(1680, 720, seed=11)
    s = img.width // 1680
    # Soften the middle so the buttons in front stay readable.
    veil = Image.new("RGBA", img.size, (255, 255, 255, 0))
    ImageDraw.Draw(veil).rounded_rectangle((img.width * 0.35, img.height * 0.28, img.width * 0.65, img.height * 0.72),
                                           60 * s, fill=(255, 255, 255, 40))
    img.alpha_composite(veil.filter(ImageFilter.GaussianBlur(40 * s)))
    save(img, name, (1680, 720))


def hub_taxi(name):
    """The cab alone, on a soft shadow of its own, facing right."""
    w, h = 440, 220
    img = Image.new("RGBA", (w * SS, h * SS), (0, 0, 0, 0))
    ground = Image.new("RGBA", img.size, (0, 0, 0, 0))
    ImageDraw.Draw(ground).ellipse((30 * SS, 196 * SS, 410 * SS, 216 * SS), fill=(0, 0, 0, 90))
    img.alpha_composite(ground.filter(ImageFilter.GaussianBlur(5 * SS)))
    taxi(img, w * SS / 2, 206 * SS, SS)
    save(img, name, (w, h))


def draw():
    start_splash("Backgrounds/Start")
    hub_background("Backgrounds/Hub")
    hub_taxi("UI/HubTaxi")
