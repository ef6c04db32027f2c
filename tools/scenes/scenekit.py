"""Building blocks for the scenes (assets/Scenes/*.json), and the cars' looks
(assets/Vehicles/Car<i>.json, dressed by tools/make_cars.py)."""

import os
import re

# Scenes and panels share one object shape.
from ui.uikit import node  # noqa: F401

VEHICLES = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "assets", "Vehicles")


def camera(pos=(0, 6, 12), rot=(-20, 0, 0), background="#87C1EBFF"):
    return node("Main Camera",
                {"type": "Transform", "position": list(pos), "rotation": list(rot)},
                {"type": "Camera", "fieldOfView": 60, "background": background})


def sun():
    return node("Sun", {"type": "Transform", "rotation": [-50, 30, 0]}, {"type": "Light", "intensity": 1.0})


def controller(cls, **fields):
    return node(cls, dict({"type": cls}, **fields))


def car_templates():
    """The vehicle templates, Car0 first: the index is the car's id everywhere."""
    found = sorted(int(m.group(1)) for m in (re.fullmatch(r"Car(\d+)\.json", f) for f in os.listdir(VEHICLES)) if m)
    if found != list(range(len(found))):
        raise SystemExit(f"scenekit: car templates must be numbered from 0 without gaps, found {found}")
    return [f"Vehicles/Car{i}" for i in found]


# --- the cars' looks ----------------------------------------------------------------------------
#
# A car's template holds its physics (the body's collider, the cabin's collider, the
# wheels and the handling); these pieces are the looks around them. The car faces -Z.
# Only "Body" and "Cabin" carry the paint a skin changes (their one mesh each); every
# other piece is glass, trim, rubber or light, which suits any paint.

GLASS = "#2F4A63FF"
GLASS_SHINE = "#6F93B3FF"
TRIM = "#2A2D33FF"
CHROME = "#D9DDE2FF"
RUBBER = "#1C1C1EFF"
HEADLIGHT = "#FFF6C8FF"
TAILLIGHT = "#E0262BFF"
INDICATOR = "#FFA53CFF"


def _r(v):
    return [round(x, 3) for x in v]


def _tf(pos=(0, 0, 0), rot=None, scale=None):
    c = {"type": "Transform", "position": _r(pos)}
    if rot:
        c["rotation"] = list(rot)
    if scale:
        c["scale"] = _r(scale)
    return c


def _mesh(shape, col, size, offset=(0, 0, 0), emission=0, shadows=True):
    c = {"type": "MeshRenderer", "shape": shape, "color": col, "size": _r(size)}
    if any(offset):
        c["offset"] = _r(offset)
    if emission:
        c["emission"] = emission
    if not shadows:
        c["castShadows"] = False
    return c


def _part(name, pos, *meshes, rot=None, scale=None, children=()):
    return node(name, _tf(pos, rot, scale), *meshes, children=children)


def rounded_body(name, centre, size, col, flat=3.0):
    """A body with rounded ends and sides: a capsule lying along the car, squeezed so
    its ends are a gentle curve rather than a half circle (the scale widens it back)."""
    w, h, length = size
    return _part(name, centre, _mesh("Capsule", col, (w / flat, length, h)), rot=(90, 0, 0), scale=(flat, 1, 1))


def wheel_look(radius, width, side, rim_col=CHROME, spokes=5):
    """Tyre, rim and spokes for a wheel node (they turn and steer with it). side is
    -1 for the left wheels, 1 for the right: the rim's face looks outwards."""
    d = 2 * radius
    out = side * width * 0.04
    parts = [
        node("Tire", _tf(rot=(0, 0, 90)), _mesh("Cylinder", RUBBER, (d, width, d))),
        node("Rim", _tf((out, 0, 0), (0, 0, 90)), _mesh("Cylinder", rim_col, (d * 0.64, width * 1.04, d * 0.64))),
        node("Hub", _tf((out * 1.5, 0, 0), (0, 0, 90)), _mesh("Cylinder", TRIM, (d * 0.2, width * 1.1, d * 0.2))),
    ]
    for k in range(spokes):
        parts.append(node(f"Spoke{k}", _tf((out, 0, 0), (180.0 * k / spokes, 0, 0)),
                          _mesh("Box", TRIM, (width * 1.07, d * 0.56, d * 0.07), shadows=False)))
    return parts


def _pair(name, x, y, z, *meshes, rot=None):
    return [_part(name + "L", (-x, y, z), *meshes, rot=rot), _part(name + "R", (x, y, z), *meshes, rot=rot)]


def _lights(front_z, back_z, y, x, round_lights=False, size=(0.34, 0.14)):
    """Headlights at the front (-Z) and tail lights at the back, a little proud of the body."""
    if round_lights:
        head = _mesh("Cylinder", HEADLIGHT, (size[0] * 0.75, 0.06, size[0] * 0.75), emission=0.85)
        rot = (90, 0, 0)
    else:
        head = _mesh("Box", HEADLIGHT, (size[0], size[1], 0.06), emission=0.85)
        rot = None
    tail = _mesh("Box", TAILLIGHT, (size[0] * 0.9, size[1] * 0.9, 0.06), emission=0.6)
    return (_pair("Headlight", x, y, front_z, head, rot=rot) + _pair("Taillight", x, y, back_z, tail)
            + _pair("Indicator", x + size[0] * 0.35, y - size[1] * 0.9, front_z + 0.01,
                    _mesh("Box", INDICATOR, (size[0] * 0.35, 0.06, 0.05), emission=0.6)))


def _glasshouse(cab_pos, cab_size, rake=(24, 20), pillar=0.09):
    """Windscreen, rear window and side windows round a cabin box (centre, size):
    panes a hair outside its faces, leaving the cabin's paint as the pillars."""
    cx, cy, cz = cab_pos
    w, h, d = cab_size
    ph = h * 0.72
    y = cy + h * 0.06
    return [
        _part("Windscreen", (cx, y, cz - d / 2 - 0.012), _mesh("Box", GLASS, (w - 2 * pillar, ph, 0.02))),
        _part("WindscreenShine", (cx, y + ph * 0.38, cz - d / 2 - 0.024),
              _mesh("Box", GLASS_SHINE, (w - 2 * pillar - 0.06, 0.035, 0.01), emission=0.3, shadows=False)),
        _part("RearWindow", (cx, y, cz + d / 2 + 0.012), _mesh("Box", GLASS, (w - 2 * pillar, ph * 0.85, 0.02))),
        *_pair("SideWindow", w / 2 + 0.012, y, cz, _mesh("Box", GLASS, (0.02, ph, d - 2 * pillar - 0.3),
                                                           (0, 0, -0.15 * 0))),
        *_pair("Pillar", w / 2 + 0.018, y, cz + 0.08 * d, _mesh("Box", TRIM, (0.02, ph, 0.07), shadows=False)),
    ]


def car_look(style, body, cabin):
    """The looks of one car: style (its kind and colours, see CAR_STYLES), body the
    root collider (centre, size) and cabin the cabin's transform position and collider
    size. Returns the "Body" node, the cabin's mesh, and the other pieces."""
    (bx, by, bz), (bw, bh, bl) = body
    cab_pos, cab_size = cabin
    top = by + bh / 2
    bottom = by - bh / 2
    front, back = bz - bl / 2, bz + bl / 2
    kind = style["kind"]
    flat = style.get("flat", 3.0)
    swell = style.get("swell", 1.3)
    body_node = rounded_body("Body", (bx, by + bh * (swell - 1) * 0.13, bz), (bw * 1.02, bh * swell, bl), style["body"],
                             flat)
    # The cabin's paint reaches down into the body to its widest line, so the
    # rounded body's shoulders never leave a gap under the windows.
    drop = max(0.0, (cab_pos[1] - cab_size[1] / 2) - by)
    if style.get("canopy"):
        # A low dome over the seats: the tinted canopy of a sports car.
        cw, ch, cd = cab_size
        cabin_mesh = _mesh("Sphere", style["cabin"], (cw * 0.98, (ch + drop) * 2, cd * 1.15), (0, -drop - ch * 0.12, 0))
    else:
        cabin_mesh = _mesh("Box", style["cabin"], (cab_size[0], cab_size[1] + drop, cab_size[2]), (0, -drop / 2, 0))
    pieces = []
    # The skirt closes the body's rounded underside down to the sills; the bumpers
    # wrap its ends.
    pieces.append(_part("Skirt", (bx, bottom + bh * 0.22, bz),
                        _mesh("Box", TRIM, (bw * 0.94, bh * 0.44, bl * 0.86))))
    for name, z in (("BumperFront", front + 0.1), ("BumperRear", back - 0.1)):
        pieces.append(_part(name, (bx, bottom + bh * 0.2, z),
                            _mesh("Capsule", style.get("bumper", TRIM), (0.26, bw * 0.98, 0.26)), rot=(0, 0, 90)))
    pieces.append(_part("Grille", (bx, by - bh * 0.05, front + 0.02),
                        _mesh("Box", TRIM, (bw * 0.42, bh * 0.28, 0.05))))
    pieces.append(_part("Plate", (bx, bottom + bh * 0.22, back + 0.01),
                        _mesh("Box", "#F4F1E8FF", (0.46, 0.13, 0.03), shadows=False)))
    lamp_y = by + bh * 0.12
    pieces += _lights(front + 0.05, back - 0.04, lamp_y, bw * 0.33, style.get("round_lights", False))
    if not style.get("canopy"):
        pieces += _glasshouse(cab_pos, cab_size, pillar=style.get("pillar", 0.09))
    if not style.get("canopy"):
        pieces += _pair("Mirror", cab_size[0] / 2 + 0.1, cab_pos[1] - cab_size[1] * 0.3,
                        cab_pos[2] - cab_size[2] / 2 + 0.12, _mesh("Box", TRIM, (0.16, 0.1, 0.07)))
    if kind == "taxi":
        sy = cab_pos[1] + cab_size[1] / 2 + 0.11
        sz = cab_pos[2] + 0.1
        pieces.append(_part("TaxiSign", (0, sy, sz), _mesh("Box", "#FFF4C2FF", (0.66, 0.2, 0.26), emission=0.55),
                            _mesh("Box", TRIM, (0.7, 0.04, 0.3), (0, -0.1, 0)), children=[
            node("Front", _tf((0, 0.0, -0.135), (0, 180, 0)), {"type": "Text3D", "text": "TAXI", "color": "#2A2D33FF",
                                                    "characterSize": 0.15, "fontSize": 40}),
            node("Back", _tf((0, 0.0, 0.135)), {"type": "Text3D", "text": "TAXI",
                                                              "color": "#2A2D33FF", "characterSize": 0.15,
                                                              "fontSize": 40})]))
        # The cab's checker band along both flanks.
        squares = 12
        step = bl * 0.7 / squares
        for side in (-1, 1):
            band = [_mesh("Box", TRIM if k % 2 == 0 else "#F4F1E8FF", (0.02, 0.11, step),
                          (0, 0, -bl * 0.35 + step * (k + 0.5)), shadows=False) for k in range(squares)]
            pieces.append(node(f"Checker{'L' if side < 0 else 'R'}", _tf((side * (bw / 2 + 0.005), top - 0.06, bz)),
                               *band))
    if kind == "van":
        pieces.append(_part("RoofRack", (0, cab_pos[1] + cab_size[1] / 2 + 0.05, cab_pos[2] + 0.3),
                            _mesh("Box", TRIM, (cab_size[0] * 0.8, 0.05, cab_size[2] * 0.6)),
                            _mesh("Box", TRIM, (0.05, 0.08, cab_size[2] * 0.6), (-cab_size[0] * 0.4, 0.03, 0)),
                            _mesh("Box", TRIM, (0.05, 0.08, cab_size[2] * 0.6), (cab_size[0] * 0.4, 0.03, 0))))
        for side in (-1, 1):
            pieces.append(_part(f"Band{'L' if side < 0 else 'R'}",
                                (side * (cab_size[0] / 2 + 0.006), cab_pos[1] - cab_size[1] * 0.18,
                                 cab_pos[2] + cab_size[2] * 0.14),
                                _mesh("Box", style["accent"], (0.02, 0.16, cab_size[2] * 0.66), shadows=False)))
        pieces.append(_part("RearDoorSeam", (0, cab_pos[1] - cab_size[1] * 0.05, back + 0.012),
                            _mesh("Box", TRIM, (0.03, bh + cab_size[1] * 0.7, 0.02), shadows=False)))
    if kind == "sports":
        pieces.append(_part("Spoiler", (0, top + 0.26, back - 0.28),
                            _mesh("Box", TRIM, (bw * 0.9, 0.05, 0.34)),
                            _mesh("Box", TRIM, (0.06, 0.24, 0.12), (-bw * 0.3, -0.13, 0.02)),
                            _mesh("Box", TRIM, (0.06, 0.24, 0.12), (bw * 0.3, -0.13, 0.02))))
        pieces.append(_part("Stripe", (0, top + 0.035, bz - 0.2),
                            _mesh("Box", style["accent"], (0.14, 0.02, bl * 0.32), (-0.12, 0, -bl * 0.12),
                                  shadows=False),
                            _mesh("Box", style["accent"], (0.14, 0.02, bl * 0.32), (0.12, 0, -bl * 0.12),
                                  shadows=False)))
        pieces += _pair("Intake", bw / 2 + 0.004, by - bh * 0.05, bz + bl * 0.12,
                        _mesh("Box", TRIM, (0.02, bh * 0.3, bl * 0.16), shadows=False))
        pieces += _pair("Exhaust", 0.32, bottom + bh * 0.25, back - 0.02,
                        _mesh("Cylinder", CHROME, (0.11, 0.12, 0.11)), rot=(90, 0, 0))
    if kind == "city":
        # A white roof and a spare wheel on the tail: the little car's cheerful face.
        pieces.append(_part("Roof", (0, cab_pos[1] + cab_size[1] / 2 + 0.012, cab_pos[2]),
                            _mesh("Box", "#F4F1E8FF", (cab_size[0] * 0.9, 0.03, cab_size[2] * 0.86))))
        pieces.append(_part("Spare", (0, by + bh * 0.15, back + 0.1), _mesh("Cylinder", RUBBER, (0.5, 0.16, 0.5)),
                            _mesh("Cylinder", CHROME, (0.3, 0.18, 0.3)), rot=(90, 0, 0)))
    return body_node, cabin_mesh, pieces


CAR_STYLES = [
    {"kind": "city", "body": "#F2C12EFF", "cabin": "#F7D768FF", "round_lights": True, "flat": 2.2},
    {"kind": "taxi", "body": "#F5B800FF", "cabin": "#F5B800FF", "flat": 3.2, "pillar": 0.12},
    {"kind": "van", "body": "#F4F4F0FF", "cabin": "#F4F4F0FF", "accent": "#2F5FA8FF", "flat": 4.0,
     "bumper": "#5A5F68FF", "swell": 1.12},
    {"kind": "sports", "body": "#C8102EFF", "cabin": "#1A1A1AFF", "accent": "#FFFFFFFF", "flat": 2.6,
     "canopy": True},
]
