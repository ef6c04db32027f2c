"""The WinPanel resource: home, replay and next level under the cheer."""

from uikit import button, dialog, label  # noqa: F401

NAME = "WinPanel"


def win_panel():
    buttons = [
        button("homeBtn", "Home", pos=(-200, -120), size=(170, 80), style="danger", localized=("主页", "Home")),
        button("restartBtn", "Replay", pos=(0, -120), size=(170, 80), style="secondary",
               localized=("重玩", "Replay")),
        button("nextBtn", "Next", pos=(200, -120), size=(170, 80), style="primary", localized=("下一关", "Next")),
    ]
    p = dialog("WinPanel", ("送达成功!", "Passenger delivered!"), ("下一关需要1点体力", "The next ride costs 1 energy"),
               buttons)
    p["components"][-1].update({"homeBtn": "Frame/Card/homeBtn", "restartBtn": "Frame/Card/restartBtn",
                                "nextBtn": "Frame/Card/nextBtn"})
    return p


def build():
    return win_panel()
