"""The GirdPanel resource: the nine-grid. Nine closed boxes in a 3 x 3 grid (box id 0
at the top left, row by row); under each cover its prize, kept at zero size until
the box opens. At the right the free opening and, once the free ones are used, the
opening for a video in its place."""

from uikit import button, close_button, image, label, modal, node, press_feel, rect, sprite

NAME = "GirdPanel"

CELL = 124
STEP = 134
GRID = "Frame/Card/Grid"


def amount(box):
    """What box `box` pays: coins for even ids, energy for odd ones."""
    if box % 2:
        return f"x{(box + 1) // 2}"
    return "x2000" if box == 8 else f"x{(box // 2 + 1) * 100}"


def cell(box):
    col, row = box % 3 - 1, 1 - box // 3
    picture = "Energy" if box % 2 else "Coin"
    # The prize grows in its holder (scaled to fit the cell) from zero to full size,
    # its amount with it; the cover lies over both.
    prize = node("Prize", rect((0.5, 0.5), (0, 9), (128, 128), scale=0.62), children=[
        node("Img", rect((0.5, 0.5), (0, 0), (128, 128)), image("white", sprite=sprite(picture), raycast=False),
             {"type": "GirdImg", "id": box}, children=[
            label("Amount", amount(box), pos=(0, -76), size=(200, 52), font=40),
        ]),
    ])
    cover = node("Box", rect((0.5, 0.5), (0, 0), (CELL, CELL)), image("white", sprite=sprite("GirdBox"), raycast=False))
    return node(f"Cell{box}", rect((0.5, 0.5), (col * STEP, row * STEP), (CELL, CELL)),
                image("white", sprite=sprite("GirdCell"), raycast=False),
                {"type": "GirdItem", "id": box, "box": f"{GRID}/Cell{box}/Box"}, children=[prize, cover])


def gird_panel():
    children = [
        node("Grid", rect((0.5, 0.5), (-190, -22), (3 * STEP, 3 * STEP)), children=[cell(i) for i in range(9)]),
        label("Hint", "Open a box, win its prize", pos=(240, 120), size=(380, 40), font=24,
              localized=("开启宝箱, 领取奖励", "Open a box, win its prize")),
        label("HintFree", "The first two boxes are free", pos=(240, 80), size=(380, 40), font=22, col="secondary",
              localized=("前两个宝箱免费开启", "The first two boxes are free")),
        press_feel(button("freeBtn", "Open free", pos=(240, -20), size=(280, 96), style="primary", font=32,
                          localized=("免费开启", "Open free"))),
        press_feel(button("openBtn", "Open", pos=(240, -20), size=(280, 96), style="secondary", font=32,
                          icon=sprite("IconVideo"), localized=("开启", "Open"))),
        close_button(),
    ]
    fields = {"closeBtn": "closeBtn", "openBtn": "openBtn", "freeBtn": "freeBtn",
              "Items": [f"Grid/Cell{i}" for i in range(9)],
              "imgs": [f"Grid/Cell{i}/Prize/Img" for i in range(9)],
              "sprites": [sprite("Coin"), sprite("Energy")]}
    return modal("GirdPanel", ("九宫格", "Nine-grid"), children, size=(960, 520), fields=fields, ribbon_col="secondary",
                 extra={"dwIds": list(range(9)), "drawCount": 0, "drawLimitCount": 2})


def build():
    return gird_panel()
