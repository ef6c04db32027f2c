"""The LostPanel resource: try again or go home."""

from uikit import button, dialog  # noqa: F401

NAME = "LostPanel"


def lost_panel():
    buttons = [
        button("homeBtn", "Home", pos=(-120, -120), size=(200, 80), style="danger", localized=("主页", "Home")),
        button("restartBtn", "Try again", pos=(120, -120), size=(200, 80), style="primary",
               localized=("再试一次", "Try again")),
    ]
    p = dialog("LostPanel", ("任务失败", "Ride failed"), ("再试一次需要1点体力", "Another try costs 1 energy"), buttons)
    p["components"][-1].update({"homeBtn": "Frame/Card/homeBtn", "restartBtn": "Frame/Card/restartBtn"})
    return p


def build():
    return lost_panel()
