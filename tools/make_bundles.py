#!/usr/bin/python3
"""Writes the sample content bundle, assets/Bundles/Sample.zip:

    /usr/bin/python3 tools/make_bundles.py [--out DIR]    (Debian: apt-get install python3-pil)

A bundle is a zip of resources laid out as under assets/ (each entry's name is its
resource path with the extension): the game mounts it after its own folder, so
nothing in it may share a path with a built-in resource. The sample holds

- Scenes/BundleSampleScene.json   the scene the bundle loader opens: a kiosk on a
                                  plaza, the poster on its own canvas, the way home
- Bundles/Sample/Kiosk.json       a prefab the scene places twice
- Bundles/Sample/Poster.png       a picture (PIL)
- Bundles/Sample/Chime.wav        a sound, played as the scene opens

The output is committed and byte-stable: entries in a fixed order with a fixed date,
so a rerun that changes nothing writes the same file.
"""

import argparse
import io
import json
import math
import os
import struct
import sys
import wave
import zipfile

TOOLS = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(TOOLS, "ui"))
sys.path.insert(0, TOOLS)
from uikit import button, image, label, node, press_feel, rect, sprite, stretch  # noqa: E402
from art import common  # noqa: E402
from PIL import Image, ImageDraw  # noqa: E402

DATE = (2026, 1, 1, 0, 0, 0)
POSTER = "Bundles/Sample/Poster"
CHIME = "Bundles/Sample/Chime"
KIOSK = "Bundles/Sample/Kiosk"
SCENE = "BundleSampleScene"


def poster_png():
    w, h = 640, 400
    img, d = common.canvas(w, h)
    s = common.SS
    top, bottom = common.rgba("sky"), common.rgba("#FFE3B0FF")
    for y in range(h * s):
        d.line([(0, y), (w * s, y)], fill=common.mix(top, bottom, y / (h * s)))
    d.ellipse([460 * s, 50 * s, 580 * s, 170 * s], fill=common.rgba("gold"))
    d.polygon([(0, 300 * s), (180 * s, 190 * s), (360 * s, 300 * s)], fill=common.rgba("secondary"))
    d.polygon([(220 * s, 300 * s), (420 * s, 160 * s), (640 * s, 300 * s)], fill=common.rgba("#23968BFF"))
    d.rectangle([0, 300 * s, w * s, h * s], fill=common.rgba("road"))
    for x in range(0, w, 90):
        d.rectangle([(x + 20) * s, 346 * s, (x + 70) * s, 356 * s], fill=common.rgba("white"))
    d.rounded_rectangle([40 * s, 40 * s, 400 * s, 150 * s], 28 * s, fill=common.rgba("primary"))
    d.text((220 * s, 80 * s), "FAREWAY", font=common.font(46 * s), fill=common.rgba("white"), anchor="mm")
    d.text((220 * s, 124 * s), "BUNDLE", font=common.font(26 * s), fill=common.rgba("#FFF0DDFF"), anchor="mm")
    img = img.resize((w, h), Image.LANCZOS)
    out = io.BytesIO()
    img.save(out, format="PNG", optimize=True)
    return out.getvalue()


def chime_wav():
    rate, seconds = 22050, 0.9
    frames = bytearray()
    for i in range(int(rate * seconds)):
        t = i / rate
        v = 0.0
        for start, freq in ((0.0, 880.0), (0.18, 1318.5)):
            if t >= start:
                u = t - start
                v += 0.35 * math.sin(2 * math.pi * freq * u) * math.exp(-5 * u)
        frames += struct.pack("<h", int(max(-1, min(1, v)) * 32000))
    out = io.BytesIO()
    with wave.open(out, "wb") as f:
        f.setnchannels(1)
        f.setsampwidth(2)
        f.setframerate(rate)
        f.writeframes(bytes(frames))
    return out.getvalue()


def box(name, pos, size, col, rot=(0, 0, 0)):
    return node(name, {"type": "Transform", "position": list(pos), "rotation": list(rot)},
                {"type": "MeshRenderer", "shape": "Box", "color": col, "size": list(size)})


def kiosk():
    return node("Kiosk", {"type": "Transform"}, children=[
        box("Counter", (0, 0.5, 0), (2.4, 1.0, 1.2), "#FF8A2BFF"),
        box("Top", (0, 1.08, 0), (2.6, 0.16, 1.4), "#FFF7E8FF"),
        box("PostL", (-1.1, 1.9, -0.5), (0.12, 1.6, 0.12), "#3A2E2AFF"),
        box("PostR", (1.1, 1.9, -0.5), (0.12, 1.6, 0.12), "#3A2E2AFF"),
        box("Awning", (0, 2.75, -0.2), (2.8, 0.14, 1.6), "#E5534BFF", rot=(12, 0, 0)),
    ])


def scene():
    camera = node("Main Camera", {"type": "Transform", "position": [0, 3.2, 8.5], "rotation": [-16, 0, 0]},
                  {"type": "Camera", "fieldOfView": 55, "background": "#5BC0EBFF"})
    sun = node("Sun", {"type": "Transform", "rotation": [-50, 30, 0]}, {"type": "Light", "intensity": 1.0})
    plaza = node("Plaza", {"type": "Transform"}, children=[
        box("Ground", (0, -0.05, 0), (40, 0.1, 40), "#7ED957FF"),
        box("Square", (0, 0.0, 0), (12, 0.04, 8), "#FFF7E8FF"),
        {"prefab": KIOSK, "name": "KioskLeft",
         "components": [{"type": "Transform", "position": [-4.4, 0, -1.5], "rotation": [0, 25, 0]}]},
        {"prefab": KIOSK, "name": "KioskRight",
         "components": [{"type": "Transform", "position": [4.4, 0, -1.5], "rotation": [0, -25, 0]}]},
    ])
    chime = node("Chime", {"type": "Transform"},
                 {"type": "AudioSource", "clip": CHIME, "playOnAwake": True, "volume": 0.8})
    door = {"type": "SceneDoor", "scene": "LoadHomeScene"}
    back = press_feel(button("backBtn", "Back", pos=(120, -70), size=(190, 80), style="danger", anchor=(0, 1),
                             icon=sprite("IconExit"), localized=("返回", "Back")))
    back["components"].append(door)
    # Scene paths start at a root object.
    back["components"][2]["onClick"] = [{"target": "BundleCanvas/backBtn", "method": "SceneDoor.Open"}]
    canvas = node("BundleCanvas",
                  {"type": "RectTransform"}, {"type": "Canvas", "sortOrder": 1},
                  {"type": "CanvasScaler", "scaleMode": "ScaleWithScreenSize", "referenceResolution": [1280, 720],
                   "matchWidthOrHeight": 1.0},
                  children=[
                      node("PosterFrame", rect((0.5, 1), (0, -170), (420, 270)),
                           image("white", sprite=sprite("Card_standard"), raycast=False), children=[
                               node("Poster", rect((0.5, 0.5), (0, 5), (376, 235)),
                                    image("white", sprite=POSTER, raycast=False)),
                           ]),
                      node("CaptionPlate", rect((0.5, 0), (0, 70), (640, 76)),
                           image("#1E2430CC", sprite=sprite("Plate_wide"), raycast=False), children=[
                               label("caption", "A scene from a content bundle", pos=(0, 4), size=(600, 60), font=32,
                                     col="white", localized=("来自资源包的场景", "A scene from a content bundle")),
                           ]),
                      back,
                  ])
    return [camera, sun, plaza, chime, canvas]


def as_json(value):
    return (json.dumps(value, ensure_ascii=False, indent=1) + "\n").encode("utf-8")


def entries():
    return [
        ("Scenes/" + SCENE + ".json", as_json({"objects": scene()})),
        (KIOSK + ".json", as_json(kiosk())),
        (POSTER + ".png", poster_png()),
        (CHIME + ".wav", chime_wav()),
    ]


def write_zip(path, items):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with zipfile.ZipFile(path, "w") as z:
        for name, data in items:
            info = zipfile.ZipInfo(name, DATE)
            info.compress_type = zipfile.ZIP_DEFLATED
            info.create_system = 3  # unix
            info.external_attr = 0o100644 << 16
            z.writestr(info, data)
    print(os.path.relpath(path, os.path.join(TOOLS, "..")))


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--out", default=os.path.join(TOOLS, "..", "assets"))
    args = parser.parse_args()
    write_zip(os.path.join(args.out, "Bundles", "Sample.zip"), entries())


if __name__ == "__main__":
    main()
