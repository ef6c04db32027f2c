#!/usr/bin/env python3
"""Writes the scenes (assets/Scenes/*.json) and their build list. Build index 1 must
be the start scene; index 0 is the first scene, which opens it."""

import json
import os

OUT = os.path.join(os.path.dirname(__file__), "..", "assets", "Scenes")

BUILD_LIST = ["FirstScene", "StartScene", "MenuScene", "GarageScene", "GameScene",
              "LoadScene", "LoadHomeScene", "LoadGarageScene"]


def node(name, *components, children=(), active=True, tag=None):
    n = {"name": name}
    if not active:
        n["active"] = False
    if tag:
        n["tag"] = tag
    if components:
        n["components"] = list(components)
    if children:
        n["children"] = list(children)
    return n


def camera(pos=(0, 6, 12), rot=(-20, 0, 0), background="#87C1EBFF"):
    return node("Main Camera",
                {"type": "Transform", "position": list(pos), "rotation": list(rot)},
                {"type": "Camera", "fieldOfView": 60, "background": background})


def sun():
    return node("Sun", {"type": "Transform", "rotation": [-50, 30, 0]}, {"type": "Light", "intensity": 1.0})


def controller(cls, **fields):
    return node(cls, dict({"type": cls}, **fields))


def first_scene():
    # The host's receiver lives from the first scene on (it keeps itself across loads).
    return [node("ClientIdeMessage", {"type": "ClientIdeMessage", "width": 1280, "height": 720}),
            controller("FirstScene")]


def start_scene():
    player = node("BKMusic",
                  {"type": "AudioSource", "loop": True, "playOnAwake": False},
                  {"type": "BKMusic", "bgmSource": "BKMusic",
                   "talkVoiceRes": ["Voice0", "Voice1", "Voice2", "Voice3"]})
    return [player, node("LanguageManager", {"type": "LanguageManager"}), camera(), controller("StartScene")]


def plain(cls, extra=()):
    return [camera(), sun(), *extra, controller(cls)]


def main():
    scenes = {
        "FirstScene": first_scene(),
        "StartScene": start_scene(),
        "MenuScene": plain("MenuScene"),
        "GarageScene": plain("GarageScene"),
        "GameScene": [camera(), sun(),
                      node("Ground", {"type": "Transform", "scale": [200, 1, 200]},
                           {"type": "MeshRenderer", "shape": "Plane", "color": "#5E8C4AFF"})],
        "LoadScene": [camera(background="#2E3440FF"), controller("LoadScene")],
        "LoadHomeScene": [camera(background="#2E3440FF"), controller("LoadHomeScene")],
        "LoadGarageScene": [camera(background="#2E3440FF"), controller("LoadGarageScene")],
    }
    os.makedirs(OUT, exist_ok=True)
    with open(os.path.join(OUT, "BuildList.json"), "w") as f:
        json.dump({"scenes": BUILD_LIST}, f, indent=1)
        f.write("\n")
    for name, objects in scenes.items():
        with open(os.path.join(OUT, name + ".json"), "w", encoding="utf-8") as f:
            json.dump({"objects": objects}, f, ensure_ascii=False, indent=1)
            f.write("\n")
        print(name)


if __name__ == "__main__":
    main()
