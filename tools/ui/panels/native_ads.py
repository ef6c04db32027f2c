"""The NativeAds resource: the host's native ads, drawn by the game in canvases of
their own over every screen. The first scene makes one and keeps it.

- ADCanvas: the full ad (ADCanvasInfo) -- a card over a dimmed screen with the title,
  the picture of its layout variant (a big picture, a video cover, a small picture or
  three pictures), the source, the call-to-action button and the close icon, and the
  close area the host sizes and places; behind it the host's mask (NADMask).
- ADIconCanvas: the icon ad (ADCanvasIconInfo) -- a small card, or the mini ad (its
  icon alone), placed at the corner or edge the host names.

Units are those of the ad canvases: 1024x576 in landscape (576x1024 in portrait), so
every part stays within 576 units of width."""

from uikit import image, label, node, rect, sprite, stretch, text

NAME = "NativeAds"

CARD = (540, 440)
MEDIA = (500, 260)


def calls(*methods, target):
    return [{"target": target, "method": m} for m in methods]


def clickable(node_, *methods, target):
    node_["components"].append({"type": "Button", "onClick": calls(*methods, target=target)})
    return node_


def picture(name, anchor=(0.5, 0.5), pos=(0, 0), size=(100, 100), stretched=False):
    """An ad picture: see-through until its picture arrives."""
    where = stretch() if stretched else rect(anchor, pos, size)
    return node(name, where, image("clear", raycast=False))


def play_mark(size):
    return node("Play", rect((0.5, 0.5), (0, 0), (size, size)), image("#000000A0", sprite=sprite("Plate_round"),
                                                                    raycast=False), children=[
        node("Icon", rect((0.5, 0.5), (size * 0.06, 0), (size * 0.55, size * 0.55)),
             image("white", sprite=sprite("IconPlay"), raycast=False))])


def ad_badge(pos, anchor=(0, 0), size=(52, 28), font=18):
    return node("AdBadge", rect(anchor, pos, size), image("#00000066", sprite=sprite("Plate_mid"), raycast=False),
                children=[node("Label", stretch(), text("AD", font, "white"),
                               {"type": "LanguageTextComponent", "ChineseText": "广告", "EnglishText": "AD"})])


def close_icon(name, size, pos, cls, target):
    """The round X at the top-right corner: closes the ad."""
    return clickable(node(name, rect((1, 1), pos, (size, size)), image("#2E3440CC", sprite=sprite("Plate_round")),
                          children=[node("Icon", rect((0.5, 0.5), (0, 0), (size * 0.5, size * 0.5)),
                                         image("white", sprite=sprite("IconClose"), raycast=False))]),
                     f"{cls}.onNativeClose", target=target)


def close_area(name, cls, target):
    """The host's close area, from the top-left corner: sized and placed from its
    payload (nothing until then), green when the host tests it, invisible otherwise.
    A tap closes the ad, after counting as a click when the host says so."""
    area = node(name, rect((0, 1), (0, 0), (0, 0), pivot=(0, 1)), image("#00FF2200"))
    return clickable(area, f"{cls}.clickNativeCloseBg", f"{cls}.onNativeClose", target=target)


def full_ad():
    cls = "ADCanvasInfo"
    t = "ADCanvas"  # the view's object, the target of its controls
    media = node("Media", rect((0.5, 0.5), (0, 6), MEDIA), image("#E9E4DBFF", raycast=False), children=[
        node("AdImageGroup", stretch(), active=False, children=[picture("AdImage", stretched=True)]),
        node("AdVideoGroup", stretch(), active=False, children=[picture("Advideo", stretched=True), play_mark(96)]),
        node("AdSmallGroup", stretch(), active=False, children=[
            picture("AdSmallImage", (0, 0.5), (130, 0), (230, 172)),
            node("Frame", rect((0, 0.5), (130, 0), (238, 180)), image("#FFFFFF00", raycast=False)),
        ]),
        node("AdThreeGroup", stretch(), image("clear", raycast=False), active=False, children=[
            node("Veil", stretch(), image("#FFF7E8B0", raycast=False)),
            picture("AdThreeImage1", (0.5, 0.5), (-162, 0), (152, 200)),
            picture("AdThreeImage2", (0.5, 0.5), (0, 0), (152, 200)),
            picture("AdThreeImage3", (0.5, 0.5), (162, 0), (152, 200)),
        ]),
    ])
    texts = clickable(node("AdTextGroup", rect((0.5, 1), (-14, -48), (CARD[0] - 100, 64)), image("clear"), children=[
        node("AdTitle", stretch(), text("", 26, "ink", "MiddleLeft")),
    ]), f"{cls}.clickNativeTextGroup", target=t)
    bottom = [
        ad_badge((46, 46)),
        node("AdSourceText", rect((0, 0), (200, 46), (250, 36)), text("", 20, "#7A6E66FF", "MiddleLeft")),
        clickable(node("AdBtn", rect((1, 0), (-110, 46), (180, 58)), image("primary", sprite=sprite("Plate_mid")),
                       children=[node("AdBtnText", rect((0, 0), anchor_max=(1, 1), offset_min=(6, 6),
                                                        offset_max=(-6, 0)), text("", 24, "white"))]),
                  f"{cls}.clickNativeBtn", target=t),
    ]
    card = clickable(node("Card", rect((0.5, 0.5), (0, 0), CARD), image("white", sprite=sprite("Card_standard")),
                          children=[texts, media, *bottom,
                                    close_icon("AdCloseIcon", 44, (-10, -10), cls, t),
                                    close_area("AdCloseBtn", cls, t)]),
                     f"{cls}.clickNativeBtn", target=t)
    # The ad's root dims the screen and keeps taps from the game beneath while it shows.
    native = node("NativeAd", stretch(), image("#000000A0"), active=False, children=[card])
    safe = node("SafeArea", stretch(), {"type": "AdaptScreen", "formTransForm": t + "/SafeArea", "IsPortrait": False},
                active=False, children=[native])
    mask = node("ADMask", stretch(), {"type": "NADMask", "View": t + "/ADMask/View"}, children=[
        node("View", stretch(), image("#000000A0"), active=False)])
    p = t + "/SafeArea/NativeAd/Card/"
    fields = {
        "NativeAd": t + "/SafeArea/NativeAd",
        "AdImageGroup": p + "Media/AdImageGroup", "AdImage": p + "Media/AdImageGroup/AdImage",
        "AdTextGroup": p + "AdTextGroup",
        "AdSmallGroup": p + "Media/AdSmallGroup", "AdSmallImage": p + "Media/AdSmallGroup/AdSmallImage",
        "AdThreeGroup": p + "Media/AdThreeGroup",
        "AdThreeImages": [p + f"Media/AdThreeGroup/AdThreeImage{i}" for i in (1, 2, 3)],
        "AdVideoGroup": p + "Media/AdVideoGroup", "Advideo": p + "Media/AdVideoGroup/Advideo",
        "AdCloseBtn": p + "AdCloseBtn", "AdCloseIcon": p + "AdCloseIcon",
        "AdBtn": p + "AdBtn", "AdBtnText": p + "AdBtn/AdBtnText",
        "AdSourceText": p + "AdSourceText", "AdTitle": p + "AdTextGroup/AdTitle",
    }
    return node(t, {"type": "RectTransform"}, {"type": "Canvas", "sortOrder": 90}, dict({"type": cls}, **fields),
                children=[mask, safe])


def icon_ad():
    cls = "ADCanvasIconInfo"
    t = "ADIconCanvas"
    size = (220, 236)
    media = node("Media", rect((0.5, 1), (0, -70), (200, 112)), image("#E9E4DBFF", raycast=False), children=[
        node("Icon_AdImageGroup", stretch(), active=False, children=[picture("Icon_AdImage", stretched=True)]),
        node("Icon_AdVideoGroup", stretch(), active=False, children=[
            picture("Icon_Advideo", stretched=True), play_mark(52)]),
        node("Icon_AdSmallGroup", stretch(), active=False, children=[
            picture("Icon_AdSmallImage", (0.5, 0.5), (0, 0), (130, 100))]),
        node("Icon_AdThreeGroup", stretch(), image("clear", raycast=False), active=False, children=[
            node("Veil", stretch(), image("#FFF7E8B0", raycast=False)),
            picture("Icon_AdThreeImage1", (0.5, 0.5), (0, 0), (130, 100))]),
    ])
    texts = clickable(node("Icon_AdTextGroup", rect((0.5, 0), (0, 70), (200, 52)), image("clear"), children=[
        node("Icon_AdTitle", stretch(), text("", 18, "ink", "MiddleCenter"))]), f"{cls}.clickNativeTextGroup",
        target=t)
    card = clickable(node("Icon_NativeAd", rect((0.5, 0.5), (0, 0), size),
                          image("white", sprite=sprite("Card_standard")), active=False, children=[
        media, texts,
        ad_badge((28, 28), size=(40, 22), font=14),
        node("Icon_AdSourceText", rect((0, 0), (130, 28), (140, 24)), text("", 14, "#7A6E66FF", "MiddleLeft")),
        close_icon("Icon_AdCloseIcon", 32, (-4, -4), cls, t),
        close_area("Icon_AdCloseBtn", cls, t),
    ]), f"{cls}.clickNativeBtn", target=t)
    mini = clickable(node("Icon_miniAD", rect((0.5, 0.5), (0, 0), (120, 120)),
                          image("white", sprite=sprite("Plate_square")), active=False, children=[
        picture("Icon_miniAdImage", (0.5, 0.5), (0, 3), (104, 104)),
        ad_badge((26, 20), size=(40, 22), font=14),
        close_icon("Icon_miniAdCloseIcon", 32, (6, 6), cls, t),
        close_area("Icon_miniAdCloseBtn", cls, t),
    ]), f"{cls}.clickNativeBtn", target=t)
    safe = node("SafeArea", stretch(), {"type": "AdaptScreen", "formTransForm": t + "/Icon_NativeGroup/SafeArea",
                                        "IsPortrait": False}, active=False, children=[card, mini])
    group = node("Icon_NativeGroup", stretch(), children=[safe])
    g = t + "/Icon_NativeGroup/SafeArea/"
    n = g + "Icon_NativeAd/"
    fields = {
        "Icon_NativeGroup": t + "/Icon_NativeGroup",
        "Icon_miniAD": g + "Icon_miniAD", "Icon_miniAdImage": g + "Icon_miniAD/Icon_miniAdImage",
        "Icon_miniAdCloseBtn": g + "Icon_miniAD/Icon_miniAdCloseBtn",
        "Icon_miniAdCloseIcon": g + "Icon_miniAD/Icon_miniAdCloseIcon",
        "Icon_NativeAd": g + "Icon_NativeAd",
        "Icon_AdImageGroup": n + "Media/Icon_AdImageGroup", "Icon_AdImage": n + "Media/Icon_AdImageGroup/Icon_AdImage",
        "Icon_AdTextGroup": n + "Icon_AdTextGroup",
        "Icon_AdSmallGroup": n + "Media/Icon_AdSmallGroup",
        "Icon_AdSmallImage": n + "Media/Icon_AdSmallGroup/Icon_AdSmallImage",
        "Icon_AdThreeGroup": n + "Media/Icon_AdThreeGroup",
        "Icon_AdThreeImages": [n + "Media/Icon_AdThreeGroup/Icon_AdThreeImage1"],
        "Icon_AdVideoGroup": n + "Media/Icon_AdVideoGroup", "Icon_Advideo": n + "Media/Icon_AdVideoGroup/Icon_Advideo",
        "Icon_AdCloseBtn": n + "Icon_AdCloseBtn", "Icon_AdCloseIcon": n + "Icon_AdCloseIcon",
        "Icon_AdSourceText": n + "Icon_AdSourceText", "Icon_AdTitle": n + "Icon_AdTextGroup/Icon_AdTitle",
    }
    return node(t, {"type": "RectTransform"}, {"type": "Canvas", "sortOrder": 80}, dict({"type": cls}, **fields),
                children=[group])


def build():
    return node(NAME, children=[full_ad(), icon_ad()])
