"""The FirstScene: the host's receiver and the privacy gate, which opens the start
scene (build index 1) at once."""

from privacy_gate import privacy_gate
from scenekit import camera, controller, node, sun  # noqa: F401

NAME = "FirstScene"


def first_scene():
    # The host's receiver lives from the first scene on (it keeps itself across loads).
    # The pictures the receiver answers with when the host sends none of its own:
    # entry k for picture k+1 (1 the start splash, 2 none, so the loading panel shows
    # its own road, 3 the hub's street).
    pictures = ["Textures/Backgrounds/Start", None, "Textures/Backgrounds/Hub"]
    return [node("ClientIdeMessage", {"type": "ClientIdeMessage", "width": 1280, "height": 720,
                                      "customizeImgArr": pictures}),
            {"name": "NativeAds", "prefab": "UI/NativeAds"},  # the host's native-ad views, kept like the receiver
            privacy_gate()]


def build():
    return first_scene()
