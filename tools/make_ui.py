#!/usr/bin/env python3
"""Writes the game's UI resources: assets/UI/Canvas.json and one assets/UI/<Panel>.json
per panel class. Objects that a panel's fields refer to are named after the field,
so the game code and the automation call every control by the same name."""

import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(__file__), "ui"))
from uikit import (button, card, filled_image, image, label, node, panel, rect, stretch, text,  # noqa: E402
                   write, REFERENCE)

OUT = os.path.join(os.path.dirname(__file__), "..", "assets", "UI")


def canvas():
    return node("Canvas",
                {"type": "RectTransform"},
                {"type": "Canvas", "sortOrder": 0},
                {"type": "CanvasScaler", "scaleMode": "ScaleWithScreenSize",
                 "referenceResolution": list(REFERENCE), "matchWidthOrHeight": 1.0})


def loading_bar_children(bg_col):
    """The picture, the bar and its label shared by the start and loading panels."""
    return [
        node("bgImg", stretch(), image(bg_col, raycast=True)),
        node("slider", rect((0.5, 0), (0, 90), (900, 28)),
             {"type": "Slider", "interactable": False, "fillRect": "Frame/slider/Fill Area/fillImg"},
             children=[
                 node("Background", stretch(), image("#FFFFFF40", raycast=False)),
                 node("Fill Area", stretch(4), children=[
                     node("fillImg", stretch(), image("primary", raycast=False)),
                 ]),
             ]),
        label("loadText", "Loading...", pos=(0, 140), size=(600, 50), font=30, col="white", anchor=(0.5, 0),
              localized=("加载中...", "Loading...")),
    ]


def loading_panel(cls, bg_col):
    fields = {"slider": "Frame/slider", "bgImg": "Frame/bgImg", "fillImg": "Frame/slider/Fill Area/fillImg",
              "loadText": "Frame/loadText", "loadSpeed": 1.0}
    return panel(cls, loading_bar_children(bg_col), fields)


def main_panel():
    top = node("TopBar", rect((0.5, 1), (0, -50), (1280, 100), pivot=(0.5, 0.5)), children=[
        node("CoinsPlate", rect((0, 0.5), (190, 0), (300, 70)), image("#00000055"), children=[
            node("CoinIcon", rect((0, 0.5), (40, 0), (50, 50)), image("gold", raycast=False)),
            label("coins", "0", pos=(20, 0), size=(170, 60), font=34, col="white"),
            button("coinsBtn", "+", pos=(-35, 0), size=(56, 56), style="gold", anchor=(1, 0.5), font=36),
        ]),
        node("EnergyPlate", rect((0, 0.5), (540, 0), (340, 70)), image("#00000055"), children=[
            node("EnergyIcon", rect((0, 0.5), (40, 0), (50, 50)), image("energy", raycast=False)),
            label("brawns", "10/10", pos=(-10, 8), size=(170, 44), font=32, col="white"),
            label("brawnsTime", "0:0", pos=(-10, -22), size=(170, 26), font=20, col="white"),
            button("brawnBtn", "+", pos=(-35, 0), size=(56, 56), style="energy", anchor=(1, 0.5), font=36),
        ]),
        button("settingBtn", "Set", pos=(-70, 0), size=(80, 80), style="secondary", anchor=(1, 0.5), font=40),
    ])
    left = node("SideButtons", rect((0, 0.5), (110, 0), (180, 420)), children=[
        button("signBtn", "Sign in", pos=(0, 140), size=(170, 110), style="secondary", localized=("签到", "Sign in")),
        button("turnBtn", "Wheel", pos=(0, 0), size=(170, 110), style="secondary", localized=("转盘", "Wheel")),
        button("packBtn", "Gift", pos=(0, -140), size=(170, 110), style="secondary", localized=("礼包", "Gift")),
    ])
    bottom = [
        button("playOneBtn", "PLAY", pos=(0, 130), size=(360, 130), style="primary", anchor=(0.5, 0), font=56,
               localized=("开始游戏", "PLAY")),
        button("privacyBtn", "Privacy", pos=(110, 50), size=(180, 56), style="#00000066", anchor=(0, 0), font=22,
               localized=("隐私政策", "Privacy")),
        button("moveBtn", "More games", pos=(-110, 50), size=(180, 56), style="#00000066", anchor=(1, 0), font=22,
               localized=("更多游戏", "More games")),
    ]
    title = label("Title", "Fareway", pos=(0, 90), size=(700, 120), font=88, col="white",
                  localized=("畅行出租", "Fareway"))
    frame = [node("bgImg", stretch(), image("sky", raycast=False)), title, top, left] + bottom
    fields = {f: f"Frame/{p}" for f, p in {
        "coins": "TopBar/CoinsPlate/coins", "brawns": "TopBar/EnergyPlate/brawns",
        "brawnsTime": "TopBar/EnergyPlate/brawnsTime", "playOneBtn": "playOneBtn", "privacyBtn": "privacyBtn",
        "moveBtn": "moveBtn", "settingBtn": "TopBar/settingBtn", "coinsBtn": "TopBar/CoinsPlate/coinsBtn",
        "brawnBtn": "TopBar/EnergyPlate/brawnBtn", "signBtn": "SideButtons/signBtn", "turnBtn": "SideButtons/turnBtn",
        "packBtn": "SideButtons/packBtn", "bgImg": "bgImg"}.items()}
    return panel("MainPanel", frame, fields)


def dialog(cls, title, body, buttons, size=(620, 420)):
    """A modal card with a title, a line of text and a row of buttons."""
    children = [label("Title", title[1], pos=(0, size[1] / 2 - 50), size=(size[0] - 40, 60), font=40,
                      localized=title)]
    if body:
        children.append(label("Body", body[1], pos=(0, 20), size=(size[0] - 60, 160), font=28, localized=body))
    children.extend(buttons)
    return panel(cls, [card("Card", size, children=children)], modal=True)


def pack_panel():
    p = dialog("PackPanel", ("新手礼包", "Starter pack"), ("看视频领取金币和体力", "Watch a video for coins and energy"),
               [button("closeBtn", "X", pos=(-10, -10), size=(64, 64), style="danger", anchor=(1, 1), font=34)])
    p["components"][-1]["closeBtn"] = "Frame/Card/closeBtn"
    return p


def garage_panel():
    frame = [
        node("Bg", stretch(), image("#00000000", raycast=False)),
        label("Title", "Garage", pos=(0, -60), size=(600, 80), font=54, col="white", anchor=(0.5, 1),
              localized=("车库", "Garage")),
        button("homeBtn", "Home", pos=(110, -60), size=(170, 70), style="danger", anchor=(0, 1),
               localized=("主页", "Home")),
        button("startBtn", "Start", pos=(0, 90), size=(320, 110), style="primary", anchor=(0.5, 0), font=48,
               localized=("开始", "Start")),
    ]
    return panel("GaragePanel", frame, {"startBtn": "Frame/startBtn", "homeBtn": "Frame/homeBtn"})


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


def result_panel(cls, title):
    p = dialog(cls, title, None,
               [button("homeBtn", "Home", pos=(0, -120), size=(220, 80), style="primary", localized=("主页", "Home"))])
    p["components"][-1]["homeBtn"] = "Frame/Card/homeBtn"
    return p


def game_panel():
    return panel("GamePanel", [label("TimeText", "100", pos=(0, -50), size=(200, 70), font=48, col="white",
                                     anchor=(0.5, 1))])


def main():
    resources = {
        "Canvas": canvas(),
        "StartPanel": loading_panel("StartPanel", "#000000FF"),
        "LoadPanel": loading_panel("LoadPanel", "road"),
        "MainPanel": main_panel(),
        "PackPanel": pack_panel(),
        "GaragePanel": garage_panel(),
        "LevelPanel": level_panel(),
        "GamePanel": game_panel(),
        "WinPanel": result_panel("WinPanel", ("胜利", "You win!")),
        "LostPanel": result_panel("LostPanel", ("失败", "Time's up")),
        "PausePanel": result_panel("PausePanel", ("暂停", "Paused")),
    }
    for name, tree in resources.items():
        print(write(OUT, name, tree))


if __name__ == "__main__":
    main()
