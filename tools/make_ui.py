#!/usr/bin/env python3
"""Writes the game's UI resources: assets/UI/<NAME>.json for every module in
tools/ui/panels/ (each has NAME and build()). Objects that a panel's fields refer to
are named after the field, so the game code and the automation call every control
by the same name. Run with no arguments to write them all, or name the modules."""

import importlib
import os
import pkgutil
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "ui"))
from uikit import write  # noqa: E402
import panels  # noqa: E402

OUT = os.path.join(HERE, "..", "assets", "UI")


def main(names):
    modules = names or sorted(m.name for m in pkgutil.iter_modules(panels.__path__))
    for name in modules:
        module = importlib.import_module("panels." + name)
        print(write(OUT, module.NAME, module.build()))


if __name__ == "__main__":
    main(sys.argv[1:])
