"""The StartPanel resource: the first screen, a full-screen picture (the host's
custom one, or black) with the staged loading bar at the bottom."""

from uikit import image, label, node, panel, rect, sprite, stretch

NAME = "StartPanel"


def loading_bar_children(picture=None, col="#000000FF"):
    """The picture, the bar and its label, shared by the start and loading panels."""
    return [
        node("bgImg", stretch(), image(col, sprite=picture, raycast=True)),
        node("BarShade", rect((0, 0), anchor_max=(1, 0), offset_min=(0, 0), offset_max=(0, 190)),
             image("#00000066", raycast=False)),
        node("slider", rect((0.5, 0), (0, 78), (860, 40)),
             {"type": "Slider", "interactable": False, "fillRect": "Frame/slider/Fill Area/fillImg"},
             children=[
                 node("Background", stretch(), image("white", sprite=sprite("Bar"), raycast=False)),
                 node("Fill Area", stretch(5), children=[
                     node("fillImg", stretch(), image("white", sprite=sprite("BarFill"), raycast=False)),
                 ]),
             ]),
        label("loadText", "Loading...", pos=(0, 132), size=(600, 50), font=32, col="white", anchor=(0.5, 0),
              localized=("加载中...", "Loading...")),
    ]


def loading_panel(cls, picture=None, col="#000000FF"):
    fields = {"slider": "Frame/slider", "bgImg": "Frame/bgImg", "fillImg": "Frame/slider/Fill Area/fillImg",
              "loadText": "Frame/loadText", "loadSpeed": 1.0}
    return panel(cls, loading_bar_children(picture, col), fields)


def build():
    # No picture of its own: without the host's one the start screen stays black.
    return loading_panel("StartPanel")
