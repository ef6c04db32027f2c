"""The GaragePanel resource."""

from uikit import (button, card, filled_image, image, label, node, panel, rect, stretch, text,  # noqa: F401
                   REFERENCE)

NAME = "GaragePanel"


def garage_panel():
    frame = [
        node("Bg", stretch(), image("#00000000", raycast=False)),
        label("Title", "Garage", pos=(0, -60), size=(600, 80), font=54, col="white", anchor=(0.5, 1),
              localized=("车库", "Garage")),
        button("homeBtn", "Home", pos=(110, -60), size=(170, 70), style="danger", anchor=(0, 1),
               localized=("主页", "Home")),
        button("startBtn", "Start", pos=(0, 90), size=(320, 110), style="primary", anchor=(0.5, 0), font=48,
               localized=("开始", "Start")),
    ]
    return panel("GaragePanel", frame, {"startBtn": "Frame/startBtn", "homeBtn": "Frame/homeBtn"})


def build():
    return garage_panel()
