"""The GarageScene: a small showroom with the vehicle package's cars on a turntable,
one shown at a time. Car i is the template assets/Vehicles/Car<i>.json, the same
index the game scene spawns; the first is free, the others cost what the starter
pack and a few coin rewards pay."""

import os
import re

from operate import with_operate_root
from scenekit import controller, node

NAME = "GarageScene"

VEHICLES = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "assets", "Vehicles")
PRICES = [0, 1500, 3000, 5000]


def car_templates():
    found = []
    for name in os.listdir(VEHICLES):
        m = re.fullmatch(r"Car(\d+)\.json", name)
        if m:
            found.append(int(m.group(1)))
    found.sort()
    if found != list(range(len(found))):
        raise SystemExit(f"garage_scene: car templates must be numbered from 0 without gaps, found {found}")
    return [f"Vehicles/Car{i}" for i in found]


def price(i):
    return PRICES[i] if i < len(PRICES) else PRICES[-1] + 2500 * (i - len(PRICES) + 1)


def box(name, pos, size, col, collider=False, rot=(0, 0, 0)):
    comps = [{"type": "Transform", "position": list(pos), "rotation": list(rot)},
             {"type": "MeshRenderer", "shape": "Box", "color": col, "size": list(size)}]
    if collider:
        comps.append({"type": "BoxCollider", "size": list(size)})
    return node(name, *comps)


def showroom():
    return node("Showroom", {"type": "Transform"}, children=[
        box("Floor", (0, -0.05, 0), (30, 0.1, 30), "#3B4252FF", collider=True),
        node("Turntable", {"type": "Transform", "position": [0, 0.0, 0]},
             {"type": "MeshRenderer", "shape": "Cylinder", "color": "#FF8A2BFF", "size": [6.4, 0.04, 6.4]}),
        node("TurntableRim", {"type": "Transform", "position": [0, -0.01, 0]},
             {"type": "MeshRenderer", "shape": "Cylinder", "color": "#FFF7E8FF", "size": [6.8, 0.04, 6.8]}),
        box("BackWall", (0, 3, -7), (30, 6, 0.3), "#4C566AFF"),
        box("LeftWall", (-9, 3, 0), (0.3, 6, 30), "#434C5EFF"),
        box("RightWall", (9, 3, 0), (0.3, 6, 30), "#434C5EFF"),
        box("Stripe", (0, 2.2, -6.8), (30, 0.25, 0.05), "#FFC93CFF"),
        box("LampL", (-4, 5.6, -2), (2.5, 0.1, 0.5), "#FFF6C8FF"),
        box("LampR", (4, 5.6, -2), (2.5, 0.1, 0.5), "#FFF6C8FF"),
    ])


def train(i, template):
    # Held still on the turntable: kinematic, a three-quarter view from the front.
    car = {"prefab": template, "name": "Car",
           "components": [{"type": "Transform", "position": [0, 0.02, 0], "rotation": [0, 145, 0]},
                          {"type": "RigidBody", "isKinematic": True}]}
    return node(f"Train{i}", {"type": "Transform"}, {"type": "TrainItem", "id": i, "price": price(i)},
                children=[car], active=i == 0)


def build():
    templates = car_templates()
    trains = node("Trains", {"type": "Transform"}, children=[train(i, t) for i, t in enumerate(templates)])
    camera = node("Main Camera", {"type": "Transform", "position": [0, 3.0, 7.5], "rotation": [-24, 0, 0]},
                  {"type": "Camera", "fieldOfView": 50, "background": "#2E3440FF"})
    sun = node("Sun", {"type": "Transform", "rotation": [-55, 25, 0]}, {"type": "Light", "intensity": 1.0,
                                                                          "ambient": 0.45})
    return [camera, sun, showroom(), trains,
            with_operate_root(controller("GarageScene", trains=[f"Trains/Train{i}" for i in range(len(templates))]))]
