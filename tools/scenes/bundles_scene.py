"""The BundlesScene: the content-bundle loader's scene. Its controller puts the
loader's screen (UI/BundlesPanel) over a dark backdrop."""

from scenekit import camera, controller

NAME = "BundlesScene"


def build():
    return [camera(background="#2E3440FF"), controller("BundlesScene")]
