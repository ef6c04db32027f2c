"""The GarageScene."""

from scenekit import camera, controller, node, sun  # noqa: F401

NAME = "GarageScene"


def build():
    return [camera(), sun(), controller("GarageScene")]
