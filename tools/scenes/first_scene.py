"""The FirstScene."""

from scenekit import camera, controller, node, sun  # noqa: F401

NAME = "FirstScene"


def first_scene():
    # The host's receiver lives from the first scene on (it keeps itself across loads).
    return [node("ClientIdeMessage", {"type": "ClientIdeMessage", "width": 1280, "height": 720}),
            controller("FirstScene")]


def build():
    return first_scene()
