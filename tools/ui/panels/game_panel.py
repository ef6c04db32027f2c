"""The GamePanel resource."""

from uikit import (button, card, filled_image, image, label, node, panel, rect, stretch, text,  # noqa: F401
                   REFERENCE)

NAME = "GamePanel"


def game_panel():
    return panel("GamePanel", [label("TimeText", "100", pos=(0, -50), size=(200, 70), font=48, col="white",
                                     anchor=(0.5, 1))])


def build():
    return game_panel()
