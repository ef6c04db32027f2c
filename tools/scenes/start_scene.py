"""The StartScene."""

from scenekit import camera, controller, node, sun  # noqa: F401

NAME = "StartScene"


def start_scene():
    player = node("BKMusic",
                  {"type": "AudioSource", "loop": True, "playOnAwake": False},
                  {"type": "BKMusic", "bgmSource": "BKMusic",
                   "talkVoiceRes": ["Voice0", "Voice1", "Voice2", "Voice3"]})
    return [player, node("LanguageManager", {"type": "LanguageManager"}), camera(), controller("StartScene")]


def build():
    return start_scene()
