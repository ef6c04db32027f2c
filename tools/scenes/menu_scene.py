"""The MenuScene."""

from operate import with_operate_root
from scenekit import camera, controller, node, sun  # noqa: F401

NAME = "MenuScene"


def build():
    return [camera(), sun(), with_operate_root(controller("MenuScene"))]
