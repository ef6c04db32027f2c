"""The LostPanel resource: why the ride ended, then try again or go home."""

from panels.win_panel import result_buttons
import adkit
from uikit import label, modal, sprite

NAME = "LostPanel"


def lost_panel():
    children = [
        label("Message", "The passenger could not wait.", pos=(0, 52), size=(560, 80), font=32,
              localized=("乘客等不及了。", "The passenger could not wait.")),
        # The game writes why (the timer or the edge of the city) when the panel opens.
        label("reasonText", "", pos=(0, -20), size=(560, 56), font=28, col="#8A6F5CFF"),
        *result_buttons(["homeBtn", "restartBtn"], [("主页", "Home"), ("再试一次", "Try again")],
                        ["danger", "primary"], [sprite("IconExit"), sprite("IconPlay")], width=220),
    ]
    p = modal("LostPanel", ("任务失败", "Ride failed"), children, size=(660, 460),
              fields={"restartBtn": "restartBtn", "homeBtn": "homeBtn", "reasonText": "reasonText"},
              ribbon_col="danger")
    # The host's ad icon, at the top-left corner of the screen.
    p["children"][0]["children"].append(adkit.ad_icon_entry((90, -90), anchor=(0, 1)))
    return p


def build():
    return lost_panel()
