"""The GaragePanel resource: a frame around the car on show (the middle stays clear,
so the garage scene shows through): the way back, the coin counter, the arrows, the
car's name, its speed, acceleration and handling as bars, and the drive button or
the price badge with the unlock button. The top row fits a 4:3 screen: the coin
counter hangs from the right edge, clear of the title's ribbon at every width."""

from panels.main_panel import counter
from uikit import (button, filled_image, icon, image, label, node, panel, press_feel, rect, ribbon, sprite,
                   stretch, text)

NAME = "GaragePanel"

STATS = [("speedBar", ("速度", "Speed")), ("accelerationBar", ("加速", "Acceleration")),
         ("handlingBar", ("操控", "Handling"))]


def stat_row(name, caption, y):
    """A caption at the card's left and its bar's track at the right."""
    return node(name.replace("Bar", "Row"), rect((0, 1), (0, y), anchor_max=(1, 1), offset_min=(0, y - 18),
                                                 offset_max=(0, y + 18)), children=[
        label("Caption", caption[1], font=20, col="white", align="MiddleLeft", localized=caption),
        node("Track", rect((1, 0.5), (-18, 0), (118, 18), pivot=(1, 0.5)),
             image("#00000066", sprite=sprite("Bar"), raycast=False),
             children=[node(name, stretch(2), filled_image("white", 0.0, sprite=sprite("BarFill"), imageType="Filled"))]),
    ])


def stats():
    rows = [stat_row(name, caption, -36 - 40 * k) for k, (name, caption) in enumerate(STATS)]
    for row in rows:  # the caption column: from the card's left edge to the track
        row["children"][0]["components"][0] = rect((0, 0.5), (18, 0), (130, 32), pivot=(0, 0.5))
    return node("Stats", rect((0, 0), (24 + 140, 24 + 80), (280, 158)),
                image("#1E2430CC", sprite=sprite("Plate_mid"), raycast=False),
                dict({"type": "CarStats"}, **{name: f"Frame/Stats/{name.replace('Bar', 'Row')}/Track/{name}"
                                              for name, _ in STATS}),
                children=rows)


def garage_panel():
    top = node("TopBar", rect((0, 1), anchor_max=(1, 1), offset_min=(0, -110), offset_max=(0, 0)), children=[
        press_feel(button("backBtn", "Back", pos=(108, 0), size=(172, 80), style="danger", anchor=(0, 0.5),
                          icon=sprite("IconExit"), localized=("返回", "Back"))),
        counter("CoinsPlate", sprite("Coin"), "coins", "0", "coinsBtn", "gold", -142, anchor=(1, 0.5), width=250),
    ])
    title = node("Title", rect((0.5, 1), (0, -60), (340, 100)), children=[
        ribbon(("车库", "GARAGE"), 340, 0, col="secondary", font=40)])
    title["children"][0]["components"][0] = rect((0.5, 0.5), (0, 0), (340, 100))
    arrows = [
        press_feel(button("prevBtn", "◀", pos=(90, 0), size=(100, 150), style="primary", anchor=(0, 0.5), font=72)),
        press_feel(button("nextBtn", "▶", pos=(-90, 0), size=(100, 150), style="primary", anchor=(1, 0.5), font=72)),
    ]
    bottom = [
        node("NamePlate", rect((0.5, 0), (0, 240), (420, 60)), image("#1E2430CC", sprite=sprite("Plate_wide"),
                                                                    raycast=False), children=[
            label("trainName", "", pos=(0, 4), size=(400, 52), font=36, col="white")]),
        node("trainPriceObj", rect((0.5, 0), (0, 172), (240, 62)),
             image("#1E2430CC", sprite=sprite("Plate_wide"), raycast=False), children=[
                 icon("CoinIcon", sprite("Coin"), pos=(-80, 4), size=(64, 64)),
                 label("trainPrice", "X0", pos=(26, 4), size=(160, 52), font=36, col="gold")]),
        press_feel(button("startBtn", "Drive", pos=(0, 82), size=(320, 108), style="primary", anchor=(0.5, 0),
                          font=46, icon=sprite("IconPlay"), localized=("出发", "Drive"))),
        press_feel(button("unlockBtn", "Unlock", pos=(0, 82), size=(320, 108), style="gold", anchor=(0.5, 0),
                          font=42, icon=sprite("IconLock"), localized=("解锁", "Unlock"), active=False)),
    ]
    frame = [node("Bg", stretch(), image("clear", raycast=False)), top, title] + arrows + [stats()] + bottom
    fields = {
        "trainPrice": "Frame/trainPriceObj/trainPrice", "coins": "Frame/TopBar/CoinsPlate/coins",
        "prevBtn": "Frame/prevBtn", "nextBtn": "Frame/nextBtn", "coinsBtn": "Frame/TopBar/CoinsPlate/coinsBtn",
        "startBtn": "Frame/startBtn", "backBtn": "Frame/TopBar/backBtn", "unlockBtn": "Frame/unlockBtn",
        "trainPriceObj": "Frame/trainPriceObj", "trainName": "Frame/NamePlate/trainName",
    }
    return panel("GaragePanel", frame, fields)


def build():
    return garage_panel()
