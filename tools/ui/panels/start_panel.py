"""The StartPanel resource."""

from uikit import (button, card, filled_image, image, label, node, panel, rect, stretch, text,  # noqa: F401
                   REFERENCE)

NAME = "StartPanel"


def loading_bar_children(bg_col):
    """The picture, the bar and its label shared by the start and loading panels."""
    return [
        node("bgImg", stretch(), image(bg_col, raycast=True)),
        node("slider", rect((0.5, 0), (0, 90), (900, 28)),
             {"type": "Slider", "interactable": False, "fillRect": "Frame/slider/Fill Area/fillImg"},
             children=[
                 node("Background", stretch(), image("#FFFFFF40", raycast=False)),
                 node("Fill Area", stretch(4), children=[
                     node("fillImg", stretch(), image("primary", raycast=False)),
                 ]),
             ]),
        label("loadText", "Loading...", pos=(0, 140), size=(600, 50), font=30, col="white", anchor=(0.5, 0),
              localized=("加载中...", "Loading...")),
    ]


def loading_panel(cls, bg_col):
    fields = {"slider": "Frame/slider", "bgImg": "Frame/bgImg", "fillImg": "Frame/slider/Fill Area/fillImg",
              "loadText": "Frame/loadText", "loadSpeed": 1.0}
    return panel(cls, loading_bar_children(bg_col), fields)


def build():
    return loading_panel("StartPanel", "#000000FF")
