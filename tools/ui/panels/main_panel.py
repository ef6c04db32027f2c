"""The MainPanel resource."""

from uikit import (button, card, filled_image, image, label, node, panel, rect, stretch, text,  # noqa: F401
                   REFERENCE)

NAME = "MainPanel"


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


def build():
    return main_panel()
