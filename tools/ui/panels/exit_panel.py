"""The ExitPanel resource: asks before the host closes the game."""

from uikit import button, label, modal, press_feel, sprite

NAME = "ExitPanel"


def confirm(cls, title, question, yes, yes_icon):
    children = [
        label("Question", question[1], pos=(0, 40), size=(560, 140), font=32, localized=question),
        press_feel(button("noBtn", "Cancel", pos=(-130, -110), size=(220, 84), style="secondary",
                          localized=("取消", "Cancel"))),
        press_feel(button("yesBtn", yes[1], pos=(130, -110), size=(220, 84), style="danger", icon=sprite(yes_icon),
                          localized=yes)),
    ]
    return modal(cls, title, children, size=(620, 400), fields={"noBtn": "noBtn", "yesBtn": "yesBtn"},
                 ribbon_col="danger")


def build():
    return confirm("ExitPanel", ("退出游戏", "Quit"), ("确定要退出游戏吗?", "Do you really want to quit?"),
                   ("退出", "Quit"), "IconExit")
