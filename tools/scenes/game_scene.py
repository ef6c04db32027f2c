"""The GameScene."""

from scenekit import camera, controller, node, sun  # noqa: F401

NAME = "GameScene"


def build():
    return [camera(), sun(),
            node("Ground", {"type": "Transform", "scale": [200, 1, 200]},
                 {"type": "MeshRenderer", "shape": "Plane", "color": "#5E8C4AFF"})]
