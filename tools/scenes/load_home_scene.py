"""The LoadHomeScene."""

from scenekit import camera, controller, node, sun  # noqa: F401

NAME = "LoadHomeScene"


def build():
    return [camera(background="#2E3440FF"), controller("LoadHomeScene")]
