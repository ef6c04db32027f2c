"""The MenuScene."""

from scenekit import camera, controller, node, sun  # noqa: F401

NAME = "MenuScene"


def build():
    return [camera(), sun(), controller("MenuScene")]
