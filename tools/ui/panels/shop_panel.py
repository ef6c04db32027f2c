"""The ShopPanel resource: the role and wear shop on a wide card. Two tabs at the
left (each form carries the mark beside its own tab, so the mark follows the form);
the roles as four cards in a row; the outfits as four cards beside a figure that
wears the outfit in use (WearEquip)."""

from uikit import button, close_button, icon, image, label, modal, node, press_feel, rect, sprite

NAME = "ShopPanel"

# (Chinese, English) name and price of each entry, in id order.
ROLES = [(("司机", "Driver"), 0), (("赛车手", "Racer"), 800), (("警长", "Sheriff"), 1500),
         (("宇航员", "Astronaut"), 3000)]
WEARS = [(("工装", "Work jacket"), 300), (("卫衣", "Hoodie"), 600), (("西装", "Suit"), 1000),
         (("雨衣", "Raincoat"), 2000)]

TAB_X = -440
TABS = {"RoleBtn": 90, "WearBtn": -30}
CARD = (1100, 560)
ENTRY_Y = -20


def coin_pill(name, text_name, add_name, pos, anchor=(0, 1)):
    """The coin count on a dark pill with the coin at its left and a round "+"."""
    return node(name, rect(anchor, pos, (250, 64)), image("#1E2430CC", sprite=sprite("Plate_wide"), raycast=False),
                children=[
                    icon("CoinIcon", sprite("Coin"), pos=(4, 4), size=(78, 78), anchor=(0, 0.5)),
                    label(text_name, "0", pos=(6, 5), size=(130, 50), font=32, col="white"),
                    press_feel(button(add_name, pos=(-28, 4), size=(52, 52), style="gold", anchor=(1, 0.5),
                                      icon=sprite("IconPlus"), round_plate=True)),
                ])


def tab_mark(tab):
    """The gold mark beside the tab whose form is open."""
    return node("TabMark", rect((0.5, 0.5), (TAB_X + 100, TABS[tab]), (14, 84)),
                image("gold", sprite=sprite("Plate_square"), raycast=False))


def entry(kind, n, title, price, x, width, picture, picture_size, price_prefix):
    """One entry card: its picture, name, price badge and the buy / use / in-use
    controls (one of which shows at a time)."""
    base = f"{kind}{n}"
    control = (width - 30, 66)
    controls = [
        press_feel(button(f"{base}Buy", "Buy", pos=(0, 40), size=control, style="primary", anchor=(0.5, 0),
                          font=28, localized=("购买", "Buy"))),
        press_feel(button(f"{base}Use", "Use", pos=(0, 40), size=control, style="secondary", anchor=(0.5, 0),
                          font=28, localized=("使用", "Use"), active=False)),
        button(f"{base}Used", "In use", pos=(0, 40), size=control, style="energy", anchor=(0.5, 0), font=24,
               localized=("使用中", "In use"), active=False),
    ]
    badge = node(f"{base}PriceObj", rect((0.5, 0), (0, 86), (min(150, width - 14), 46)),
                 image("#1E2430CC", sprite=sprite("Plate_mid"), raycast=False), children=[
                     icon("CoinIcon", sprite("Coin"), pos=(-min(150, width - 14) / 2 + 24, 3), size=(50, 50)),
                     label(f"{base}Price", f"{price_prefix}{price}", pos=(18, 3), size=(104, 40), font=26,
                           col="gold")])
    return node(f"{kind.capitalize()}{n}", rect((0.5, 0.5), (x, ENTRY_Y), (width, 320)),
                image("white", sprite=sprite("Shop/ItemCard"), raycast=False), children=[
                    icon("Picture", sprite(picture), pos=(0, 72), size=picture_size),
                    label("Name", title[1], pos=(0, -22), size=(width - 10, 40), font=24, localized=title),
                    badge, *controls])


def item_fields(form_path, kind, n):
    base = f"{kind}{n}"
    at = f"{form_path}/{kind.capitalize()}{n}"
    return {"priceObj": f"{at}/{base}PriceObj", "priceText": f"{at}/{base}PriceObj/{base}Price",
            "buyBtn": f"{at}/{base}Buy", "UseBtn": f"{at}/{base}Use", "UsedBtn": f"{at}/{base}Used"}


def shop_panel():
    card_path = "Frame/Card"
    role_cards, wear_nodes = [], []
    for n, (title, price) in enumerate(ROLES):
        c = entry("role", n, title, price, -230 + n * 218, 200, f"Shop/Role{n}", (150, 150), "X")
        c["components"].append({"type": "RoleItem", "id": n, "price": price,
                                **item_fields(f"{card_path}/RoleForm", "role", n)})
        role_cards.append(c)
    # The outfits stand four in a row at the right of the figure: narrower cards.
    for n, (title, price) in enumerate(WEARS):
        c = entry("wear", n, title, price, -40 + n * 150, 144, f"Shop/Wear{n}", (112, 150), "")
        c["components"].append({"type": "WearItem", "id": n, "price": price,
                                **item_fields(f"{card_path}/WearForm", "wear", n)})
        wear_nodes.append(c)
    wears = [icon(f"Outfit{n}", sprite(f"Shop/Wear{n}"), size=(200, 280), active=False) for n in range(len(WEARS))]
    figure = node("Figure", rect((0.5, 0.5), (-228, ENTRY_Y), (200, 280)),
                  image("white", sprite=sprite("Shop/Figure"), raycast=False),
                  {"type": "WearEquip", "wears": [f"{card_path}/WearForm/Figure/Outfit{n}" for n in range(len(WEARS))]},
                  children=wears)
    stage = icon("Stage", sprite("Glow"), pos=(-228, ENTRY_Y - 20), size=(320, 320))
    role_form = node("RoleForm", rect((0.5, 0.5), (0, 0), CARD), children=[tab_mark("RoleBtn")] + role_cards)
    wear_form = node("WearForm", rect((0.5, 0.5), (0, 0), CARD),
                     children=[tab_mark("WearBtn"), stage, figure] + wear_nodes, active=False)
    tabs = [
        press_feel(button("RoleBtn", "Roles", pos=(TAB_X, TABS["RoleBtn"]), size=(180, 96), style="secondary",
                          font=28, icon=sprite("IconSkin"), localized=("角色", "Roles"))),
        press_feel(button("WearBtn", "Outfits", pos=(TAB_X, TABS["WearBtn"]), size=(180, 96), style="primary",
                          font=28, icon=sprite("IconShop"), localized=("服装", "Outfits"))),
    ]
    children = [coin_pill("CoinsPlate", "coins", "GetCoinsBtn", (160, -60)), *tabs, role_form, wear_form,
                close_button("CloseBtn")]
    fields = {
        "coins": "CoinsPlate/coins", "CloseBtn": "CloseBtn", "RoleBtn": "RoleBtn", "WearBtn": "WearBtn",
        "GetCoinsBtn": "CoinsPlate/GetCoinsBtn", "RoleForm": "RoleForm", "WearForm": "WearForm",
        "skinItems": [f"RoleForm/Role{n}" for n in range(len(ROLES))],
        "wearItems": [f"WearForm/Wear{n}" for n in range(len(WEARS))],
        "wearPreview": "WearForm/Figure",
    }
    return modal("ShopPanel", ("商店", "Shop"), children, size=CARD, fields=fields, ribbon_col="secondary")


def build():
    return shop_panel()
