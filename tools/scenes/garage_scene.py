"""The GarageScene: a lit showroom with the vehicle package's cars on a turntable,
one shown at a time. Car i is the template assets/Vehicles/Car<i>.json, the same
index the game scene spawns; the first is free, the others cost what the starter
pack and a few coin rewards pay. The turntable turns slowly with the car on it;
the camera stands back far enough for the tallest and longest car."""

from operate import with_operate_root
from scenekit import car_templates, controller, node

NAME = "GarageScene"

PRICES = [0, 1500, 3000, 5000]

FLOOR = "#3A3F4BFF"
FLOOR_TILE = "#444A57FF"
WALL = "#2B303BFF"
WALL_PANEL = "#353B48FF"
ACCENT = "#FF8A2BFF"
GOLD = "#FFC93CFF"
LAMP = "#FFF6DCFF"
CREAM = "#FFF7E8FF"


def price(i):
    return PRICES[i] if i < len(PRICES) else PRICES[-1] + 2500 * (i - len(PRICES) + 1)


def tf(pos=(0, 0, 0), rot=(0, 0, 0)):
    return {"type": "Transform", "position": list(pos), "rotation": list(rot)}


def mesh(shape, col, size, offset=(0, 0, 0), emission=0, shadows=True):
    c = {"type": "MeshRenderer", "shape": shape, "color": col, "size": [round(v, 3) for v in size]}
    if any(offset):
        c["offset"] = [round(v, 3) for v in offset]
    if emission:
        c["emission"] = emission
    if not shadows:
        c["castShadows"] = False
    return c


def box(name, pos, size, col, collider=False, rot=(0, 0, 0), emission=0, shadows=True):
    comps = [tf(pos, rot), mesh("Box", col, size, emission=emission, shadows=shadows)]
    if collider:
        comps.append({"type": "BoxCollider", "size": list(size)})
    return node(name, *comps)


def floor():
    """The showroom floor: dark tiles with lighter joints, one object."""
    tiles = [mesh("Box", FLOOR, (40, 0.1, 30), shadows=False)]
    for k in range(-9, 10):
        tiles.append(mesh("Box", FLOOR_TILE, (0.06, 0.02, 30), (k * 2.0, 0.05, 0), shadows=False))
    for k in range(-7, 8):
        tiles.append(mesh("Box", FLOOR_TILE, (40, 0.02, 0.06), (0, 0.05, k * 2.0), shadows=False))
    return node("Floor", tf((0, -0.05, 0)), *tiles, {"type": "BoxCollider", "size": [40, 0.1, 30]})


def back_wall():
    """Panelled walls with a lit frieze, and the game's name over the cars."""
    looks = [mesh("Box", WALL, (40, 9, 0.3))]
    for k in range(-4, 5):
        looks.append(mesh("Box", WALL_PANEL, (3.6, 4.2, 0.1), (k * 4.2, -0.6, 0.18)))
    looks.append(mesh("Box", ACCENT, (40, 0.18, 0.08), (0, -2.9, 0.2), emission=0.6))
    looks.append(mesh("Box", GOLD, (40, 0.08, 0.08), (0, 1.75, 0.2), emission=0.6))
    sign = node("Sign", tf((0, 2.75, 0.25)), mesh("Box", "#1E2430FF", (7.2, 1.3, 0.1)),
                mesh("Box", ACCENT, (7.4, 0.08, 0.12), (0, 0.68, 0), emission=0.7),
                mesh("Box", ACCENT, (7.4, 0.08, 0.12), (0, -0.68, 0), emission=0.7),
                children=[node("Text", tf((0, 0, 0.07)),
                               {"type": "Text3D", "text": "FAREWAY MOTORS", "color": CREAM,
                                "characterSize": 0.55, "fontSize": 48})])
    return node("BackWall", tf((0, 4.5, -8)), *looks, children=[sign])


def side_wall(name, x):
    looks = [mesh("Box", WALL, (0.3, 9, 30))]
    for k in range(-2, 3):
        looks.append(mesh("Box", WALL_PANEL, (0.1, 4.2, 3.6), (-x / abs(x) * 0.18, -0.6, k * 4.2 - 2)))
    looks.append(mesh("Box", ACCENT, (0.08, 0.18, 30), (-x / abs(x) * 0.2, -2.9, 0), emission=0.6))
    return node(name, tf((x, 4.5, 0)), *looks)


def lamps():
    """Ceiling lamps over the turntable and spot cones hanging over it."""
    out = []
    for k, (x, z) in enumerate([(-3.5, -2.5), (3.5, -2.5), (-3.5, 2.0), (3.5, 2.0), (0, -4.5)]):
        out.append(node(f"Lamp{k}", tf((x, 6.2, z)),
                        mesh("Cylinder", "#20242CFF", (1.2, 0.2, 1.2), shadows=False),
                        mesh("Cylinder", LAMP, (1.0, 0.04, 1.0), (0, -0.11, 0), emission=1.0, shadows=False)))
    return node("Lamps", tf(), children=out)


def turntable():
    """The platform the car stands on: a plinth, a glowing ring and the deck that
    turns (the garage scene turns "Turntable/Deck" and the cars with it)."""
    deck = node("Deck", tf((0, 0.0, 0)),
                mesh("Cylinder", "#5A6070FF", (6.2, 0.06, 6.2)),
                mesh("Cylinder", "#6B7282FF", (5.4, 0.065, 5.4), shadows=False),
                *[mesh("Box", "#7C8496FF", (0.12, 0.07, 5.3), shadows=False) for _ in range(1)],
                mesh("Box", "#7C8496FF", (5.3, 0.07, 0.12), shadows=False))
    return node("Turntable", tf(), children=[
        node("Plinth", tf((0, -0.06, 0)), mesh("Cylinder", "#1E222AFF", (7.0, 0.14, 7.0))),
        node("Glow", tf((0, -0.035, 0)), mesh("Cylinder", ACCENT, (6.6, 0.1, 6.6), emission=0.9, shadows=False)),
        deck,
    ])


def showroom():
    return node("Showroom", tf(), children=[
        floor(), back_wall(), side_wall("LeftWall", -12), side_wall("RightWall", 12), lamps(), turntable(),
        # Tyre stacks and a plant at the sides, so the room reads as a shop.
        node("Props", tf(), children=[
            node("TyresL", tf((-7.5, 0, -5.5)), *[mesh("Cylinder", "#1C1C1EFF", (1.1, 0.38, 1.1), (0, 0.2 + 0.4 * k, 0))
                                                  for k in range(3)]),
            node("TyresR", tf((7.8, 0, -5.2)), *[mesh("Cylinder", "#1C1C1EFF", (1.1, 0.38, 1.1), (0, 0.2 + 0.4 * k, 0))
                                                 for k in range(2)]),
            node("PlantL", tf((-9.5, 0, -6.5)), mesh("Cylinder", "#C9ADA7FF", (0.9, 0.9, 0.9), (0, 0.45, 0)),
                 mesh("Sphere", "#4F8A3CFF", (1.6, 1.8, 1.6), (0, 1.7, 0))),
            node("PlantR", tf((9.5, 0, -6.5)), mesh("Cylinder", "#C9ADA7FF", (0.9, 0.9, 0.9), (0, 0.45, 0)),
                 mesh("Sphere", "#5E9E45FF", (1.6, 1.8, 1.6), (0, 1.7, 0))),
        ]),
    ])


def train(i, template):
    # Held still on the turntable: kinematic, a three-quarter view from the front.
    car = {"prefab": template, "name": "Car",
           "components": [{"type": "Transform", "position": [0, 0.04, 0], "rotation": [0, 125, 0]},
                          {"type": "RigidBody", "isKinematic": True}]}
    return node(f"Train{i}", {"type": "Transform"}, {"type": "TrainItem", "id": i, "price": price(i)},
                children=[car], active=i == 0)


def build():
    templates = car_templates()
    trains = node("Trains", {"type": "Transform"}, children=[train(i, t) for i, t in enumerate(templates)])
    camera = node("Main Camera", tf((0, 2.56, 7.86), (-15.2, 0, 0)),
                  {"type": "Camera", "fieldOfView": 42, "background": "#1E222AFF"})
    sun = node("Sun", tf(rot=(-58, 30, 0)), {"type": "Light", "intensity": 1.05, "ambient": 0.5})
    return [camera, sun, showroom(), trains,
            with_operate_root(controller("GarageScene", trains=[f"Trains/Train{i}" for i in range(len(templates))],
                                         turntable="Showroom/Turntable/Deck", turnedCars="Trains",
                                         camera="Main Camera", turnSpeed=8))]
