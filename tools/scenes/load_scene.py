"""The LoadScene."""

from scenekit import camera, controller, node, sun  # noqa: F401

NAME = "LoadScene"


def build():
    return [camera(background="#2E3440FF"), controller("LoadScene")]
