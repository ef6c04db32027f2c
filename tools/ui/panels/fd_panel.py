"""The FDPanel resource: the lucky bag. One of four pictures (bag, gift box, balloon,
shaker) pops in on a glow; the player taps the button below to fill the bar. The
instruction and the button's caption are set by the panel for the picture shown."""

from uikit import button, icon, label, modal, node, press_feel, rect, sprite, stretch, image, close_button

NAME = "FDPanel"

VARIANTS = ["LuckyBag", "GiftBox", "Balloon", "Shaker"]


def variant(k, name):
    # The panel pops and swings the first child.
    return node(f"Item{k}", rect((0.5, 0.5), (0, 0), (230, 230)), active=False,
                children=[icon("Picture", sprite(f"Bags/{name}"), size=(230, 230))])


def tap_bar():
    return node("fdSlider", rect((0.5, 0.5), (0, -92), (500, 42)),
                {"type": "Slider", "interactable": False, "fillRect": "Frame/Card/fdSlider/Fill Area/Fill"},
                children=[
                    node("Track", stretch(), image("white", sprite=sprite("Bags/TapBar"), raycast=False)),
                    node("Fill Area", stretch(5), children=[
                        node("Fill", stretch(), image("white", sprite=sprite("Bags/TapBarFill"), raycast=False)),
                    ]),
                ])


def open_button():
    b = press_feel(button("openBtn", "OPEN", pos=(0, -178), size=(300, 92), style="danger", font=34))
    b["children"][-1]["name"] = "fdBtnText"
    return b


def build():
    children = [
        icon("Glow", sprite("Glow"), pos=(0, 92), size=(380, 380)),
        node("Items", rect((0.5, 0.5), (0, 92), (230, 230)), children=[variant(k, n) for k, n in enumerate(VARIANTS)]),
        label("fdContext", "", pos=(0, -40), size=(620, 50), font=28),
        tap_bar(),
        open_button(),
        close_button(),
    ]
    fields = {"FdTypeObj": [f"Items/Item{k}" for k in range(len(VARIANTS))], "closeBtn": "closeBtn",
              "openBtn": "openBtn", "fdBtnText": "openBtn/fdBtnText", "fdContext": "fdContext",
              "fdSlider": "fdSlider"}
    return modal("FDPanel", ("神秘道具", "Mystery prize"), children, size=(680, 560), fields=fields,
                 ribbon_col="danger")
