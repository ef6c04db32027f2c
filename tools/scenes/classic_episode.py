"""The classic flow's ride ("Episode1", every episode): the game's city with its
stops, timer and controls, driving the car the flow's garage chose ("Auto"), with
an episode badge and the flow's own pause menu and loading overlay over it."""

import game_scene
from classic_kit import bound, canvas, loading, script
from ui.uikit import card, image, label, node, rect, ribbon, stretch

NAME = "Episode1"
CLS = "EpisodeScene"


def pause_menu():
    buttons = [
        bound(CLS, "Resume", "Resume", "RESUME", pos=(0, 60), size=(320, 84), style="primary", font=32,
              localized=("继续", "RESUME")),
        bound(CLS, "Restart", "Restart", "RESTART", pos=(0, -40), size=(320, 84), style="secondary", font=32,
              localized=("重新开始", "RESTART")),
        bound(CLS, "Menu", "Menu", "MENU", pos=(0, -140), size=(320, 84), style="road", font=32,
              localized=("菜单", "MENU")),
    ]
    sheet = card("Card", (520, 440), pos=(0, 0), children=[ribbon(("暂停", "PAUSED"), 440, 26)])
    return node("Pause", stretch(), image("shade", raycast=True), children=[sheet, *buttons], active=False)


def build():
    objects = game_scene.build()
    for o in objects:
        if o["name"] == "GameScene":
            o["components"][-1]["SaveCurrentTrainName"] = "Auto"
    badge = node("Badge", rect((0, 1), (150, -52), (240, 64)), image("#00000066", raycast=False), children=[
        label("Episode", "", pos=(0, 0), size=(220, 56), font=32, col="white")])
    ui = canvas(badge, pause_menu(), loading("Loading"))
    return objects + [ui, script(CLS, Loading="Canvas/Loading", pauseMenu="Canvas/Pause",
                                 episodeText="Canvas/Badge/Episode")]
