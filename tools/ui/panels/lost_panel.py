"""The LostPanel resource: try again, or go home."""

from panels.win_panel import result_buttons
from uikit import label, modal, sprite

NAME = "LostPanel"


def lost_panel():
    children = [
        label("Message", "The passenger could not wait.", pos=(0, 40), size=(560, 90), font=32,
              localized=("乘客等不及了。", "The passenger could not wait.")),
        *result_buttons(["homeBtn", "restartBtn"], [("主页", "Home"), ("再试一次", "Try again")],
                        ["danger", "primary"], [sprite("IconExit"), sprite("IconPlay")], width=220),
    ]
    return modal("LostPanel", ("任务失败", "Ride failed"), children, size=(660, 460),
                 fields={"restartBtn": "restartBtn", "homeBtn": "homeBtn"}, ribbon_col="danger")


def build():
    return lost_panel()
