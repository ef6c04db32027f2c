"""The GaragePanel resource: a frame around the car on show (the middle stays clear,
so the garage scene shows through): the way back, the coin counter, the arrows, the
car's name, and the drive button or the price badge with the unlock button."""

from panels.main_panel import counter
from uikit import button, icon, image, label, node, panel, press_feel, rect, ribbon, sprite, stretch

NAME = "GaragePanel"


def garage_panel():
    top = node("TopBar", rect((0, 1), anchor_max=(1, 1), offset_min=(0, -110), offset_max=(0, 0)), children=[
        press_feel(button("backBtn", "Back", pos=(120, 0), size=(190, 80), style="danger", anchor=(0, 0.5),
                          icon=sprite("IconExit"), localized=("返回", "Back"))),
        counter("CoinsPlate", sprite("Coin"), "coins", "0", "coinsBtn", "gold", 1080),
    ])
    title = node("Title", rect((0.5, 1), (0, -60), (420, 100)), children=[
        ribbon(("车库", "GARAGE"), 420, 0, col="secondary", font=44)])
    title["children"][0]["components"][0] = rect((0.5, 0.5), (0, 0), (420, 100))
    arrows = [
        press_feel(button("prevBtn", "◀", pos=(90, 0), size=(100, 150), style="primary", anchor=(0, 0.5), font=72)),
        press_feel(button("nextBtn", "▶", pos=(-90, 0), size=(100, 150), style="primary", anchor=(1, 0.5), font=72)),
    ]
    bottom = [
        node("NamePlate", rect((0.5, 0), (0, 278), (460, 64)), image("#1E2430AA", sprite=sprite("Plate_wide"),
                                                                    raycast=False), children=[
            label("trainName", "", pos=(0, 4), size=(440, 56), font=38, col="white")]),
        node("trainPriceObj", rect((0.5, 0), (0, 192), (260, 66)),
             image("#1E2430CC", sprite=sprite("Plate_wide"), raycast=False), children=[
                 icon("CoinIcon", sprite("Coin"), pos=(-86, 4), size=(70, 70)),
                 label("trainPrice", "X0", pos=(28, 4), size=(170, 56), font=38, col="gold")]),
        press_feel(button("startBtn", "Drive", pos=(0, 96), size=(340, 116), style="primary", anchor=(0.5, 0),
                          font=48, icon=sprite("IconPlay"), localized=("出发", "Drive"))),
        press_feel(button("unlockBtn", "Unlock", pos=(0, 96), size=(340, 116), style="gold", anchor=(0.5, 0),
                          font=44, icon=sprite("IconLock"), localized=("解锁", "Unlock"), active=False)),
    ]
    frame = [node("Bg", stretch(), image("clear", raycast=False)), top, title] + arrows + bottom
    fields = {
        "trainPrice": "Frame/trainPriceObj/trainPrice", "coins": "Frame/TopBar/CoinsPlate/coins",
        "prevBtn": "Frame/prevBtn", "nextBtn": "Frame/nextBtn", "coinsBtn": "Frame/TopBar/CoinsPlate/coinsBtn",
        "startBtn": "Frame/startBtn", "backBtn": "Frame/TopBar/backBtn", "unlockBtn": "Frame/unlockBtn",
        "trainPriceObj": "Frame/trainPriceObj", "trainName": "Frame/NamePlate/trainName",
    }
    return panel("GaragePanel", frame, fields)


def build():
    return garage_panel()
