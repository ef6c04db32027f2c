"""The bag of the bag rain (UI/Btn/FDBtn): a lucky bag that takes a tap."""

from uikit import image, node, rect, sprite

NAME = "Btn/FDBtn"


def build():
    return node("FDBtn", rect((0.5, 0.5), (0, 0), (112, 112)),
                image("white", sprite=sprite("Bags/RainBag"), raycast=True), {"type": "Button"})
