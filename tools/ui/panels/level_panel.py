"""The LevelPanel resource."""

from uikit import (button, card, filled_image, image, label, node, panel, rect, stretch, text,  # noqa: F401
                   REFERENCE)

NAME = "LevelPanel"


def level_panel(levels=20):
    buttons = []
    per_row = 5
    for i in range(levels):
        row, col = divmod(i % 10, per_row)
        page = i // 10
        buttons.append(button(f"Level{i + 1}", str(i + 1), pos=((col - 2) * 170, 80 - row * 170),
                              size=(140, 140), style="secondary", font=48, active=page == 0))
    grid = node("Grid", rect((0.5, 0.5), (0, -20), (900, 360)), children=buttons)
    card_children = [label("Title", "Levels", pos=(0, 230), size=(600, 70), font=44, localized=("选择关卡", "Levels")),
                     grid,
                     button("closeBtn", "X", pos=(-10, -10), size=(64, 64), style="danger", anchor=(1, 1), font=34)]
    p = panel("LevelPanel", [card("Card", (1000, 560), children=card_children)], modal=True)
    p["components"][-1]["closeBtn"] = "Frame/Card/closeBtn"
    p["components"][-1]["levelButtons"] = [f"Frame/Card/Grid/Level{i + 1}" for i in range(levels)]
    return p


def build():
    return level_panel()
