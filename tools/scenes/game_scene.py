"""The GameScene: the small city every level is driven in.

A 5 x 5 grid of streets 60 m apart (two lanes of 5 m, pavements to 8 m from the
centre line) round sixteen blocks of coloured buildings, with two parks, street
trees and lamps, joggers on two block loops, five pickup and five drop stops in the
middle of their streets, and out-of-bounds zones past the green verge round the
edge. The road network (centre lines, stops as nodes) goes into the scene for route
finding. Everything that stands (buildings, trunks, lamp posts) has one box
collider; paint, pavements and roofs are looks only, so the physics stays at a few
hundred static shapes.

Stop layout (the mission code relies on the order): child 0 the passenger's walk
target, child 1 the passenger ("People"), child 2 the zone ("Parking" or
"ParkingDrop") whose children are the markers, then the shelter.
"""

import math
import os
import re

from operate import with_operate_root
from scenekit import node

NAME = "GameScene"

GRID = [-120, -60, 0, 60, 120]     # street centre lines, both ways
ROAD_HALF = 5.0                    # kerb from the centre line
PAVE = 8.0                         # back of the pavement from the centre line
EDGE = GRID[-1] + PAVE             # the city's outer pavement edge
BOUNDS = 140.0                     # out of bounds beyond this
TIMER = 100

SPAWN = (2.5, 0.0, 30.0)           # right-hand lane of x = 0, heading north (-Z)
BOARD = (-7.6, 0.0, 14.0)          # the brief, on the left pavement ahead of the start

# (x, z, axis of the street, side of the kerb the passenger waits on)
PICKUPS = [(-90, -120, "x", 1), (120, -30, "z", -1), (30, 60, "x", 1), (-60, 90, "z", 1), (-30, 0, "x", 1)]
DROPS = [(90, -60, "x", 1), (-120, 30, "z", 1), (60, -90, "z", -1), (-90, 120, "x", -1), (0, 90, "z", 1)]

PARKS = {(0, 3), (3, 0)}           # blocks (column, row) laid out as parks
JOG_BLOCKS = [(1, 1), (2, 2)]      # blocks a jogger runs round

ASPHALT = "#3B3F45FF"
LANE_WHITE = "#F4F1E8FF"
KERB_YELLOW = "#F2C14EFF"
PAVEMENT = "#C9C4B8FF"
PLAZA = "#DCD2BFFF"
GRASS = "#7DB35AFF"
PARK_GRASS = "#8CC466FF"
PATH = "#E3D3A8FF"
GLASS = "#3D5A73FF"
GLASS_LIT = "#9CC9E6FF"
FACADES = ["#E8D5B7FF", "#F2A65AFF", "#7FB7BEFF", "#D3D0CBFF", "#C9ADA7FF", "#A3C4BCFF",
           "#F6E7CBFF", "#E07A5FFF", "#8DA9C4FF", "#B5C99AFF"]
AWNINGS = ["#E5534BFF", "#2BB5A8FF", "#FF8A2BFF", "#5B7DB1FF", "#7ED957FF"]
LEAVES = ["#4F8A3CFF", "#5E9E45FF", "#3F7A36FF"]
SKIN = ["#F1C27DFF", "#C68642FF", "#8D5524FF", "#E0AC69FF"]
SHIRTS = ["#E5534BFF", "#2BB5A8FF", "#FF8A2BFF", "#5B7DB1FF", "#9B5DE5FF", "#F15BB5FF"]


# --- small builders ------------------------------------------------------------------

def tf(pos=(0, 0, 0), rot=None, scale=None):
    c = {"type": "Transform", "position": [round(v, 3) for v in pos]}
    if rot:
        c["rotation"] = list(rot)
    if scale:
        c["scale"] = list(scale)
    return c


def mesh(shape, col, size, offset=(0, 0, 0), shadows=True, emission=0):
    c = {"type": "MeshRenderer", "shape": shape, "color": col, "size": [round(v, 3) for v in size]}
    if any(offset):
        c["offset"] = [round(v, 3) for v in offset]
    if not shadows:
        c["castShadows"] = False
    if emission:
        c["emission"] = emission
    return c


def box_collider(size, center=(0, 0, 0), trigger=False):
    c = {"type": "BoxCollider", "size": [round(v, 3) for v in size]}
    if any(center):
        c["center"] = [round(v, 3) for v in center]
    if trigger:
        c["isTrigger"] = True
    return c


def flat(name, x0, z0, x1, z1, y, col):
    """A flat slab of paint or paving from (x0, z0) to (x1, z1), its top at y."""
    return node(name, tf(((x0 + x1) / 2, y - 0.01, (z0 + z1) / 2)),
                mesh("Box", col, (abs(x1 - x0), 0.02, abs(z1 - z0)), shadows=False))


def pick(seq, k):
    return seq[k % len(seq)]


# --- the streets -----------------------------------------------------------------------

def roads():
    span = (GRID[0] - PAVE - 4, GRID[-1] + PAVE + 4)
    out = []
    for c in GRID:
        out.append(flat(f"StreetX{c}", span[0], c - ROAD_HALF, span[1], c + ROAD_HALF, 0.02, ASPHALT))
        out.append(flat(f"StreetZ{c}", c - ROAD_HALF, span[0], c + ROAD_HALF, span[1], 0.02, ASPHALT))
    return node("Streets", tf(), children=out)


def edges():
    """Every street between two neighbouring junctions: ((x0, z0), (x1, z1))."""
    out = []
    for c in GRID:
        for a, b in zip(GRID, GRID[1:]):
            out.append(((a, c), (b, c)))   # along x
            out.append(((c, a), (c, b)))   # along z
    return out


def markings():
    """Dashed centre lines and solid edge lines on each street between junctions,
    one object per street holding all its paint."""
    out = []
    for (x0, z0), (x1, z1) in edges():
        along_x = z0 == z1
        length = abs((x1 - x0) if along_x else (z1 - z0))
        mid = ((x0 + x1) / 2, (z0 + z1) / 2)
        paint = []
        free = length - 2 * (ROAD_HALF + 2)  # clear of the junction and its crossing
        dashes = int(free // 9)
        for k in range(dashes):
            t = -free / 2 + 2 + k * 9 + (free - dashes * 9) / 2
            off = (t, 0, 0) if along_x else (0, 0, t)
            size = (4, 0.02, 0.22) if along_x else (0.22, 0.02, 4)
            paint.append(mesh("Box", LANE_WHITE, size, off, shadows=False))
        for side in (-1, 1):
            off = (0, 0, side * (ROAD_HALF - 0.35)) if along_x else (side * (ROAD_HALF - 0.35), 0, 0)
            size = (length - 2 * ROAD_HALF, 0.02, 0.15) if along_x else (0.15, 0.02, length - 2 * ROAD_HALF)
            paint.append(mesh("Box", LANE_WHITE, size, off, shadows=False))
        out.append(node(f"Paint{x0}_{z0}_{x1}_{z1}", tf((mid[0], 0.035, mid[1])), *paint))
    return node("Markings", tf(), children=out)


def crossings():
    """Zebra crossings on every arm of the inner junctions."""
    out = []
    for x in GRID[1:-1]:
        for z in GRID[1:-1]:
            stripes = []
            for arm in ((1, 0), (-1, 0), (0, 1), (0, -1)):
                centre = ROAD_HALF + 1.6
                for s in range(4):
                    across = -ROAD_HALF + 1.25 + s * 2.5
                    if arm[0]:
                        off, size = (arm[0] * centre, 0, across), (2.4, 0.02, 1.0)
                    else:
                        off, size = (across, 0, arm[1] * centre), (1.0, 0.02, 2.4)
                    stripes.append(mesh("Box", LANE_WHITE, size, off, shadows=False))
            out.append(node(f"Crossing{x}_{z}", tf((x, 0.036, z)), *stripes))
    return node("Crossings", tf(), children=out)


def stop_lines():
    """A stop line across the lane coming into every junction, behind its crossing."""
    out = []
    for x in GRID:
        for z in GRID:
            lines = []
            for ax, az in ((1, 0), (-1, 0), (0, 1), (0, -1)):
                rx, rz = az, -ax  # the incoming lane is on the right of a car driving in
                back, across = ROAD_HALF + 3.4, ROAD_HALF / 2
                off = (ax * back + rx * across, 0, az * back + rz * across)
                size = (0.45, 0.02, ROAD_HALF - 0.5) if ax else (ROAD_HALF - 0.5, 0.02, 0.45)
                lines.append(mesh("Box", LANE_WHITE, size, off, shadows=False))
            out.append(node(f"StopLines{x}_{z}", tf((x, 0.036, z)), *lines))
    return node("StopLines", tf(), children=out)


def blocks():
    """Pavement round each block, and the block's own ground inside it."""
    out = []
    for i, (a, b) in enumerate(zip(GRID, GRID[1:])):
        for j, (c, d) in enumerate(zip(GRID, GRID[1:])):
            out.append(flat(f"Pavement{i}_{j}", a + ROAD_HALF, c + ROAD_HALF, b - ROAD_HALF, d - ROAD_HALF, 0.06,
                            PAVEMENT))
            inner = PARK_GRASS if (i, j) in PARKS else PLAZA
            out.append(flat(f"Lot{i}_{j}", a + PAVE, c + PAVE, b - PAVE, d - PAVE, 0.07, inner))
    # The outer pavement ring, outside the edge streets.
    lo, hi = GRID[0] - ROAD_HALF, GRID[-1] + ROAD_HALF
    out.append(flat("PavementN", lo - 3, lo - 3, hi + 3, lo, 0.06, PAVEMENT))
    out.append(flat("PavementS", lo - 3, hi, hi + 3, hi + 3, 0.06, PAVEMENT))
    out.append(flat("PavementW", lo - 3, lo, lo, hi, 0.06, PAVEMENT))
    out.append(flat("PavementE", hi, lo, hi + 3, hi, 0.06, PAVEMENT))
    return node("Blocks", tf(), children=out)


# --- buildings -----------------------------------------------------------------------------

def building(name, x, z, w, d, h, col, k):
    """A block of flats or offices: windows as glass columns through the body, the
    floors drawn across them as bands of the facade colour, a roof cap and a plant
    room on top. One collider; a handful of shapes, as every shape costs each frame."""
    looks = [mesh("Box", col, (w, h, d), (0, h / 2, 0))]
    tower = h > 22
    glass = GLASS_LIT if k % 4 == 0 else GLASS
    top = h - 0.8
    span = top - 1.6
    columns = (-0.25, 0.25) if not tower else (-0.3, 0.0, 0.3)
    share = 0.2 if not tower else 0.24
    for c in columns:  # each shows on two opposite faces
        looks.append(mesh("Box", glass, (w * share, span, d + 0.08), (c * w, 1.6 + span / 2, 0), shadows=False))
        looks.append(mesh("Box", glass, (w + 0.08, span, d * share), (0, 1.6 + span / 2, c * d), shadows=False))
    floors = max(2, min(7, int(span // 3.6)))
    for f in range(1, floors):
        y = 1.6 + f * span / floors
        looks.append(mesh("Box", col, (w + 0.12, 0.55, d + 0.12), (0, y, 0), shadows=False))
    looks.append(mesh("Box", "#6B6F76FF", (w + 0.4, 0.4, d + 0.4), (0, h + 0.2, 0)))
    if tower:  # a set-back crown and a mast
        looks.append(mesh("Box", col, (w * 0.62, 4.0, d * 0.62), (0, h + 2.4, 0)))
        looks.append(mesh("Box", glass, (w * 0.64, 1.2, d * 0.64), (0, h + 2.6, 0), shadows=False))
        looks.append(mesh("Cylinder", "#9AA0A6FF", (0.25, 6, 0.25), (w * 0.12, h + 7.4, 0), shadows=False))
    elif k % 3 == 1:  # a water tank on legs
        looks.append(mesh("Cylinder", "#8B5A2BFF", (2.4, 2.2, 2.4), (-w * 0.2, h + 2.6, d * 0.15)))
        looks.append(mesh("Cone", "#5A3E2BFF", (2.7, 0.9, 2.7), (-w * 0.2, h + 4.15, d * 0.15), shadows=False))
        looks.append(mesh("Box", "#4A4F57FF", (1.8, 1.1, 1.8), (-w * 0.2, h + 0.95, d * 0.15), shadows=False))
    else:
        looks.append(mesh("Box", "#9AA0A6FF", (w * 0.3, 1.6, d * 0.3), (w * 0.15, h + 1.2, -d * 0.1)))
    if not tower and k % 2 == 0:  # shops on the ground floor: an awning all round and a sign band
        awning = pick(AWNINGS, k // 2)
        looks.append(mesh("Box", awning, (w + 1.6, 0.22, d + 1.6), (0, 3.1, 0), shadows=False))
        looks.append(mesh("Box", "#FFF7E8FF", (w + 0.5, 0.7, d + 0.5), (0, 3.75, 0), shadows=False, emission=0.2))
    looks.append(mesh("Box", "#5A3E2BFF", (1.6, 2.4, d + 0.1), (0, 1.2, 0), shadows=False))
    return node(name, tf((x, 0, z)), box_collider((w, h, d), (0, h / 2, 0)), *looks)


def building_blocks():
    out = []
    k = 0
    for i, (a, b) in enumerate(zip(GRID, GRID[1:])):
        for j, (c, d) in enumerate(zip(GRID, GRID[1:])):
            if (i, j) in PARKS:
                continue
            cx, cz = (a + b) / 2, (c + d) / 2
            for sx in (-1, 1):
                for sz in (-1, 1):
                    w = 15 + (k * 7) % 5
                    dd = 15 + (k * 3) % 5
                    h = 8 + ((k * 37 + i * 11 + j * 5) % 7) * 4
                    out.append(building(f"Building{k}", cx + sx * 11, cz + sz * 11, w, dd, h, pick(FACADES, k * 3 + j), k))
                    k += 1
    return node("Buildings", tf(), children=out)


# --- trees, lamps, parks ---------------------------------------------------------------------

def tree(name, x, z, k, scale=1.0):
    h = (3.2 + (k % 3) * 0.5) * scale
    r = (1.6 + (k % 2) * 0.3) * scale
    return node(name, tf((x, 0, z)), box_collider((0.45, h, 0.45), (0, h / 2, 0)),
                mesh("Cylinder", "#7A5230FF", (0.35 * scale, h, 0.35 * scale), (0, h / 2, 0)),
                mesh("Sphere", pick(LEAVES, k), (2 * r, 2.1 * r, 2 * r), (0, h + r * 0.7, 0)))


def lamp(name, x, z, toward):
    """A street lamp; its arm reaches over the road (toward: unit (dx, dz))."""
    ax, az = toward
    return node(name, tf((x, 0, z)), box_collider((0.3, 5.5, 0.3), (0, 2.75, 0)),
                mesh("Cylinder", "#4A4F57FF", (0.18, 5.5, 0.18), (0, 2.75, 0)),
                mesh("Box", "#4A4F57FF", (0.12 + abs(ax) * 1.4, 0.12, 0.12 + abs(az) * 1.4),
                     (ax * 0.7, 5.45, az * 0.7)),
                mesh("Box", "#FFF3C4FF", (0.5, 0.18, 0.5), (ax * 1.35, 5.3, az * 1.35), emission=0.9))


def near_stop(x, z, clearance=10):
    for sx, sz, _, _ in PICKUPS + DROPS:
        if abs(sx - x) < clearance and abs(sz - z) < clearance:
            return True
    return False


def street_props():
    """Along each street's pavements: trees at the thirds, a lamp in the middle on one
    side (the sides take turns street by street), none by the junctions or the stops."""
    out = []
    k = 0
    for e, ((x0, z0), (x1, z1)) in enumerate(edges()):
        along_x = z0 == z1
        for side in (-1, 1):
            lit = side == (1 if e % 2 else -1)
            for t, kind in ((0.3, "tree"), (0.5, "lamp") if lit else (0.5, None), (0.7, "tree")):
                if kind is None:
                    continue
                x = x0 + (x1 - x0) * t
                z = z0 + (z1 - z0) * t
                edge_street = (along_x and z0 in (GRID[0], GRID[-1]) and side * z0 > 0) or \
                              (not along_x and x0 in (GRID[0], GRID[-1]) and side * x0 > 0)
                off = ROAD_HALF + (2.2 if kind == "tree" else 0.6)
                px, pz = (x, z + side * off) if along_x else (x + side * off, z)
                if near_stop(px, pz, 12) or (abs(px - BOARD[0]) < 9 and abs(pz - BOARD[2]) < 9):
                    continue
                if kind == "lamp":
                    toward = (0, -side) if along_x else (-side, 0)
                    out.append(lamp(f"Lamp{k}", px, pz, toward))
                elif not edge_street:  # the outer pavements keep a clear view out
                    out.append(tree(f"Tree{k}", px, pz, k))
                k += 1
    return node("StreetProps", tf(), children=out)


def bench(name, x, z, yaw):
    """A street bench facing the road (looks only, like all the small furniture: the
    car drives through it rather than the physics paying for it)."""
    return node(name, tf((x, 0, z), (0, yaw, 0)),
                mesh("Box", "#8B5A2BFF", (1.9, 0.1, 0.55), (0, 0.48, 0), shadows=False),
                mesh("Box", "#8B5A2BFF", (1.9, 0.45, 0.08), (0, 0.8, 0.25), shadows=False),
                mesh("Box", "#3C3C3CFF", (1.7, 0.45, 0.4), (0, 0.22, 0.02), shadows=False))


def bin_(name, x, z):
    return node(name, tf((x, 0, z)),
                mesh("Cylinder", "#2F6B4FFF", (0.55, 0.9, 0.55), (0, 0.45, 0), shadows=False),
                mesh("Cylinder", "#23503BFF", (0.62, 0.08, 0.62), (0, 0.94, 0), shadows=False))


def hydrant(name, x, z):
    return node(name, tf((x, 0, z)),
                mesh("Cylinder", "#E5534BFF", (0.32, 0.7, 0.32), (0, 0.35, 0), shadows=False),
                mesh("Sphere", "#E5534BFF", (0.34, 0.26, 0.34), (0, 0.72, 0), shadows=False),
                mesh("Box", "#C7443DFF", (0.5, 0.12, 0.12), (0, 0.5, 0), shadows=False))


def furniture():
    """Benches with a bin beside them on one pavement of every street, a hydrant on the
    other, clear of the junctions, the stops and the brief board."""
    out = []
    for e, ((x0, z0), (x1, z1)) in enumerate(edges()):
        along_x = z0 == z1
        side = 1 if e % 3 else -1
        for t, kind, s in ((0.42, "bench", side), (0.6, "hydrant", -side)):
            x, z = x0 + (x1 - x0) * t, z0 + (z1 - z0) * t
            off = ROAD_HALF + (1.9 if kind == "bench" else 0.7)
            px, pz = (x, z + s * off) if along_x else (x + s * off, z)
            if near_stop(px, pz, 12) or (abs(px - BOARD[0]) < 9 and abs(pz - BOARD[2]) < 9):
                continue
            if max(abs(px), abs(pz)) > GRID[-1] + ROAD_HALF:  # the outer pavements stay clear
                continue
            if kind == "bench":
                # Its seat faces the road: the back is away from the kerb.
                yaw = (0 if s > 0 else 180) if along_x else (90 if s > 0 else -90)
                out.append(bench(f"Bench{e}", px, pz, yaw))
                bx, bz = (px + 1.5, pz) if along_x else (px, pz + 1.5)
                out.append(bin_(f"Bin{e}", bx, bz))
            else:
                out.append(hydrant(f"Hydrant{e}", px, pz))
    return node("Furniture", tf(), children=out)


def park(i, j):
    a, b = GRID[i], GRID[i + 1]
    c, d = GRID[j], GRID[j + 1]
    cx, cz = (a + b) / 2, (c + d) / 2
    parts = [flat(f"PathX{i}_{j}", a + PAVE, cz - 1.5, b - PAVE, cz + 1.5, 0.08, PATH),
             flat(f"PathZ{i}_{j}", cx - 1.5, c + PAVE, cx + 1.5, d - PAVE, 0.08, PATH),
             node(f"Fountain{i}_{j}", tf((cx, 0, cz)), box_collider((6, 1, 6), (0, 0.5, 0)),
                  mesh("Cylinder", "#BFC5CCFF", (6.5, 0.8, 6.5), (0, 0.4, 0)),
                  mesh("Cylinder", "#6EC6E8FF", (5.6, 0.1, 5.6), (0, 0.82, 0), shadows=False),
                  mesh("Cylinder", "#BFC5CCFF", (0.8, 2.2, 0.8), (0, 1.1, 0)),
                  mesh("Sphere", "#A8E1F5FF", (1.4, 0.9, 1.4), (0, 2.3, 0), emission=0.2))]
    k = 0
    for gx in (-14, -7, 7, 14):
        for gz in (-14, 14):
            parts.append(tree(f"ParkTree{i}_{j}_{k}", cx + gx, cz + gz, k + i, 1.25))
            k += 1
    for s in (-1, 1):
        parts.append(node(f"Bench{i}_{j}_{s}", tf((cx + s * 6, 0, cz + 3)),
                          mesh("Box", "#8B5A2BFF", (2.2, 0.12, 0.6), (0, 0.5, 0)),
                          mesh("Box", "#8B5A2BFF", (2.2, 0.5, 0.1), (0, 0.8, 0.28)),
                          mesh("Box", "#3C3C3CFF", (0.1, 0.5, 0.5), (-0.9, 0.25, 0)),
                          mesh("Box", "#3C3C3CFF", (0.1, 0.5, 0.5), (0.9, 0.25, 0))))
    return node(f"Park{i}_{j}", tf(), children=parts)


# --- people ------------------------------------------------------------------------------------

def figure(name, pos, yaw, k, tag=None, clip="idle1", extra=(), stride=2.2):
    """A person: torso and head on a body that bobs, legs and arms that swing."""
    shirt, skin = pick(SHIRTS, k), pick(SKIN, k)
    body = node("Body", tf((0, 0, 0)),
                mesh("Box", shirt, (0.5, 0.62, 0.28), (0, 1.22, 0)),
                mesh("Sphere", skin, (0.3, 0.34, 0.3), (0, 1.72, 0)),
                mesh("Box", "#2F2A26FF", (0.32, 0.1, 0.32), (0, 1.88, 0)))
    legs = [node(n, tf((x, 0.92, 0)), mesh("Box", "#34435EFF", (0.16, 0.9, 0.18), (0, -0.45, 0)))
            for n, x in (("LegL", -0.12), ("LegR", 0.12))]
    arms = [node(n, tf((x, 1.48, 0)), mesh("Box", shirt, (0.12, 0.62, 0.14), (0, -0.31, 0)))
            for n, x in (("ArmL", -0.32), ("ArmR", 0.32))]
    anim = {"type": "FigureAnimation", "clips": ["walk", "idle1"], "clip": clip, "stride": stride,
            "body": f"{name}/Body", "legL": f"{name}/LegL", "legR": f"{name}/LegR",
            "armL": f"{name}/ArmL", "armR": f"{name}/ArmR"}
    return anim, node(name, tf(pos, (0, yaw, 0)), *extra, anim, children=[body] + legs + arms, tag=tag)


def fix_paths(anim, prefix):
    """Figure paths as seen from the scene root the figure ends up under."""
    for key in ("body", "legL", "legR", "armL", "armR"):
        anim[key] = prefix + "/" + anim[key]


# --- stops ----------------------------------------------------------------------------------------

def stop_yaw(axis, side):
    """Yaw of a stop whose local +X points across the street to the passenger's kerb."""
    if axis == "x":  # the street runs along x; across is z
        return -90 if side > 0 else 90
    return 0 if side > 0 else 180


def stop(kind, index, place, parent):
    x, z, axis, side = place
    pickup = kind == "Pickup"
    name = f"{kind}{index}"
    path = f"{parent}/{name}"
    colour = "#FFC93CFF" if pickup else "#2BB5A8FF"
    zone_name = "Parking" if pickup else "ParkingDrop"
    # Markers: a painted bay on the road, a glowing column and a sign over it.
    half_x, half_z = 4.6, 3.5
    frame = [mesh("Box", colour, (2 * half_x, 0.02, 0.35), (0, -1.45, half_z), shadows=False, emission=0.4),
             mesh("Box", colour, (2 * half_x, 0.02, 0.35), (0, -1.45, -half_z), shadows=False, emission=0.4),
             mesh("Box", colour, (0.35, 0.02, 2 * half_z), (half_x, -1.45, 0), shadows=False, emission=0.4),
             mesh("Box", colour, (0.35, 0.02, 2 * half_z), (-half_x, -1.45, 0), shadows=False, emission=0.4)]
    words = ("接乘客", "PICK UP") if pickup else ("下车点", "DROP OFF")

    def face(side, z, yaw):  # one face of the sign; the board between hides the other
        return node(side, tf((0, 0, z), (0, yaw, 0)),
                    {"type": "Text3D", "text": words[1], "color": "#FFFFFFFF", "characterSize": 1.35, "fontSize": 48},
                    {"type": "SignText", "ChineseText": words[0], "EnglishText": words[1]})

    markers = [node("Bay", tf((0, 0, 0)), *frame),
               # A beam that rises over the roofs and a floating marker on top, seen
               # from across the city.
               node("Beacon", tf((0, 0, 0)),
                    mesh("Cylinder", colour[:7] + "55", (2.2, 9, 2.2), (0, 3.0, 0), shadows=False, emission=0.7),
                    mesh("Cylinder", colour[:7] + "66", (1.8, 38, 1.8), (0, 26.5, 0), shadows=False, emission=0.9),
                    children=[node("Marker", tf((0, 47.5, 0)),
                                   mesh("Cone", colour, (5.2, 4.2, 5.2), (0, 2.1, 0), shadows=False, emission=0.8),
                                   children=[node("Tip", tf((0, 0, 0), (180, 0, 0)),
                                                  mesh("Cone", colour, (5.2, 5.6, 5.2), (0, 2.8, 0), shadows=False,
                                                       emission=0.8))])]),
               # The sign across the street, so it faces the cars from both ways.
               node("Sign", tf((0, 6.2, 0)),
                    mesh("Box", colour, (7.4, 1.9, 0.14), shadows=False, emission=0.35),
                    mesh("Box", "#2E3440FF", (7.7, 0.14, 0.2), (0, -1.0, 0), shadows=False),
                    children=[face("Front", 0.1, 0), face("Back", -0.1, 180)])]
    zone = node(zone_name, tf((0, 1.5, 0)), box_collider((2 * half_x, 3, 2 * half_z), trigger=True),
                {"type": "ParkingManager"}, children=markers)
    walk_target = node("WalkTarget", tf((4.6, 0, 0)), box_collider((1.2, 2, 1.2), (0, 1, 0), trigger=True),
                       {"type": "TargetEntered"})
    anim, passenger = figure("Passenger", (5.6, 0, 0), 90, index + (0 if pickup else 3), tag="People",
                             extra=[{"type": "RigidBody", "isKinematic": True},
                                    {"type": "CapsuleCollider", "isTrigger": True, "radius": 0.3, "height": 1.8,
                                     "center": [0, 0.9, 0]}])
    fix_paths(anim, path)
    shelter = node("Shelter", tf((7.4, 0, 0)),
                   mesh("Box", "#4A4F57FF", (0.12, 2.6, 0.12), (0.45, 1.3, 2.0)),
                   mesh("Box", "#4A4F57FF", (0.12, 2.6, 0.12), (0.45, 1.3, -2.0)),
                   mesh("Box", "#A8D8EA80", (0.05, 1.9, 4.0), (0.5, 1.45, 0), shadows=False),
                   mesh("Box", colour, (1.4, 0.15, 4.4), (0.1, 2.65, 0)),
                   mesh("Box", "#8B5A2BFF", (0.5, 0.1, 2.6), (0.25, 0.5, 0)))
    return node(name, tf((x, 0, z), (0, stop_yaw(axis, side), 0)), active=False,
                children=[walk_target, passenger, zone, shelter])


# --- joggers -------------------------------------------------------------------------------------

def joggers():
    out = []
    for n, (i, j) in enumerate(JOG_BLOCKS):
        a, b = GRID[i] + 6.5, GRID[i + 1] - 6.5
        c, d = GRID[j] + 6.5, GRID[j + 1] - 6.5
        corners = [(a, c), (b, c), (b, d), (a, d)]
        loop = node(f"JogLoop{n}", tf(), children=[
            node(f"WP{k}", tf((px, 0, pz)), box_collider((1.5, 2, 1.5), (0, 1, 0), trigger=True), tag="WP")
            for k, (px, pz) in enumerate(corners)])
        start = ((a + b) / 2, 0, c)
        anim, jogger = figure(f"Jogger{n}", start, -90, n + 2, tag="Walker", clip="walk", stride=2.8,
                              extra=[{"type": "RigidBody", "isKinematic": True},
                                     {"type": "SphereCollider", "isTrigger": True, "radius": 0.35,
                                      "center": [0, 1, 0]},
                                     {"type": "WPSManager", "WPSObj": f"Joggers/JogLoop{n}", "i": 1}])
        fix_paths(anim, "Joggers")
        out += [loop, jogger]
    return node("Joggers", tf(), children=out)


# --- the edge ------------------------------------------------------------------------------------

def bounds():
    """Out-of-bounds zones all round, past the verge; a kerb of warning paint marks the line."""
    far = BOUNDS + 20
    zones = []
    for name, (x, z), (sx, sz) in (("North", (0, -far + 10), (2 * far, 20)), ("South", (0, far - 10), (2 * far, 20)),
                                   ("West", (-far + 10, 0), (20, 2 * far)), ("East", (far - 10, 0), (20, 2 * far))):
        zones.append(node(f"OutOfBounds{name}", tf((x, 2, z)), box_collider((sx, 4, sz), trigger=True),
                          {"type": "LimitOut"}))
    paint = []
    for (ox, oz), size in (((0, -BOUNDS), (2 * BOUNDS, 0.3, 0.6)), ((0, BOUNDS), (2 * BOUNDS, 0.3, 0.6)),
                           ((-BOUNDS, 0), (0.6, 0.3, 2 * BOUNDS)), ((BOUNDS, 0), (0.6, 0.3, 2 * BOUNDS))):
        paint.append(mesh("Box", "#E5534BFF", size, (ox, 0.15, oz), shadows=False))
        stripe = (size[0], 0.02, 0.2) if size[0] > size[2] else (0.2, 0.02, size[2])
        paint.append(mesh("Box", "#FFFFFFFF", stripe, (ox, 0.31, oz), shadows=False))
    zones.append(node("EdgeKerb", tf(), *paint))
    zones += edge_fence() + road_closed()
    return node("Bounds", tf(), children=zones)


FENCE = BOUNDS - 2.5       # the low fence just inside the line
CLOSED = GRID[-1] + PAVE + 5  # the barriers where the streets run out


def edge_fence():
    """A low red and white rail with posts round the whole city, looks only: the car
    can still run through it (and so out of the city, which loses the ride)."""
    out = []
    for name, along_x, at in (("North", True, -FENCE), ("South", True, FENCE), ("West", False, -FENCE),
                              ("East", False, FENCE)):
        parts = []
        length = 2 * FENCE
        for y, col in ((0.55, "#FFFFFFFF"), (0.95, "#E5534BFF")):
            size = (length, 0.18, 0.08) if along_x else (0.08, 0.18, length)
            parts.append(mesh("Box", col, size, (0, y, 0), shadows=False, emission=0.15))
        posts = int(length // 14)
        for k in range(posts + 1):
            t = -FENCE + k * length / posts
            parts.append(mesh("Box", "#4A4F57FF", (0.14, 1.1, 0.14), (t, 0.55, 0) if along_x else (0, 0.55, t),
                              shadows=False))
        pos = (0, 0, at) if along_x else (at, 0, 0)
        out.append(node(f"EdgeFence{name}", tf(pos), *parts))
    return out


def road_closed():
    """Where each street runs out of the city: a striped barrier across it, lit, and two
    cones in front, so the end of the road reads from a block away."""
    out = []
    for c in GRID:
        for name, yaw, pos in (("N", 0, (c, 0, -CLOSED)), ("S", 180, (c, 0, CLOSED)), ("W", 90, (-CLOSED, 0, c)),
                               ("E", -90, (CLOSED, 0, c))):
            parts = []
            for k in range(5):
                col = "#E5534BFF" if k % 2 == 0 else "#FFFFFFFF"
                parts.append(mesh("Box", col, (2.0, 0.5, 0.12), (-4 + 2 * k, 1.0, 0), shadows=False, emission=0.25))
            for x in (-4.6, 4.6):
                parts.append(mesh("Box", "#4A4F57FF", (0.12, 1.25, 0.12), (x, 0.62, 0), shadows=False))
                parts.append(mesh("Sphere", "#FFC93CFF", (0.3, 0.3, 0.3), (x, 1.4, 0), shadows=False, emission=0.9))
            for x in (-2.2, 2.2):
                parts.append(mesh("Cone", "#FF8A2BFF", (0.55, 0.8, 0.55), (x, 0.4, 2.2), shadows=False))
                parts.append(mesh("Box", "#FFFFFFFF", (0.36, 0.1, 0.36), (x, 0.45, 2.2), shadows=False))
            out.append(node(f"RoadClosed{name}{c}", tf(pos, (0, yaw, 0)), *parts))
    return out


def scenery():
    """Hills far off, so the edge of the world is not a cliff."""
    hills = []
    for k in range(12):
        a = k * math.tau / 12
        r = 330 + (k % 3) * 40
        h = 60 + (k * 23) % 50
        hills.append(mesh("Cone", pick(["#6E9C5AFF", "#7FA86AFF", "#5D8A50FF"], k), (160, h, 160),
                          (math.cos(a) * r, h / 2 - 2, math.sin(a) * r), shadows=False))
    return node("Hills", tf(), *hills)


# --- the road network ----------------------------------------------------------------------------

def road_network():
    nodes = [(x, z) for z in GRID for x in GRID]
    index = {p: k for k, p in enumerate(nodes)}
    links = []
    stops = {(x, z) for x, z, _, _ in PICKUPS + DROPS}
    for p, q in edges():
        mid = ((p[0] + q[0]) / 2, (p[1] + q[1]) / 2)
        mid = (int(mid[0]), int(mid[1]))
        if mid in stops:
            index[mid] = len(nodes)
            nodes.append(mid)
            links += [index[p], index[mid], index[mid], index[q]]
        else:
            links += [index[p], index[q]]
    return node("RoadNetwork", tf(), {"type": "RoadNetwork", "nodes": [[x, 0, z] for x, z in nodes], "links": links})


# --- the mission ---------------------------------------------------------------------------------

def car_templates():
    folder = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "assets", "Vehicles")
    found = sorted(int(m.group(1)) for m in (re.fullmatch(r"Car(\d+)\.json", f) for f in os.listdir(folder)) if m)
    return [f"Vehicles/Car{i}" for i in found]


def brief_board():
    """The mission brief by the road ahead of the start, typed in once the level begins."""
    return node("BriefBoard", tf(BOARD, (0, 60, 0)),
                mesh("Box", "#4A4F57FF", (0.18, 3.2, 0.18), (-2.6, 1.6, 0)),
                mesh("Box", "#4A4F57FF", (0.18, 3.2, 0.18), (2.6, 1.6, 0)),
                mesh("Box", "#2E3440FF", (5.8, 2.5, 0.2), (0, 3.55, 0)),
                mesh("Box", "#FF8A2BFF", (6.0, 0.2, 0.24), (0, 4.85, 0)),
                {"type": "AudioSource", "playOnAwake": False, "volume": 0.25},
                {"type": "followhorse", "brief": "Pick up the passenger,\ndrive them\nto their stop",
                 "breff": "BriefBoard/Text", "adio": "Sounds/Button"},
                {"type": "BriefText", "ChineseText": "接上乘客，\n把他们送到\n目的地"},
                children=[node("Text", tf((0, 3.55, 0.12)),
                               {"type": "Text3D", "text": "", "color": "#FFF7E8FF", "characterSize": 0.5,
                                "fontSize": 40, "lineSpacing": 1.05})])


def pointer():
    """The arrow over the car that points to the stop to drive to (its tip is its
    forward, -Z)."""
    return node("Pointer", tf((0, 1.15, -5.5)), {"type": "LookTar"}, children=[
        node("Arrow", tf(scale=(1.3, 1.3, 1.3)),
             mesh("Box", "#FF8A2BFF", (0.18, 0.1, 0.7), (0, 0, 0.25), emission=0.5),
             children=[node("Head", tf((0, 0, -0.1), (-90, 0, 0)),
                            mesh("Cone", "#FFC93CFF", (0.55, 0.5, 0.22), (0, 0.25, 0), emission=0.5))])])


def build():
    cam = node("Main Camera", tf((SPAWN[0], 2.6, SPAWN[2] + 6.5), (-14, 0, 0)),
               {"type": "Camera", "fieldOfView": 60, "farClip": 900, "background": "#8CCBF0FF"},
               {"type": "FollowCamera"}, children=[pointer()])
    sun = node("Sun", tf(rot=(-52, 35, 0)), {"type": "Light", "intensity": 1.0, "ambient": 0.45})
    ground = node("Ground", tf((0, -0.5, 0)), box_collider((440, 1, 440)),
                  mesh("Box", GRASS, (440, 1, 440), shadows=False))
    land = node("Land", tf((0, -0.06, 0)), mesh("Box", GRASS, (1000, 0.02, 1000), shadows=False))
    pickups = node("PickupStops", tf(), children=[stop("Pickup", k, s, "PickupStops") for k, s in enumerate(PICKUPS)])
    drops = node("DropStops", tf(), children=[stop("Drop", k, s, "DropStops") for k, s in enumerate(DROPS)])
    return [
        # The stop chooser first: the pointer looks for the shown pickup when it starts.
        node("GameManager", tf(), {"type": "GameManager", "_Pickup_Stops": "PickupStops",
                                   "_Drop_Stops": "DropStops"}),
        node("TimeScript", tf(), {"type": "TimeScript", "time": TIMER}),
        pickups, drops,
        # The relay the pedals write, and the keyboard and gamepad beside them.
        node("Controls", tf(), {"type": "VehicleInputRelay"}, {"type": "KeyboardDriver", "relay": "Controls"}),
        node("SpawnPoint", tf(SPAWN)),
        node("VehicleSpawner", tf(), {"type": "VehicleSpawner", "templates": car_templates(),
                                      "spawnPoint": "SpawnPoint", "spawnHeading": 0, "relay": "Controls",
                                      "followCamera": "Main Camera"}),
        with_operate_root(node("GameScene", tf(), {"type": "GameScene", "control": "Controls",
                                                   "vehicleSpawner": "VehicleSpawner"})),
        cam, sun, ground, land,
        # The city's parts sit at the root: every level above a shape is walked each frame.
        roads(), markings(), crossings(), stop_lines(), blocks(), building_blocks(), street_props(), furniture(),
        *[park(i, j) for i, j in sorted(PARKS)],
        bounds(), joggers(), brief_board(), scenery(), road_network(),
        # The driver's guide and messages on the in-game panel, and the car's sounds.
        node("RideHud", tf(), {"type": "RideHud", "edgeWarning": EDGE - 1}, {"type": "CarSounds"}),
    ]
