"""The FDYPanel resource: the bag rain. First the intro card (tap the bag or Start),
then the rain form over the whole screen: the warm sky, the countdown on its clock
plate and the spawn points the bags fall from (above the top edge; the diagonal ones
fall down and to the left, the straight ones straight down)."""

from uikit import (button, card, close_button, icon, image, label, node, panel, press_feel, rect, ribbon,
                   sprite, stretch, text)

NAME = "FDYPanel"

ITALIC_X = [300, 900, -100, 500, 100, 700, -300, 1000]   # y = 430: off the top edge
DOWN_X = [-80, 420, -480, 220, -280, 520, 20, -560]


def intro():
    bag = node("formBtn", rect((0.5, 0.5), (0, 88), (230, 230)), image("#00000000", raycast=True), {"type": "Button"},
               children=[node("fdItem", stretch(), children=[icon("Picture", sprite("Bags/LuckyBag"), size=(230, 230))])])
    children = [
        ribbon(("福袋雨", "Lucky bag rain"), 520, 26, "danger"),
        icon("Glow", sprite("Glow"), pos=(0, 88), size=(380, 380)),
        bag,
        label("Hint", "Tap the falling lucky bags within 20 seconds to win a mystery prize!", pos=(0, -70),
              size=(600, 80), font=27,
              localized=("20秒内点击掉落的福袋, 领取神秘道具!",
                         "Tap the falling lucky bags within 20 seconds to win a mystery prize!")),
        press_feel(button("openBtn", "Start", pos=(0, -180), size=(280, 92), style="danger", font=34,
                          localized=("开 始", "Start"))),
    ]
    return node("OpenForm", stretch(), children=[card("Card", (680, 560), children=children)])


def spawns():
    points = [node(f"Italic{k}", rect((0.5, 0.5), (x, 430), (10, 10))) for k, x in enumerate(ITALIC_X)]
    points += [node(f"Down{k}", rect((0.5, 0.5), (x, 430), (10, 10))) for k, x in enumerate(DOWN_X)]
    return node("Spawns", stretch(), children=points)


def rain():
    clock = node("Clock", rect((0.5, 1), (0, -92), (150, 150)), image("white", sprite=sprite("Bags/Clock"), raycast=False),
                 children=[node("timeText", stretch(), text("20", 64, "gold"))])
    rain_anime = {"type": "RainAnime",
                  "italicPostions": [f"Frame/FDYForm/Spawns/Italic{k}" for k in range(len(ITALIC_X))],
                  "downPostions": [f"Frame/FDYForm/Spawns/Down{k}" for k in range(len(DOWN_X))],
                  "timeText": "Frame/FDYForm/Clock/timeText"}
    return node("FDYForm", stretch(), rain_anime, active=False, children=[
        node("Sky", stretch(), image("white", sprite=sprite("Bags/RainSky"), raycast=False)),
        spawns(),
        clock,
        label("Catch", "Tap the bags!", pos=(0, -182), size=(600, 50), font=30, col="white", anchor=(0.5, 1),
              localized=("快点击福袋!", "Tap the bags!")),
    ])


def build():
    p = panel("FDYPanel", [intro(), rain(), close_button()], modal=True)
    p["components"][-1].update({"rainAnime": "Frame/FDYForm", "fdItem": "Frame/OpenForm/Card/formBtn/fdItem",
                                "closeBtn": "Frame/closeBtn", "openBtn": "Frame/OpenForm/Card/openBtn",
                                "formBtn": "Frame/OpenForm/Card/formBtn", "OpenForm": "Frame/OpenForm",
                                "FDYForm": "Frame/FDYForm"})
    return p
