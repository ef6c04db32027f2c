"""The WinPanel resource: the cheer, and home, replay or the next ride."""

import adkit
from uikit import button, label, modal, press_feel, sprite

NAME = "WinPanel"


def result_buttons(names, captions, styles, icons, y=-140, width=180):
    step = width + 20
    first = -step * (len(names) - 1) / 2
    return [press_feel(button(n, c[1], pos=(first + i * step, y), size=(width, 84), style=s, font=28, icon=ic,
                              localized=c))
            for i, (n, c, s, ic) in enumerate(zip(names, captions, styles, icons))]


def win_panel():
    children = [
        label("Message", "Passenger delivered!", pos=(0, 40), size=(560, 90), font=36,
              localized=("乘客已安全送达!", "Passenger delivered!")),
        *result_buttons(["homeBtn", "restartBtn", "nextBtn"],
                        [("主页", "Home"), ("重玩", "Replay"), ("下一关", "Next")],
                        ["danger", "secondary", "primary"], [sprite("IconExit"), None, sprite("IconPlay")]),
    ]
    p = modal("WinPanel", ("胜利", "You win!"), children, size=(660, 460),
              fields={"nextBtn": "nextBtn", "restartBtn": "restartBtn", "homeBtn": "homeBtn"},
              ribbon_col="energy")
    # The host's ad icon, at the top-left corner of the screen.
    p["children"][0]["children"].append(adkit.ad_icon_entry((90, -90), anchor=(0, 1)))
    return p


def build():
    return win_panel()
