"""The GamePanel resource: the time left at the top, pause at the top right, the
steering buttons at the bottom left and the brake and gas pedals at the bottom
right, sized for thumbs. The controls are press-and-hold (GameButton), not buttons
that click.

Over the ride (RideHud fills them in): the guide at the top left, a dial whose arrow
turns toward the stop to drive to, with the distance and which stop it is; the time a
pickup adds, popping up beside the timer; what happens at a stop with a ring filling
for the hold; the warning near the edge of the city; and the hint for a car stuck
against something."""

from uikit import filled_image, image, node, panel, plate_for, rect, sprite, stretch, text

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


def guide():
    dial = node("NavBox", rect((0, 1), (104, -104), (140, 140)), image("white", sprite("NavDial"), raycast=False),
                children=[node("navArrow", rect((0.5, 0.5), (0, 0), (92, 92)),
                               image("#FFC93CFF", sprite("NavArrow"), raycast=False))])
    info = node("NavInfo", rect((0, 1), (104, -214), (196, 84)), image("#00000088", plate_for((196, 84)), raycast=False),
                children=[node("navDistance", rect((0, 1), anchor_max=(1, 1), offset_min=(0, -50), offset_max=(0, -4)),
                               text("", 34, "white")),
                          node("navTarget", rect((0, 0), anchor_max=(1, 0), offset_min=(0, 4), offset_max=(0, 36)),
                               text("", 24, "#FFC93CFF"))])
    return [dial, info]


def ride_messages():
    bonus = node("BonusBox", rect((0.5, 1), (226, -52), (150, 64)), image("#000000AA", plate_for((150, 64)), raycast=False),
                 active=False, children=[node("bonusText", stretch(), text("+50 s", 38, "#FFC93CFF"))])
    ring_back = node("RingBack", rect((0, 0.5), (62, 0), (76, 76)), image("#FFFFFF40", sprite("Ring"), raycast=False))
    ring = node("stopRing", rect((0, 0.5), (62, 0), (76, 76)),
                filled_image("#FFC93CFF", 0, "Radial360", sprite=sprite("Ring"), imageType="Filled", fillOrigin=2))
    status = node("stopStatus", rect((0.5, 1), (0, -168), (480, 96)),
                  image("#00000088", plate_for((480, 96)), raycast=False), active=False,
                  children=[ring_back, ring,
                            node("stopText", rect((0, 0), anchor_max=(1, 1), offset_min=(112, 0), offset_max=(-16, 0)),
                                 text("", 32, "white", align="MiddleLeft"))])
    warning = node("turnBack", rect((0.5, 0.5), (0, 150), (520, 88)),
                   image("danger", plate_for((520, 88)), raycast=False), active=False,
                   children=[node("Label", stretch(), text("Turn back!", 44, "white"),
                                  {"type": "LanguageTextComponent", "ChineseText": "请掉头！",
                                   "EnglishText": "Turn back!"})])
    hint = node("reverseHint", rect((0.5, 0), (0, 96), (420, 72)),
                image("#000000AA", plate_for((420, 72)), raycast=False), active=False,
                children=[node("Label", stretch(), text("Hold brake to reverse", 30, "white"),
                               {"type": "LanguageTextComponent", "ChineseText": "按住刹车倒车",
                                "EnglishText": "Hold brake to reverse"})])
    return [bonus, status, warning, hint]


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
              "brakeBtn": "Frame/Controls/brakeBtn", "accelBtn": "Frame/Controls/accelBtn",
              "navArrow": "Frame/NavBox/navArrow", "navDistance": "Frame/NavInfo/navDistance",
              "navTarget": "Frame/NavInfo/navTarget", "bonusText": "Frame/BonusBox/bonusText", "stopStatus": "Frame/stopStatus", "stopRing": "Frame/stopStatus/stopRing",
              "stopText": "Frame/stopStatus/stopText", "turnBack": "Frame/turnBack", "reverseHint": "Frame/reverseHint"}
    # The guide and the messages sit under the controls, so a finger always reaches a pedal.
    return panel("GamePanel", [timer, *guide(), *ride_messages(), controls], fields=fields)


def build():
    return game_panel()
