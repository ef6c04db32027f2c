"""The GunShopPanel resource: one gun on show at a time on a wide card, its name
above it and its price with the buy button below; the five stat bars at the right;
a row of thumbnails along the bottom, each bound to GunShopPanel.GetGun with its
gun's id (gunNPick shows gun N)."""

from panels.shop_panel import CARD, coin_pill
from uikit import button, close_button, icon, image, label, modal, node, press_feel, rect, sprite

NAME = "GunShopPanel"

# (Chinese, English) name, price, and the stats as bar fills: damage, accuracy,
# fire rate, portability, bullets. Gun 0 is every player's.
GUNS = [
    (("手枪", "Pistol"), 0, (0.35, 0.55, 0.5, 0.95, 0.4)),
    (("左轮", "Revolver"), 500, (0.6, 0.7, 0.3, 0.8, 0.2)),
    (("冲锋枪", "SMG"), 1200, (0.45, 0.4, 0.95, 0.6, 0.8)),
    (("霰弹枪", "Shotgun"), 2500, (0.9, 0.25, 0.2, 0.4, 0.3)),
    (("狙击枪", "Sniper"), 4000, (1.0, 0.98, 0.1, 0.2, 0.15)),
]
STATS = [("damageBar", ("伤害", "Damage")), ("accuracyBar", ("精准", "Accuracy")),
         ("fireRateBar", ("射速", "Fire rate")), ("portablityBar", ("便携", "Portability")),
         ("bulletsBar", ("弹量", "Bullets"))]
SHOW_X = -250
BARS_X = 280


def gun_display(n, title, price, stats):
    damage, accuracy, fire_rate, portability, bullets = stats
    return node(f"Gun{n}", rect((0.5, 0.5), (SHOW_X, 48), (400, 200)),
                {"type": "GunsItem", "id": n, "name": title[1], "nameCh": title[0], "price": price,
                 "Damage": damage, "Accuracy": accuracy, "FireRate": fire_rate, "Portablity": portability,
                 "Bullets": bullets},
                children=[icon("Picture", sprite(f"Shop/Gun{n}"), size=(400, 200))], active=n == 0)


def stat_row(i, bar_name, title):
    y = 150 - i * 66
    return node(f"Stat{i}", rect((0.5, 0.5), (BARS_X, y), (460, 60)), children=[
        label("Name", title[1], pos=(-150, 0), size=(150, 44), font=26, align="MiddleRight", localized=title),
        node("Track", rect((0.5, 0.5), (80, 0), (290, 30)), image("white", sprite=sprite("StatBar"), raycast=False),
             children=[node(bar_name, rect((0, 0), anchor_max=(1, 1), offset_min=(0, 0), offset_max=(0, 0)),
                            image("white", sprite=sprite("StatBarFill"), raycast=False, imageType="Filled",
                                  fillMethod="Horizontal", fillOrigin=0, fillAmount=0))]),
    ])


def pick(n):
    b = button(f"gun{n}Pick", None, pos=(-440 + n * 220, -206), size=(170, 86), style="white",
               extra_children=[icon("Thumb", sprite(f"Shop/Gun{n}"), pos=(0, 5), size=(140, 70))])
    for c in b["components"]:
        if c["type"] == "Button":
            c["onClick"] = [{"target": ".", "method": "GunShopPanel.GetGun", "arg": n}]
    return press_feel(b)


def gun_shop_panel():
    children = [
        coin_pill("CoinsPlate", "coins", "coinsBtn", (160, -60)),
        icon("Spot", sprite("Glow"), pos=(SHOW_X, 48), size=(380, 380)),
        *[gun_display(n, title, price, stats) for n, (title, price, stats) in enumerate(GUNS)],
        label("GunName", GUNS[0][0][1], pos=(SHOW_X, 178), size=(400, 56), font=40),
        node("PricePlate", rect((0.5, 0.5), (SHOW_X - 100, -98), (230, 56)),
             image("#1E2430CC", sprite=sprite("Plate_wide"), raycast=False), children=[
                 label("GunPrice", "", pos=(0, 4), size=(214, 48), font=30, col="gold")]),
        press_feel(button("buyBtn", "Buy", pos=(SHOW_X + 128, -96), size=(200, 72), style="primary", font=32,
                          icon=sprite("Coin"), localized=("购买", "Buy"), active=False)),
        *[stat_row(i, bar, title) for i, (bar, title) in enumerate(STATS)],
        *[pick(n) for n in range(len(GUNS))],
        close_button("closeBtn"),
    ]
    fields = {
        "gunsItems": [f"Gun{n}" for n in range(len(GUNS))], "buyBtn": "buyBtn", "GunName": "GunName",
        "GunPrice": "PricePlate/GunPrice", "coins": "CoinsPlate/coins", "coinsBtn": "CoinsPlate/coinsBtn",
        "closeBtn": "closeBtn",
    }
    fields.update({bar: f"Stat{i}/Track/{bar}" for i, (bar, _) in enumerate(STATS)})
    return modal("GunShopPanel", ("枪械商店", "Gun shop"), children, size=CARD, fields=fields,
                 ribbon_col="road")


def build():
    return gun_shop_panel()
