"""The classic flow's garage ("Garage"): the game's four cars on a turntable, one
at a time, bought with ride earnings. The vehicle list's children are named
AutoMobile0.. so the first one's ownership key is "AutoMobile00"."""

from classic_kit import bound, canvas, counter, loading, script, title
from game_scene import car_templates
from ui.uikit import node, sprite

NAME = "Garage"
CLS = "Garage_Manager"


def box(name, pos, size, col, collider=False):
    comps = [{"type": "Transform", "position": list(pos)},
             {"type": "MeshRenderer", "shape": "Box", "color": col, "size": list(size)}]
    if collider:
        comps.append({"type": "BoxCollider", "size": list(size)})
    return node(name, *comps)


def showroom():
    """A warm workshop: brick-red back wall with a stripe, a dark floor and the
    orange turntable."""
    return node("Workshop", {"type": "Transform"}, children=[
        box("Floor", (0, -0.05, 0), (30, 0.1, 30), "#2B2438FF", collider=True),
        node("Turntable", {"type": "Transform"},
             {"type": "MeshRenderer", "shape": "Cylinder", "color": "#FFC93CFF", "size": [6.4, 0.04, 6.4]}),
        node("TurntableRim", {"type": "Transform", "position": [0, -0.01, 0]},
             {"type": "MeshRenderer", "shape": "Cylinder", "color": "#FF8A2BFF", "size": [6.8, 0.04, 6.8]}),
        box("BackWall", (0, 3, -7), (30, 6, 0.3), "#8C3B3BFF"),
        box("LeftWall", (-9, 3, 0), (0.3, 6, 30), "#6E2F36FF"),
        box("RightWall", (9, 3, 0), (0.3, 6, 30), "#6E2F36FF"),
        box("Stripe", (0, 2.2, -6.8), (30, 0.25, 0.05), "#FFF7E8FF"),
        box("Sign", (0, 4.2, -6.8), (5.5, 1.1, 0.08), "#2B2438FF"),
        box("LampL", (-4, 5.6, -2), (2.5, 0.1, 0.5), "#FFE7A8FF"),
        box("LampR", (4, 5.6, -2), (2.5, 0.1, 0.5), "#FFE7A8FF"),
    ])


def vehicle(i, template):
    car = {"prefab": template, "name": "Car",
           "components": [{"type": "Transform", "position": [0, 0.02, 0], "rotation": [0, 145, 0]},
                          {"type": "RigidBody", "isKinematic": True}]}
    return node(f"AutoMobile{i}", {"type": "Transform"}, children=[car], active=i == 0)


def build():
    autos = node("Autos", {"type": "Transform"}, children=[vehicle(i, t) for i, t in enumerate(car_templates())])
    cam = node("Main Camera", {"type": "Transform", "position": [0, 3.0, 7.5], "rotation": [-24, 0, 0]},
               {"type": "Camera", "fieldOfView": 50, "background": "#2B2438FF"})
    sun = node("Sun", {"type": "Transform", "rotation": [-55, 25, 0]}, {"type": "Light", "intensity": 1.0,
                                                                          "ambient": 0.5})
    earnings = counter("EarningPlate", sprite("Coin"), "TotalEarning", "0", (190, -70), anchor=(0, 1))
    price = counter("PricePlate", sprite("Coin"), "Price", "0", (0, 200), anchor=(0.5, 0), size=(260, 70))
    ui = canvas(
        title(("车库", "GARAGE")), earnings,
        bound(CLS, "P", "P", pos=(110, 20), size=(110, 110), style="white", anchor=(0, 0.5),
              icon=sprite("IconArrowLeft"), round_plate=True),
        bound(CLS, "N", "N", pos=(-110, 20), size=(110, 110), style="white", anchor=(1, 0.5),
              icon=sprite("IconArrowRight"), round_plate=True),
        price,
        bound(CLS, "Next", "_Next", "NEXT", pos=(0, 90), size=(320, 100), style="primary", anchor=(0.5, 0), font=40,
              icon=sprite("IconPlay"), localized=("下一步", "NEXT")),
        bound(CLS, "_Buy_Auto", "_Buy", "BUY", pos=(0, 90), size=(320, 100), style="gold", anchor=(0.5, 0), font=40,
              icon=sprite("Coin"), localized=("购买", "BUY")),
        bound(CLS, "WatchThis", "WatchThis", "+500", pos=(-150, 70), size=(230, 84), style="secondary",
              anchor=(1, 0), font=34, icon=sprite("IconVideo")),
        bound(CLS, "Back", "Back", "BACK", pos=(130, 70), size=(200, 84), style="road", anchor=(0, 0), font=32,
              localized=("返回", "BACK")),
        loading())
    # The arrows' white plates carry dark glyphs.
    for child in ui["children"]:
        if child["name"] in ("P", "N"):
            child["children"][0]["components"][1]["color"] = "#3A2E2AFF"
    return [cam, sun, showroom(), autos, ui,
            script(CLS, _Loading="Canvas/_Loading", _Buy="Canvas/_Buy", _Next="Canvas/_Next",
                   _TotalEarning="Canvas/EarningPlate/TotalEarning", _Curent_Auto_Price="Canvas/PricePlate/Price",
                   _Container="Autos")]
