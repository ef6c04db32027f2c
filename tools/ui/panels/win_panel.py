"""The WinPanel resource."""

from uikit import (button, card, dialog, filled_image, image, label, node, panel, rect, stretch, text,  # noqa: F401
                   REFERENCE)

NAME = "WinPanel"


def result_panel(cls, title):
    p = dialog(cls, title, None,
               [button("homeBtn", "Home", pos=(0, -120), size=(220, 80), style="primary", localized=("主页", "Home"))])
    p["components"][-1]["homeBtn"] = "Frame/Card/homeBtn"
    return p


def build():
    return result_panel("WinPanel", ("胜利", "You win!"))
