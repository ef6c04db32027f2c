"""The LevelPanel resource: 30 levels, ten to a page on three pages.

Button k (from 0) starts level k + 1; its child 0 is the number and its child 1 the
lock marker, itself a button that offers the video unlock. The page arrows and the
level buttons are wired here, in the resource."""

from uikit import button, card, image, label, node, panel, rect, text  # noqa: F401

NAME = "LevelPanel"

LEVELS = 30
PER_PAGE = 10
COLUMNS = 5


def call(method, arg=None):
    c = {"target": ".", "method": "LevelPanel." + method}
    if arg is not None:
        c["arg"] = arg
    return c


def lock_marker():
    """A dark veil over the button with a padlock; tapping it offers the video unlock."""
    padlock = node("Padlock", rect((0.5, 0.5), (0, 4), (60, 70)), children=[
        node("ShackleL", rect((0.5, 0.5), (-16, 18), (8, 30)), image("paper", raycast=False)),
        node("ShackleR", rect((0.5, 0.5), (16, 18), (8, 30)), image("paper", raycast=False)),
        node("ShackleTop", rect((0.5, 0.5), (0, 32), (40, 8)), image("paper", raycast=False)),
        node("Body", rect((0.5, 0.5), (0, -10), (56, 42)), image("gold", raycast=False)),
        node("Keyhole", rect((0.5, 0.5), (0, -10), (8, 16)), image("ink", raycast=False)),
    ])
    return node("Lock", rect((0, 0), anchor_max=(1, 1), offset_min=(0, 0), offset_max=(0, 0)),
                image("#1B1F27CC"), {"type": "Button", "onClick": [call("UnLocked")]},
                children=[padlock])


def level_button(level, col, row):
    b = button(f"Level{level}", str(level), pos=((col - 2) * 170, 85 - row * 175), size=(140, 140),
               style="secondary", font=56, extra_children=[lock_marker()])
    # The button's own Button component: the level number is bound here.
    for c in b["components"]:
        if c["type"] == "Button":
            c["onClick"] = [call("GetClickLevelID", level)]
    return b


def page(index):
    first = index * PER_PAGE
    buttons = []
    for i in range(first, min(first + PER_PAGE, LEVELS)):
        row, col = divmod(i - first, COLUMNS)
        buttons.append(level_button(i + 1, col, row))
    caption = label("PageNumber", f"{index + 1}/{pages_count()}", pos=(0, -215), size=(200, 40), font=26)
    return node(f"Page{index + 1}", rect((0.5, 0.5), (0, -10), (900, 470)), children=buttons + [caption],
                active=index == 0)


def pages_count():
    return (LEVELS + PER_PAGE - 1) // PER_PAGE


def arrow(name, caption, x, method):
    b = button(name, caption, pos=(x, -10), size=(80, 140), style="primary", font=56)
    for c in b["components"]:
        if c["type"] == "Button":
            c["onClick"] = [call(method)]
    return b


def level_panel():
    pages = [page(i) for i in range(pages_count())]
    card_children = [label("Title", "Choose a level", pos=(0, 255), size=(600, 70), font=44,
                           localized=("选择关卡", "Choose a level"))]
    card_children += pages
    card_children += [arrow("prevPage", "<", -555, "PagePrev"), arrow("nextPage", ">", 555, "PageNext"),
                      button("CloseBtn", "X", pos=(-10, -10), size=(64, 64), style="danger", anchor=(1, 1),
                             font=34)]
    p = panel("LevelPanel", [card("Card", (1000, 600), children=card_children)], modal=True)
    fields = p["components"][-1]
    fields["CloseBtn"] = "Frame/Card/CloseBtn"
    fields["pages"] = [f"Frame/Card/Page{i + 1}" for i in range(pages_count())]
    fields["levelButtons"] = [f"Frame/Card/Page{i // PER_PAGE + 1}/Level{i + 1}" for i in range(LEVELS)]
    return p


def build():
    return level_panel()
