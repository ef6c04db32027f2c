#!/usr/bin/env python3
"""Writes the scenes (assets/Scenes/<NAME>.json, {"objects": [...]}) from the modules
in tools/scenes/ (each has NAME and build(); modules without are helpers), and the build list. Build index 1
must be the start scene; index 0 is the first scene, which opens it."""

import importlib
import json
import os
import pkgutil
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "scenes"))
sys.path.insert(0, HERE)
import scenes  # noqa: E402

OUT = os.path.join(HERE, "..", "assets", "Scenes")

BUILD_LIST = ["FirstScene", "StartScene", "MenuScene", "GarageScene", "GameScene",
              "LoadScene", "LoadHomeScene", "LoadGarageScene",
              # the classic flow
              "Splash", "Menu", "Garage", "EpisodeSelection", "Episode1", "GameOver"]


def write(name, objects):
    with open(os.path.join(OUT, name + ".json"), "w", encoding="utf-8") as f:
        json.dump({"objects": objects}, f, ensure_ascii=False, indent=1)
        f.write("\n")
    print(name)


def main(names):
    os.makedirs(OUT, exist_ok=True)
    with open(os.path.join(OUT, "BuildList.json"), "w") as f:
        json.dump({"scenes": BUILD_LIST}, f, indent=1)
        f.write("\n")
    modules = names or sorted(m.name for m in pkgutil.iter_modules(scenes.__path__) if m.name != "scenekit")
    for name in modules:
        module = importlib.import_module("scenes." + name)
        if hasattr(module, "NAME"):  # the others are parts that scenes share
            write(module.NAME, module.build())


if __name__ == "__main__":
    main(sys.argv[1:])
