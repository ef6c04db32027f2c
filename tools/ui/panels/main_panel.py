"""The MainPanel resource: the hub. The host's picture fills the screen behind a top
bar with the coin and energy counters, a column of menu tiles, the play button and,
at the right, a strip of small tiles for the screens that arrive one by one."""

from uikit import button, icon, image, label, node, panel, press_feel, rect, ribbon, sprite, stretch, tile_button
import adkit

NAME = "MainPanel"


def counter(name, picture, value_name, value, add_name, add_style, x, extra=(), anchor=(0, 0.5), width=300):
    """A dark pill with an icon overlapping its left end, a value and a round "+";
    x places its centre from the anchor (a left or right edge of the bar)."""
    return node(name, rect(anchor, (x, 0), (width, 76)), image("#1E2430CC", sprite=sprite("Plate_wide"),
                                                              raycast=False), children=[
        icon(name.replace("Plate", "Icon"), picture, pos=(8, 4), size=(92, 92), anchor=(0, 0.5)),
        label(value_name, value, pos=(10, 6), size=(width - 140, 54), font=36, col="white"),
        *extra,
        press_feel(button(add_name, pos=(-34, 4), size=(60, 60), style=add_style, anchor=(1, 0.5),
                          icon=sprite("IconPlus"), round_plate=True)),
    ])


# The strip's doors in the order they take its places: the right-hand column top to
# bottom first, so a few shown tiles stand at the edge, mirroring the menu column.
# All start hidden; the hub shows the ones whose screens exist and closes them up.
DOORS = [
    ("skinShopBtn", "IconSkin", ("皮肤", "Skins"), "primary"),
    ("unlockSkinShopBtn", "IconLock", ("解锁", "Unlock"), "danger"),
    ("shopBtn", "IconShop", ("商店", "Shop"), "secondary"),
    ("gunShopBtn", "IconGun", ("枪械", "Guns"), "road"),
    ("luckyDrawBtn", "IconDraw", ("抽奖", "Draw"), "energy"),
    ("girdBtn", "IconMore", ("九宫格", "Grid"), "sky"),
    ("sidebarBtn", "IconSidebar", ("侧边栏", "Sidebar"), "secondary"),
    ("classicBtn", "IconPlay", ("经典", "Classic"), "primary"),
    ("bundlesBtn", "IconGift", ("资源包", "Bundles"), "danger"),
]
DOOR_TILE = 100
DOOR_STEP = 118


def doors():
    places = [(x, y) for x in (DOOR_STEP, 0, -DOOR_STEP) for y in (DOOR_STEP, 0, -DOOR_STEP)]
    side = DOOR_TILE + 2 * DOOR_STEP
    # The right-hand column stands where the menu column's mirror would; the whole
    # strip sits low enough to keep its inner column clear of the title's ribbon.
    return node("Doors", rect((1, 0.5), (-110 - DOOR_STEP, -58), (side, side)), children=[
        tile_button(name, sprite(picture), caption[1], caption, pos=place, size=(DOOR_TILE, DOOR_TILE), style=style,
                    font=18, active=False)
        for (name, picture, caption, style), place in zip(DOORS, places)])


def main_panel():
    top = node("TopBar", rect((0, 1), anchor_max=(1, 1), offset_min=(0, -110), offset_max=(0, 0)), children=[
        counter("CoinsPlate", sprite("Coin"), "coins", "0", "coinsBtn", "gold", 200),
        counter("EnergyPlate", sprite("Energy"), "brawns", "10/10", "brawnBtn", "energy", 540,
                extra=[label("brawnsTime", "0:0", pos=(10, -28), size=(160, 26), font=20, col="#FFF36BFF")]),
        press_feel(button("settingBtn", pos=(-66, 0), size=(84, 84), style="secondary", anchor=(1, 0.5),
                          icon=sprite("IconSettings"), round_plate=True)),
    ])
    # The host's ad widgets, in the top bar: the swinging ad icon and the side-card tab.
    top["children"] += [adkit.ad_icon_entry((-400, 0), anchor=(1, 0.5), size=84),
                        adkit.side_card_entry((-230, 0), anchor=(1, 0.5))]
    wheel = tile_button("turnBtn", sprite("IconWheel"), "Wheel", ("转盘", "Wheel"), pos=(0, 0), style="secondary")
    wheel["components"].append({"type": "AdShowTurn"})  # the channels without a prize wheel hide it
    tiles = node("SideButtons", rect((0, 0.5), (110, -10), (150, 470)), children=[
        tile_button("signBtn", sprite("IconSign"), "Sign in", ("签到", "Sign in"), pos=(0, 155), style="sky"),
        wheel,
        tile_button("packBtn", sprite("IconGift"), "Gift", ("礼包", "Gift"), pos=(0, -155), style="danger"),
    ])
    # Shown only where the host's channel allows them (its answer switches them on).
    corner = [
        press_feel(button("privacyBtn", "Privacy", pos=(120, 44), size=(200, 60), style="road", anchor=(0, 0),
                          font=22, icon=sprite("IconPrivacy"), localized=("隐私政策", "Privacy"), active=False)),
        press_feel(button("moveBtn", "More games", pos=(-120, 44), size=(200, 60), style="road", anchor=(1, 0),
                          font=22, icon=sprite("IconMore"), localized=("更多游戏", "More games"), active=False)),
    ]
    play = press_feel(button("playOneBtn", "PLAY", pos=(0, 150), size=(400, 136), style="primary", anchor=(0.5, 0),
                             font=54, icon=sprite("IconPlay"), localized=("开始游戏", "PLAY")))
    title = node("Title", rect((0.5, 1), (0, -190), (560, 120)), children=[
        ribbon(("畅行出租", "FAREWAY"), 560, 0, col="primary", font=56)])
    title["children"][0]["components"][0] = rect((0.5, 0.5), (0, 0), (560, 120))
    # The street keeps its shape at every screen shape (cropped, never squeezed); the
    # cab stands on it left of the middle, above the play button, clear of the menu
    # column and of the door strip from 4:3 to 21:9.
    background = node("bgImg", stretch(), image("#000000FF", raycast=False, envelopeAspect=True))
    cab = icon("HubTaxi", sprite("HubTaxi"), size=(352, 176))
    cab["components"][0] = rect((0.5, 0), (-105, 212), (352, 176), pivot=(0.5, 0))
    frame = [background, cab, title, top, tiles, doors(), play] + corner
    fields = {f: f"Frame/{p}" for f, p in {
        "coins": "TopBar/CoinsPlate/coins", "brawns": "TopBar/EnergyPlate/brawns",
        "brawnsTime": "TopBar/EnergyPlate/brawnsTime", "playOneBtn": "playOneBtn", "privacyBtn": "privacyBtn",
        "moveBtn": "moveBtn", "settingBtn": "TopBar/settingBtn", "coinsBtn": "TopBar/CoinsPlate/coinsBtn",
        "brawnBtn": "TopBar/EnergyPlate/brawnBtn", "signBtn": "SideButtons/signBtn", "turnBtn": "SideButtons/turnBtn",
        "packBtn": "SideButtons/packBtn", "bgImg": "bgImg", **{d[0]: "Doors/" + d[0] for d in DOORS}}.items()}
    # The menu tiles pop in when the hub first opens.
    base = {"OpenButtnAnime": True, "fadeTime": 0.6,
            "buttons": ["Frame/SideButtons/signBtn", "Frame/SideButtons/turnBtn", "Frame/SideButtons/packBtn"]}
    return panel("MainPanel", frame, fields, base=base)


def build():
    return main_panel()
