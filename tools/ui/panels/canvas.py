"""The Canvas resource."""

from uikit import (button, card, filled_image, image, label, node, panel, rect, stretch, text,  # noqa: F401
                   REFERENCE)

NAME = "Canvas"


def canvas():
    return node("Canvas",
                {"type": "RectTransform"},
                {"type": "Canvas", "sortOrder": 0},
                {"type": "CanvasScaler", "scaleMode": "ScaleWithScreenSize",
                 "referenceResolution": list(REFERENCE), "matchWidthOrHeight": 1.0})


def build():
    return canvas()
