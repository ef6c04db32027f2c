"""The LoadGarageScene."""

from scenekit import camera, controller, node, sun  # noqa: F401

NAME = "LoadGarageScene"


def build():
    return [camera(background="#2E3440FF"), controller("LoadGarageScene")]
