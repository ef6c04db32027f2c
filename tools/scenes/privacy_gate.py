"""The privacy gate of the first scene: its own canvas with the agreement dialog and
the in-game policy reader (NPPDetails), both hidden; the gate opens the game at
once unless the host asks for the dialog first."""

from ui.uikit import (button, card, close_button, image, label, node, press_feel, rect, ribbon, stretch, text)

GATE = "PrivacyGate"


def call(target, method):
    return [{"target": target, "method": method}]


def bound(b, target, method):
    for c in b["components"]:
        if c["type"] == "Button":
            c["onClick"] = call(target, method)
    return b


def dialog():
    body = ("欢迎来到Fareway! 我们非常重视您的隐私。开始游戏前, 请阅读《隐私政策》, 了解我们如何保存您的游戏进度。"
            "点击「同意」即表示您已阅读并同意。",
            "Welcome to Fareway! Your privacy matters to us. Before you play, please read our Privacy Policy to "
            "see how your progress is kept. Tap Agree to confirm that you have read and accept it.")
    children = [
        ribbon(("隐私政策", "Privacy policy"), 520, 26, "secondary"),
        node("Body", rect((0.5, 0.5), (0, 68), (640, 170)), text(body[1], 27, "ink", "MiddleCenter"),
             {"type": "LanguageTextComponent", "ChineseText": body[0], "EnglishText": body[1]}),
        bound(button("policyBtn", "Privacy Policy", pos=(-150, -52), size=(260, 64), style="sky", font=26,
                     localized=("《隐私政策》", "Privacy Policy")), GATE, "NPrivacyPolicy.showPP"),
        bound(button("detailsBtn", "Read it here", pos=(150, -52), size=(260, 64), style="secondary", font=26,
                     localized=("在游戏中阅读", "Read it here")), f"{GATE}/Details", "NPPDetails.show"),
        bound(press_feel(button("exitBtn", "Exit", pos=(-150, -160), size=(250, 88), style="danger", font=30,
                                localized=("不同意", "Exit"))), GATE, "NPrivacyPolicy.onExit"),
        bound(press_feel(button("agreeBtn", "Agree", pos=(150, -160), size=(250, 88), style="primary", font=30,
                                localized=("同意", "Agree"))), GATE, "NPrivacyPolicy.onEnter"),
    ]
    # Nothing of the game is on screen yet: the start splash lies under the shade.
    return node("View", stretch(), image("white", sprite="Textures/Backgrounds/Start", raycast=True), active=False,
                children=[node("Shade", stretch(), image("shade", raycast=False)),
                          card("Card", (760, 500), children=children)])


def details():
    path = f"{GATE}/Details/View/Card/Scroll"
    content = node("Content", rect((0, 1), anchor_max=(1, 1), offset_min=(0, -1500), offset_max=(0, 0)),
                   children=[node("contetText", rect((0, 0), anchor_max=(1, 1), offset_min=(8, 0), offset_max=(-8, -4)),
                                  text("", 26, "ink", "UpperLeft", lineSpacing=1.2))])
    scroll = node("Scroll", rect((0.5, 0.5), (0, 14), (900, 380)), image("#F3E6CCFF", raycast=True),
                  {"type": "ScrollView", "content": f"{path}/Content", "vertical": True, "horizontal": False,
                   "movementType": "Clamped"},
                  children=[content])
    children = [
        ribbon(("隐私政策", "Privacy policy"), 520, 26, "secondary"),
        scroll,
        bound(press_feel(button("okBtn", "OK", pos=(0, -238), size=(240, 80), style="primary", font=30,
                                localized=("我知道了", "OK"))), f"{GATE}/Details", "NPPDetails.hide"),
        bound(close_button(), f"{GATE}/Details", "NPPDetails.hide"),
    ]
    view = node("View", stretch(), image("#000000E0", raycast=True), active=False,
                children=[card("Card", (1000, 600), pos=(0, 0), children=children)])
    return node("Details", stretch(),
                {"type": "NPPDetails", "View": f"{GATE}/Details/View", "contetText": f"{path}/Content/contetText",
                 "scrollView": path},
                children=[view])


def privacy_gate():
    return node(GATE, {"type": "RectTransform"}, {"type": "Canvas", "sortOrder": 10},
                {"type": "CanvasScaler", "scaleMode": "ScaleWithScreenSize", "referenceResolution": [1280, 720],
                 "matchWidthOrHeight": 1.0},
                {"type": "NPrivacyPolicy", "view": f"{GATE}/View"},
                children=[dialog(), details()])
