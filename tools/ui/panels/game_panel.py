"""The GamePanel resource: the time left at the top, pause at the top right, the
steering buttons at the bottom left and the brake and gas pedals at the bottom
right, sized for thumbs. The controls are press-and-hold (GameButton), not buttons
that click."""

from uikit import image, node, panel, plate_for, rect, stretch, text

NAME = "GamePanel"


def hold_control(name, pos, size, style, anchor, caption=None, localized=None, font=30, children=()):
    kids = list(children)
    if caption is not None:
        comps = [rect((0, 0), anchor_max=(1, 1), offset_min=(6, max(6, size[1] // 12)), offset_max=(-6, 0)),
                 text(caption, font, "white")]
        if localized:
            comps.append({"type": "LanguageTextComponent", "ChineseText": localized[0], "EnglishText": localized[1]})
        kids.append(node("Label", *comps))
    return node(name, rect(anchor, pos, size), image(style, sprite=plate_for(size)), {"type": "GameButton"},
                {"type": "ButtonAnime", "Rate": 1.08, "btnTime": 0.12}, children=kids)


def pause_icon():
    return [node(f"Bar{k}", rect((0.5, 0.5), (x, 4), (12, 38)), image("white", raycast=False))
            for k, x in ((0, -10), (1, 10))]


def game_panel():
    timer = node("TimeBox", rect((0.5, 1), (0, -52), (280, 76)), image("#00000066", raycast=False), children=[
        node("timeText", stretch(), text("", 40, "white"))])
    controls = node("Controls", stretch(), children=[
        hold_control("pauseBtn", (-72, -62), (96, 96), "white", (1, 1), children=[
            node("Icon", rect((0.5, 0.5), (0, 0), (60, 60)), children=pause_icon())]),
        hold_control("leftBtn", (130, 130), (170, 170), "sky", (0, 0), caption="◀", font=64),
        hold_control("rightBtn", (320, 130), (170, 170), "sky", (0, 0), caption="▶", font=64),
        hold_control("brakeBtn", (-340, 115), (170, 150), "danger", (1, 0), caption="BRAKE", localized=("刹车", "BRAKE")),
        hold_control("accelBtn", (-140, 150), (170, 220), "energy", (1, 0), caption="GAS", localized=("油门", "GAS")),
    ])
    for child in controls["children"][0]["children"][0]["children"]:
        child["components"][1]["color"] = "#3A2E2AFF"
    fields = {"timeText": "Frame/TimeBox/timeText", "pauseBtn": "Frame/Controls/pauseBtn",
              "leftBtn": "Frame/Controls/leftBtn", "rightBtn": "Frame/Controls/rightBtn",
              "brakeBtn": "Frame/Controls/brakeBtn", "accelBtn": "Frame/Controls/accelBtn"}
    return panel("GamePanel", [timer, controls], fields=fields)


def build():
    return game_panel()
