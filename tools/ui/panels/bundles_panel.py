"""The BundlesPanel resource: the content-bundle loader over the hub's picture, dimmed.
A card names what is happening, the bar fills as the bundles come in (the loader on
the Loader object drives it), and the way back to the hub sits at the top left."""

from uikit import button, card, icon, image, label, node, panel, press_feel, rect, ribbon, sprite, stretch

NAME = "BundlesPanel"

BAR = (620, 40)


def build():
    bar = node("Bar", rect((0.5, 0.5), (0, -70), BAR), image("white", sprite=sprite("Bar"), raycast=False), children=[
        node("barFill", stretch(5), image("white", sprite=sprite("BarFill"), raycast=False, imageType="Filled",
                                          fillMethod="Horizontal", fillOrigin=0, fillAmount=0.0)),
    ])
    body = [
        ribbon(("资源包", "Bundles"), 520, 26, col="danger"),
        icon("Glow", sprite("Glow"), pos=(0, 70), size=(200, 200)),
        icon("BundleIcon", sprite("IconGift"), pos=(0, 70), size=(110, 110), col="danger"),
        label("hint", "Loading the content bundles...", pos=(0, -10), size=(600, 56), font=30,
              localized=("正在加载资源包...", "Loading the content bundles...")),
        bar,
        label("note", "Their scene opens once every bundle is in", pos=(0, -140), size=(600, 44), font=22,
              col="#7A6A60FF", localized=("资源包全部就绪后打开其中的场景", "Their scene opens once every bundle is in")),
    ]
    loader = node("Loader", {"type": "LoadFromFileExample", "sceneName": "BundleSampleScene",
                             "LodingImage": "Frame/Card/Bar/barFill"})
    children = [
        node("bgImg", stretch(), image("white", sprite="Textures/Backgrounds/Hub", raycast=True)),
        node("Shade", stretch(), image("#1E243099", raycast=False)),
        card("Card", (680, 440), pos=(0, -10), children=body),
        press_feel(button("backBtn", "Back", pos=(120, -70), size=(190, 80), style="danger", anchor=(0, 1),
                          icon=sprite("IconExit"), localized=("返回", "Back"))),
        loader,
    ]
    return panel("BundlesPanel", children, {"backBtn": "Frame/backBtn", "loader": "Frame/Loader",
                                           "bar": "Frame/Card/Bar/barFill"})
