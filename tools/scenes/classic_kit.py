"""What the classic flow's scenes share: a canvas of their own over the game's
panels, the backdrop, the title ribbon, the loading overlay, and buttons bound to
the scene script's methods (a scene script sits on a root object named after its
class)."""

from ui.uikit import REFERENCE, button, icon, image, label, node, press_feel, rect, ribbon, sprite, stretch, text

# Over the panels' canvas (sort order 0), so the ride's pause menu covers the pedals.
SORT_ORDER = 1


def canvas(*children):
    return node("Canvas", {"type": "RectTransform"}, {"type": "Canvas", "sortOrder": SORT_ORDER},
                {"type": "CanvasScaler", "scaleMode": "ScaleWithScreenSize", "referenceResolution": list(REFERENCE),
                 "matchWidthOrHeight": 1.0}, children=list(children))


def backdrop(picture):
    return node("Backdrop", stretch(), image("white", sprite=f"Textures/Backgrounds/{picture}", raycast=True))


def camera(background="#2E3440FF"):
    return node("Main Camera", {"type": "Transform", "position": [0, 6, 12], "rotation": [-20, 0, 0]},
                {"type": "Camera", "fieldOfView": 60, "background": background})


def script(cls, **fields):
    return node(cls, {"type": cls, **fields})


def bind(button_node, cls, method, arg=None, target=None):
    """Wires the button's tap to the scene script's method (the script on its own
    root object unless `target` says where)."""
    call = {"target": target or cls, "method": f"{cls}.{method}"}
    if arg is not None:
        call["arg"] = arg
    for c in button_node["components"]:
        if c["type"] == "Button":
            c["onClick"] = [call]
    return button_node


def bound(cls, method, name, caption=None, arg=None, **kw):
    return bind(press_feel(button(name, caption, **kw)), cls, method, arg)


def title(caption, y=-70, width=520, col="primary"):
    """The screen's name on a ribbon at the top."""
    t = node("Title", rect((0.5, 1), (0, y), (width, 110)), children=[ribbon(caption, width, 0, col=col, font=46)])
    t["children"][0]["components"][0] = rect((0.5, 0.5), (0, 0), (width, 110))
    return t


def loading(name="_Loading"):
    """The overlay a scene change puts up while the next scene loads."""
    return node(name, stretch(), image("white", sprite="Textures/Backgrounds/Loading", raycast=True), children=[
        node("Plate", rect((0.5, 0), (0, 120), (420, 90)), image("#00000088", sprite=sprite("Plate_wide"),
                                                                 raycast=False), children=[
            node("Label", stretch(), text("Loading…", 40, "white"),
                 {"type": "LanguageTextComponent", "ChineseText": "加载中…", "EnglishText": "Loading…"})]),
    ], active=False)


def counter(name, picture, value_name, value, pos, anchor=(0.5, 0.5), size=(300, 76)):
    """A dark pill with an icon over its left end and a value."""
    return node(name, rect(anchor, pos, size), image("#1E2430CC", sprite=sprite("Plate_wide"), raycast=False),
                children=[icon("Icon", picture, pos=(8, 4), size=(88, 88), anchor=(0, 0.5)),
                          label(value_name, value, pos=(24, 4), size=(size[0] - 90, 56), font=38, col="white")])


def caption(name, s, localized, pos, size=(420, 50), font=28, col="white", anchor=(0.5, 0.5)):
    return label(name, s, pos=pos, size=size, font=font, col=col, anchor=anchor, localized=localized)


def sound_switch(pos=(-70, -70)):
    """The round sound switch at the top right: child 0 the sound-on mark, child 1
    the muted mark."""
    marks = [icon("SoundOn", sprite("IconSoundOn"), size=(56, 56)),
             icon("SoundOff", sprite("IconSoundOff"), size=(56, 56), active=False)]
    b = press_feel(button("Sound", pos=pos, size=(90, 90), style="secondary", anchor=(1, 1), round_plate=True,
                          extra_children=marks))
    b["components"].append({"type": "SoundController"})
    return bind(b, "SoundController", "Switch", target="Canvas/Sound")
