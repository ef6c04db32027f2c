#!/usr/bin/env python3
"""Dresses the vehicle templates (assets/Vehicles/Car<i>.json) in their looks from
tools/scenes/scenekit.py (CAR_STYLES, car_look, wheel_look).

    python3 tools/make_cars.py

Only the looks are written: the root's components (the body's collider, the
handling), the "Underside" trigger, the cabin's transform and collider and every
wheel's transform and VehicleWheel stay exactly as they are, in the same order, so
the cars drive exactly as before."""

import json
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "scenes"))
sys.path.insert(0, HERE)
from scenekit import CAR_STYLES, VEHICLES, car_look, car_templates, wheel_look  # noqa: E402


def component(obj, kind):
    return next((c for c in obj.get("components", []) if c["type"] == kind), None)


def dress(car, style):
    collider = component(car, "BoxCollider")
    children = {c["name"]: c for c in car["children"]}
    cabin = children["Cabin"]
    cabin_tf, cabin_col = component(cabin, "Transform"), component(cabin, "BoxCollider")
    body = (collider["center"], collider["size"])
    body_node, cabin_mesh, pieces = car_look(style, body, (cabin_tf["position"], cabin_col["size"]))
    cabin["components"] = [cabin_tf, cabin_col, cabin_mesh]
    wheels = []
    for c in car["children"]:
        wheel = component(c, "VehicleWheel")
        if not wheel:
            continue
        tire = next(t for t in c.get("children", []) if t["name"] == "Tire")
        width = component(tire, "MeshRenderer")["size"][1]
        side = -1 if component(c, "Transform")["position"][0] < 0 else 1
        c["children"] = wheel_look(wheel["radius"], width, side)
        wheels.append(c)
    car["children"] = [children["Underside"], body_node, cabin] + pieces + wheels
    return car


def compact(obj, indent=0):
    """The templates' layout: one line per component, objects nested by indent."""
    pad = "  " * indent
    keys = []
    for key, value in obj.items():
        if key == "components":
            lines = ",\n".join(pad + "    " + json.dumps(c, ensure_ascii=False) for c in value)
            keys.append(f'{pad}  "components": [\n{lines}\n{pad}  ]')
        elif key == "children":
            lines = ",\n".join(compact(c, indent + 2) for c in value)
            keys.append(f'{pad}  "children": [\n{lines}\n{pad}  ]')
        else:
            keys.append(f"{pad}  {json.dumps(key)}: {json.dumps(value, ensure_ascii=False)}")
    return pad + "{\n" + ",\n".join(keys) + "\n" + pad + "}"


def main():
    for i, template in enumerate(car_templates()):
        path = os.path.join(VEHICLES, os.path.basename(template) + ".json")
        with open(path, encoding="utf-8") as f:
            car = json.load(f)
        dress(car, CAR_STYLES[i % len(CAR_STYLES)])
        with open(path, "w", encoding="utf-8") as f:
            f.write(compact(car) + "\n")
        print(os.path.relpath(path, os.path.join(HERE, "..")))


if __name__ == "__main__":
    main()
