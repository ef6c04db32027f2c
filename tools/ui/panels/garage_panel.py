"""The GaragePanel resource: a frame around the car on show (the middle stays clear
so the garage scene shows through), the coin balance, the arrows, and the start or
unlock button with the price badge."""

from uikit import button, image, label, node, panel, rect, stretch  # noqa: F401

NAME = "GaragePanel"


def coin(name, pos, size=50):
    return node(name, rect((0.5, 0.5), pos, (size, size)), image("gold", raycast=False))


def garage_panel():
    top = node("TopBar", rect((0.5, 1), (0, -50), (1280, 100)), children=[
        button("backBtn", "Back", pos=(110, 0), size=(170, 70), style="danger", anchor=(0, 0.5),
               localized=("返回", "Back")),
        label("Title", "Garage", pos=(0, 0), size=(500, 80), font=54, col="white", localized=("车库", "Garage")),
        node("CoinsPlate", rect((1, 0.5), (-190, 0), (300, 70)), image("#00000055"), children=[
            node("CoinIcon", rect((0, 0.5), (40, 0), (50, 50)), image("gold", raycast=False)),
            label("coins", "0", pos=(20, 0), size=(170, 60), font=34, col="white"),
            button("coinsBtn", "+", pos=(-35, 0), size=(56, 56), style="gold", anchor=(1, 0.5), font=36),
        ]),
    ])
    arrows = [
        button("prevBtn", "<", pos=(90, 0), size=(110, 160), style="primary", anchor=(0, 0.5), font=72),
        button("nextBtn", ">", pos=(-90, 0), size=(110, 160), style="primary", anchor=(1, 0.5), font=72),
    ]
    bottom = [
        label("trainName", "", pos=(0, 270), size=(600, 70), font=46, col="white", anchor=(0.5, 0)),
        node("trainPriceObj", rect((0.5, 0), (0, 195), (260, 70)), image("#00000077"), children=[
            coin("CoinIcon", (-80, 0)),
            label("trainPrice", "X0", pos=(25, 0), size=(170, 60), font=38, col="gold"),
        ]),
        button("startBtn", "Drive", pos=(0, 90), size=(320, 110), style="primary", anchor=(0.5, 0), font=48,
               localized=("出发", "Drive")),
        button("unlockBtn", "Unlock", pos=(0, 90), size=(320, 110), style="secondary", anchor=(0.5, 0), font=48,
               localized=("解锁", "Unlock"), active=False),
    ]
    frame = [node("Bg", stretch(), image("clear", raycast=False)), top] + arrows + bottom
    fields = {
        "trainPrice": "Frame/trainPriceObj/trainPrice", "coins": "Frame/TopBar/CoinsPlate/coins",
        "prevBtn": "Frame/prevBtn", "nextBtn": "Frame/nextBtn", "coinsBtn": "Frame/TopBar/CoinsPlate/coinsBtn",
        "startBtn": "Frame/startBtn", "backBtn": "Frame/TopBar/backBtn", "unlockBtn": "Frame/unlockBtn",
        "trainPriceObj": "Frame/trainPriceObj", "trainName": "Frame/trainName",
    }
    return panel("GaragePanel", frame, fields)


def build():
    return garage_panel()
