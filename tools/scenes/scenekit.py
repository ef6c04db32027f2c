"""Building blocks for the scenes (assets/Scenes/*.json)."""

# Scenes and panels share one object shape.
from ui.uikit import node  # noqa: F401


def camera(pos=(0, 6, 12), rot=(-20, 0, 0), background="#87C1EBFF"):
    return node("Main Camera",
                {"type": "Transform", "position": list(pos), "rotation": list(rot)},
                {"type": "Camera", "fieldOfView": 60, "background": background})


def sun():
    return node("Sun", {"type": "Transform", "rotation": [-50, 30, 0]}, {"type": "Light", "intensity": 1.0})


def controller(cls, **fields):
    return node(cls, dict({"type": cls}, **fields))
