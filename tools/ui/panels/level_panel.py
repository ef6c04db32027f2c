"""The LevelPanel resource: 30 levels, ten to a page on three pages, on a wide card.

Button k (from 0) starts level k + 1: its child 0 is the number, its child 1 the lock
marker, itself a button that offers the video unlock, so a tap on a locked level
opens that offer. The level buttons and the page arrows are wired here."""

from uikit import button, close_button, icon, image, label, modal, node, press_feel, rect, sprite

NAME = "LevelPanel"

LEVELS = 30
PER_PAGE = 10
COLUMNS = 5
PAGES = (LEVELS + PER_PAGE - 1) // PER_PAGE


def call(method, arg=None):
    c = {"target": ".", "method": "LevelPanel." + method}
    if arg is not None:
        c["arg"] = arg
    return c


def wire(button_node, *calls):
    for c in button_node["components"]:
        if c["type"] == "Button":
            c["onClick"] = list(calls)
    return button_node


def lock_marker():
    """A dark veil over the whole button with the padlock on it."""
    veil = node("Lock", rect((0, 0), anchor_max=(1, 1), offset_min=(0, 0), offset_max=(0, 0)),
                image("#1E2430FA", sprite=sprite("Plate_square")), {"type": "Button"},
                children=[icon("Padlock", sprite("IconLock"), pos=(0, 4), size=(64, 64), col="#FFF7E8FF")])
    return wire(veil, call("UnLocked"))


def level_button(level, col, row):
    b = button(f"Level{level}", str(level), pos=((col - 2) * 164, 78 - row * 164), size=(132, 132),
               style="secondary", font=56, extra_children=[lock_marker()])
    return press_feel(wire(b, call("GetClickLevelID", level)))


def page(index):
    first = index * PER_PAGE
    buttons = []
    for i in range(first, min(first + PER_PAGE, LEVELS)):
        row, col = divmod(i - first, COLUMNS)
        buttons.append(level_button(i + 1, col, row))
    number = label("PageNumber", f"{index + 1} / {PAGES}", pos=(0, -196), size=(200, 40), font=26)
    return node(f"Page{index + 1}", rect((0.5, 0.5), (0, -20), (860, 440)), children=buttons + [number],
                active=index == 0)


def arrow(name, caption, x, method):
    return press_feel(wire(button(name, caption, pos=(x, -20), size=(84, 150), style="primary", font=64),
                           call(method)))


def level_panel():
    children = [page(i) for i in range(PAGES)]
    children += [
        label("EnergyNote", "Each ride costs", pos=(-150, 212), size=(300, 40), font=24, align="MiddleRight",
              localized=("每次出车消耗", "Each ride costs")),
        icon("EnergyIcon", sprite("Energy"), pos=(32, 212), size=(44, 44)),
        label("EnergyCost", "1", pos=(70, 212), size=(40, 40), font=26),
        arrow("prevPage", "◀", -556, "PagePrev"),
        arrow("nextPage", "▶", 556, "PageNext"),
        close_button("CloseBtn"),
    ]
    fields = {"CloseBtn": "CloseBtn", "pages": [f"Page{i + 1}" for i in range(PAGES)],
              "levelButtons": [f"Page{i // PER_PAGE + 1}/Level{i + 1}" for i in range(LEVELS)]}
    return modal("LevelPanel", ("选择关卡", "Choose a level"), children, size=(1000, 560), fields=fields,
                 ribbon_col="secondary")


def build():
    return level_panel()
