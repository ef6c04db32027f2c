"""The TurnPanel resource: the prize wheel, with the spin buttons beside it.

turnTable is the wheel picture alone (sector k drawn at 45 x (k - 1) degrees
clockwise from the top, so a rotation of 45 x (k - 1) brings it under the pointer);
its rim, the pointer and the hub lie still around and over it."""

from uikit import button, close_button, icon, label, modal, node, image, press_feel, rect, sprite

NAME = "TurnPanel"

WHEEL = 400


def turn_panel():
    cx, cy = -210, -36
    children = [
        icon("Rim", sprite("WheelRim"), pos=(cx, cy), size=(WHEEL + 40, WHEEL + 40)),
        node("turnTable", rect((0.5, 0.5), (cx, cy), (WHEEL, WHEEL)), image("white", sprite=sprite("Wheel"),
                                                                             raycast=False)),
        icon("Hub", sprite("WheelHub"), pos=(cx, cy), size=(96, 96)),
        icon("Pointer", sprite("WheelPointer"), pos=(cx, cy + WHEEL / 2 + 6), size=(72, 96)),
        label("Hint", "Spin for coins and energy", pos=(240, 150), size=(400, 90), font=28,
              localized=("转动转盘, 赢取金币和体力", "Spin for coins and energy")),
        icon("PriceCoin", sprite("Coin"), pos=(195, 62), size=(56, 56)),
        label("price", "X500", pos=(295, 62), size=(130, 56), font=34, align="MiddleLeft"),
        press_feel(button("coinDrawBtn", "Spin", pos=(240, -20), size=(300, 90), style="primary", font=32,
                          localized=("抽奖", "Spin"))),
        press_feel(button("adDrawBtn", "5 free spins", pos=(240, -130), size=(300, 90), style="secondary",
                          font=28, icon=sprite("IconVideo"), localized=("免费抽5次", "5 free spins"))),
        close_button(),
    ]
    fields = {"turnTable": "turnTable", "adDrawBtn": "adDrawBtn", "coinDrawBtn": "coinDrawBtn",
              "closeBtn": "closeBtn", "price": "price"}
    return modal("TurnPanel", ("幸运转盘", "Prize wheel"), children, size=(1000, 560), fields=fields,
                 ribbon_col="danger", extra={"drawPrice": 500})


def build():
    return turn_panel()
