"""The PausePanel resource: resume, restart or leave."""

from panels.win_panel import result_buttons
from uikit import button, modal, press_feel, sprite

NAME = "PausePanel"


def pause_panel():
    children = [
        press_feel(button("resumeBtn", "Resume", pos=(0, 30), size=(320, 100), style="primary", font=36,
                          icon=sprite("IconPlay"), localized=("继续", "Resume"))),
        *result_buttons(["homeBtn", "restartBtn"], [("主页", "Home"), ("重来", "Restart")],
                        ["danger", "secondary"], [sprite("IconExit"), None], y=-110, width=200),
    ]
    return modal("PausePanel", ("暂停", "Paused"), children, size=(660, 460),
                 fields={"resumeBtn": "resumeBtn", "restartBtn": "restartBtn", "homeBtn": "homeBtn"},
                 ribbon_col="sky")


def build():
    return pause_panel()
