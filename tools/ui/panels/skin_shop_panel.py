"""The SkinShopPanel resource: the coin skin shop. Six skins on a wide card, three to
a row, each a SkinItem: its card picture (tools/art/skin_shops.py), its name, and at
the bottom the price badge with the buy button, the use button or the in-use mark.
The coin counter with its free coins "+" stands at the top left of the screen.

Skin N's controls are named skinNBuy, skinNUse, skinNUsed and skinNPrice (the price
label; its badge is skinNPriceTag)."""

from panels.main_panel import counter
from uikit import (button, card, close_button, icon, image, label, node, panel, press_feel, rect, ribbon, sprite)

NAME = "SkinShopPanel"

# (name, price) per skin, in id order; the paints are in tools/art/skin_shops.py.
SKINS = [
    (("出厂", "Factory"), 0),
    (("樱桃红", "Cherry"), 500),
    (("海洋蓝", "Ocean"), 800),
    (("薄荷绿", "Mint"), 1200),
    (("午夜黑", "Midnight"), 2000),
    (("糖果粉", "Candy"), 3000),
]
COLUMNS = 3


def captioned(b):
    """Names the button's caption after the button (skin1BuyLabel), so it can be told
    from the other captions."""
    for child in b["children"]:
        if child["name"] == "Label":
            child["name"] = b["name"] + "Label"
    return b


def cell(n, name, price, pos):
    base = f"Frame/Card/Skins/Skin{n}"
    children = [
        icon("Picture", sprite(f"SkinTavro{n}"), pos=(0, 40), size=(192, 120)),
        label(f"skin{n}Name", name[1], pos=(0, -34), size=(260, 36), font=26, localized=name),
        node(f"skin{n}PriceTag", rect((0.5, 0.5), (-64, -84), (126, 52)),
             image("#1E2430CC", sprite=sprite("Plate_mid"), raycast=False), children=[
                 icon("CoinIcon", sprite("Coin"), pos=(-40, 2), size=(48, 48)),
                 label(f"skin{n}Price", f"X{price}", pos=(16, 3), size=(84, 40), font=24, col="gold")]),
        press_feel(captioned(button(f"skin{n}Buy", "Buy", pos=(70, -84), size=(126, 58), style="gold", font=26,
                          localized=("购买", "Buy")))),
        press_feel(captioned(button(f"skin{n}Use", "Use", pos=(0, -84), size=(200, 58), style="primary", font=28,
                          localized=("使用", "Use"), active=False))),
        captioned(button(f"skin{n}Used", "In use", pos=(0, -84), size=(200, 58), style="secondary", font=28,
                         localized=("使用中", "In use"), active=False)),
    ]
    item = {"type": "SkinItem", "id": n, "price": price, "priceObj": f"{base}/skin{n}PriceTag",
            "priceText": f"{base}/skin{n}PriceTag/skin{n}Price", "buyBtn": f"{base}/skin{n}Buy",
            "UseBtn": f"{base}/skin{n}Use", "UsedBtn": f"{base}/skin{n}Used"}
    return node(f"Skin{n}", rect((0.5, 0.5), pos, (290, 226)),
                image("#F3E3C8FF", sprite=sprite("Plate_square"), raycast=False), item, children=children)


def skin_shop_panel():
    cells = []
    for n, (name, price) in enumerate(SKINS):
        row, col = divmod(n, COLUMNS)
        cells.append(cell(n, name, price, ((col - 1) * 310, 88 - row * 240)))
    shop = card("Card", (1000, 560), pos=(0, -20), children=[
        ribbon(("皮肤商店", "Skin shop"), 520, 26, col="primary"),
        node("Skins", rect((0.5, 0.5), (0, -20), (960, 480)), children=cells),
        close_button("CloseBtn"),
    ])
    top = node("TopBar", rect((0, 1), anchor_max=(1, 1), offset_min=(0, -110), offset_max=(0, 0)), children=[
        counter("CoinsPlate", sprite("Coin"), "coins", "0", "GetCoinsBtn", "gold", 200)])
    fields = {"coins": "Frame/TopBar/CoinsPlate/coins", "CloseBtn": "Frame/Card/CloseBtn",
              "GetCoinsBtn": "Frame/TopBar/CoinsPlate/GetCoinsBtn",
              "skinItems": [f"Frame/Card/Skins/Skin{n}" for n in range(len(SKINS))],
              "SaveSkinName": "TavroItemSkin", "SaveCurrentSkinName": "CurrentTavroSkinNum"}
    return panel("SkinShopPanel", [shop, top], fields, modal=True)


def build():
    return skin_shop_panel()
