"""The TipsPanel resource: the reward notice. The picture and the amount are filled
in by the panel that granted the reward."""

from uikit import button, modal, press_feel, showcase, sprite

NAME = "TipsPanel"


def build():
    children = [
        *showcase(sprite("Coin"), "countText", "0", y=50, size=128, picture_name="image"),
        press_feel(button("getBtn", "Collect", pos=(0, -130), size=(260, 88), style="primary", font=34,
                          localized=("领取", "Collect"))),
    ]
    # The icons by reward type: entry 0 coins, entry 1 energy.
    fields = {"image": "image", "countText": "countText", "getBtn": "getBtn", "sprites": [sprite("Coin"), sprite("Energy")]}
    return modal("TipsPanel", ("恭喜获得", "You got"), children, size=(620, 440), fields=fields, ribbon_col="gold")
