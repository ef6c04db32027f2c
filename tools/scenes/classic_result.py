"""The classic flow's result scene ("GameOver"): the episode's outcome on a card,
the fare and the total earnings, and the way on: menu, the same episode again, or
the next one."""

from classic_kit import backdrop, bound, camera, canvas, caption, loading, script
from ui.uikit import card, icon, image, label, node, rect, ribbon, sprite, stretch

NAME = "GameOver"
CLS = "GameOver"


def outcome(name, picture, text, col):
    return node(name, rect((0.5, 0.5), (0, 110), (600, 150)), children=[
        icon("Picture", sprite(picture), pos=(-150, 0), size=(140, 140)),
        caption("Caption", text[1], text, (70, 0), size=(340, 70), font=40, col=col),
    ], active=False)


def row(name, text, value_name, y):
    return node(name, rect((0.5, 0.5), (0, y), (480, 60)), children=[
        caption("Caption", text[1], text, (-110, 0), size=(260, 50), font=30, col="ink"),
        icon("Coin", sprite("Coin"), pos=(70, 2), size=(50, 50)),
        label(value_name, "0", pos=(170, 0), size=(150, 50), font=36, col="ink", align="MiddleLeft"),
    ])


def build():
    shade = node("Shade", stretch(), image("#00000066", raycast=False))
    sheet = card("Card", (720, 500), pos=(0, 10), children=[
        ribbon(None, 520, 26),
        label("_Episode_Title", "", pos=(0, 286), size=(480, 60), font=40, col="white"),
        outcome("_Episode_Completed", "ClassicMedal", ("任务完成!", "Mission complete!"), "#2BB5A8FF"),
        outcome("_Episode_Failed", "ClassicCone", ("任务失败", "Crashed!"), "#E5534BFF"),
        row("FareRow", ("本次车费", "Fare"), "Earning", -10),
        row("TotalRow", ("总收入", "Total earnings"), "_Total_Earning", -80),
    ])
    buttons = [
        bound(CLS, "Menu", "Menu", "MENU", pos=(-220, -175), size=(190, 84), style="road", font=30,
              localized=("菜单", "MENU")),
        bound(CLS, "Restart", "Restart", "RETRY", pos=(0, -175), size=(190, 84), style="secondary", font=30,
              localized=("重玩", "RETRY")),
        bound(CLS, "_Next_Episode", "Next", "NEXT", pos=(220, -175), size=(190, 84), style="primary", font=30,
              icon=sprite("IconPlay"), localized=("下一集", "NEXT")),
    ]
    ui = canvas(backdrop("ClassicMenu"), shade, sheet, *buttons, loading("Loading"))
    base = "Canvas/Card/"
    return [camera(), ui,
            script(CLS, Loading="Canvas/Loading", Next="Canvas/Next", _Total_Earning=base + "TotalRow/_Total_Earning",
                   Earning=base + "FareRow/Earning", _Episode_Completed=base + "_Episode_Completed",
                   _Episode_Failed=base + "_Episode_Failed", _Episode_Title=base + "_Episode_Title")]
