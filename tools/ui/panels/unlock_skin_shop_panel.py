"""The UnlockSkinShopPanel resource: the video skin shop. Four skins in a row on a wide
card, each an UnlockSkinItem: its card picture (tools/art/skin_shops.py), its name,
and the unlock button (one video) or the unlocked mark. Skin N's controls are named
skinNUnlock and skinNUnlocked."""

from uikit import button, card, close_button, icon, image, label, node, panel, press_feel, rect, ribbon, sprite

NAME = "UnlockSkinShopPanel"

SKINS = [("经典白", "Classic"), ("虎纹", "Tiger"), ("火焰", "Flames"), ("星空", "Stars")]


def cell(n, name, x):
    base = f"Frame/Card/Skins/Skin{n}"
    children = [
        icon("Picture", sprite(f"SkinWendril{n}"), pos=(0, 70), size=(208, 130)),
        label(f"skin{n}Name", name[1], pos=(0, -16), size=(210, 40), font=28, localized=name),
        press_feel(button(f"skin{n}Unlock", "Unlock", pos=(0, -96), size=(196, 70), style="primary", font=28,
                          icon=sprite("IconVideo"), localized=("解锁", "Unlock"))),
        button(f"skin{n}Unlocked", "Unlocked", pos=(0, -96), size=(196, 70), style="secondary", font=28,
               localized=("已解锁", "Unlocked"), active=False),
    ]
    item = {"type": "UnlockSkinItem", "id": n, "unlockBtn": f"{base}/skin{n}Unlock",
            "unlockedBtn": f"{base}/skin{n}Unlocked"}
    return node(f"Skin{n}", rect((0.5, 0.5), (x, 0), (224, 320)),
                image("#F3E3C8FF", sprite=sprite("Plate_square"), raycast=False), item, children=children)


def unlock_skin_shop_panel():
    cells = [cell(n, name, (n - 1.5) * 236) for n, name in enumerate(SKINS)]
    shop = card("Card", (1000, 560), children=[
        ribbon(("视频皮肤", "Video skins"), 520, 26, col="danger"),
        label("Note", "Watch a short video to unlock a skin", pos=(0, 180), size=(800, 40), font=26,
              localized=("看一段视频, 免费解锁皮肤", "Watch a short video to unlock a skin")),
        node("Skins", rect((0.5, 0.5), (0, -40), (960, 340)), children=cells),
        close_button("CloseBtn"),
    ])
    fields = {"CloseBtn": "Frame/Card/CloseBtn",
              "skinItems": [f"Frame/Card/Skins/Skin{n}" for n in range(len(SKINS))],
              "SaveSkinName": "WendrilItemSkin", "SaveCurrentSkinName": "CurrentWendrilSkinNum"}
    return panel("UnlockSkinShopPanel", [shop], fields, modal=True)


def build():
    return unlock_skin_shop_panel()
