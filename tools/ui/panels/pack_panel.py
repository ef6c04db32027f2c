"""The PackPanel resource: the one-time new-player pack of 20 energy and 2000 coins."""

from uikit import button, close_button, icon, label, modal, node, press_feel, rect, showcase, sprite

NAME = "PackPanel"


def pack_panel():
    contents = node("Contents", rect((0.5, 0.5), (0, -40), (460, 70)), children=[
        icon("EnergyIcon", sprite("Energy"), pos=(-170, 0), size=(64, 64)),
        label("EnergyAmount", "x20", pos=(-95, 0), size=(90, 56), font=34, align="MiddleLeft"),
        icon("CoinIcon", sprite("Coin"), pos=(40, 0), size=(64, 64)),
        label("CoinAmount", "x2000", pos=(130, 0), size=(130, 56), font=34, align="MiddleLeft"),
    ])
    children = [
        *showcase(sprite("Pack"), y=80, size=150),
        contents,
        press_feel(button("getPackBtn", "Claim", pos=(0, -135), size=(280, 90), style="primary", font=32,
                          icon=sprite("IconVideo"), localized=("免费领取", "Claim"))),
        close_button(),
    ]
    fields = {"closeBtn": "closeBtn", "getPackBtn": "getPackBtn", "itemSprite": sprite("Pack")}
    return modal("PackPanel", ("新手礼包", "Starter pack"), children, size=(640, 480), fields=fields,
                 ribbon_col="danger", extra={"SavePackGetState": "DrevanPackGetState"})


def build():
    return pack_panel()
