"""The PausePanel resource: resume, restart or leave."""

from uikit import button, dialog  # noqa: F401

NAME = "PausePanel"


def pause_panel():
    buttons = [
        button("resumeBtn", "Resume", pos=(0, 20), size=(300, 80), style="primary", localized=("继续", "Resume")),
        button("restartBtn", "Restart", pos=(-80, -110), size=(140, 70), style="secondary", font=26,
               localized=("重来", "Restart")),
        button("homeBtn", "Home", pos=(80, -110), size=(140, 70), style="danger", font=26,
               localized=("主页", "Home")),
    ]
    p = dialog("PausePanel", ("暂停", "Paused"), None, buttons)
    p["components"][-1].update({"resumeBtn": "Frame/Card/resumeBtn", "restartBtn": "Frame/Card/restartBtn",
                                "homeBtn": "Frame/Card/homeBtn"})
    return p


def build():
    return pause_panel()
