"""The DrawPanel resource: the lucky draw. Eight prize cells in a ring (prize id 0 at
the top left, then clockwise) with the highlight frame that runs over them, the
chances in the ring's middle, and at the right the draw button and the video button
for five more chances."""

from uikit import button, close_button, icon, image, label, modal, node, press_feel, rect, sprite

NAME = "DrawPanel"

CELL = 124
STEP = 134
# Ring places (column, row) in prize order: 0 top left, clockwise.
RING = [(-1, 1), (0, 1), (1, 1), (1, 0), (1, -1), (0, -1), (-1, -1), (-1, 0)]
BOARD = "Frame/Card/Board"

# Per prize: the picture, and the caption under it (an amount, or an item's name).
PRIZES = [
    ("Energy", "x10", None),
    ("Coin", "x600", None),
    ("Energy", "x20", None),
    ("Coin", "x1000", None),
    ("ItemTrailer3", None, ("运车拖车", "Car carrier")),
    ("ItemTruck3", None, ("橙丰卡车", "Orange truck")),
    ("ItemTrailer4", None, ("运载拖车", "Flatbed")),
    ("ItemTrailer5", None, ("食物拖车", "Food trailer")),
]
ITEMS = [sprite(picture) for picture, amount, _ in PRIZES if amount is None]


def prize_box(i, picture, amount, name):
    col, row = RING[i]
    caption = (label("Name", name[1], pos=(0, -36), size=(CELL - 10, 28), font=17, localized=name) if name
               else label("Amount", amount, pos=(0, -36), size=(CELL - 10, 32), font=24))
    return node(f"Box{i}", rect((0.5, 0.5), (col * STEP, row * STEP), (CELL, CELL)),
                image("white", sprite=sprite("DrawCell"), raycast=False), children=[
        icon("Prize", sprite(picture), pos=(0, 12), size=(72, 72)),
        caption,
    ])


def board():
    boxes = [prize_box(i, *prize) for i, prize in enumerate(PRIZES)]
    # The frame stands over the first box, below its centre as the run places it; its
    # pivot sits low so the ring itself rings the cell's face.
    frame = node("transparentBox", rect((0.5, 0.5), (RING[0][0] * STEP, RING[0][1] * STEP - 8), (154, 154),
                                        pivot=(0.5, 0.42)),
                 image("white", sprite=sprite("DrawHighlight"), raycast=False))
    middle = node("Middle", rect((0.5, 0.5), (0, 0), (CELL, CELL)), children=[
        label("Chances", "Chances", pos=(0, 26), size=(CELL, 34), font=22, localized=("剩余次数", "Chances")),
        label("numTxt", "X0", pos=(0, -14), size=(CELL, 56), font=42, col="primary"),
    ])
    draw = {"type": "goLuckyDraw", "transparentBox": f"{BOARD}/transparentBox",
            "boxList": [f"{BOARD}/Box{i}" for i in range(len(PRIZES))],
            "drawCountPPName": "ZorvikLotteryDrawCount"}
    return node("Board", rect((0.5, 0.5), (-190, -22), (3 * STEP, 3 * STEP)), draw,
                children=[*boxes, middle, frame])


def draw_panel():
    children = [
        board(),
        label("Hint", "Every draw wins a prize", pos=(240, 100), size=(360, 80), font=24,
              localized=("每次抽奖必得奖励", "Every draw wins a prize")),
        press_feel(button("drawBtn", "Draw", pos=(240, -10), size=(280, 96), style="primary", font=36,
                          localized=("抽奖", "Draw"))),
        press_feel(button("getCountBtn", "5 more draws", pos=(240, -120), size=(300, 90), style="secondary",
                          font=26, icon=sprite("IconVideo"), localized=("获取5次机会", "5 more draws"))),
        close_button(),
    ]
    fields = {"closeBtn": "closeBtn", "drawBtn": "drawBtn", "getCountBtn": "getCountBtn", "goLuckyDraw": "Board",
              "numTxt": "Board/Middle/numTxt", "itemSprite": ITEMS}
    return modal("DrawPanel", ("幸运抽奖", "Lucky draw"), children, size=(960, 520), fields=fields,
                 ribbon_col="energy", extra={"drawCountPPName": "ZorvikLotteryDrawCount"})


def build():
    return draw_panel()
