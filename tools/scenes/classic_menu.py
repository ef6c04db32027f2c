"""The classic flow's menu ("Menu"): play (into the garage), back to the hub, and
the sound switch."""

from classic_kit import backdrop, bound, camera, canvas, loading, script, sound_switch, title
from ui.uikit import sprite

NAME = "Menu"
CLS = "MenuManager"


def build():
    play = bound(CLS, "Play_Button", "Play_Button", "PLAY", pos=(0, 0), size=(420, 140), style="primary", font=56,
                 icon=sprite("IconPlay"), localized=("开始游戏", "PLAY"))
    quit_ = bound(CLS, "Game_Quit", "Game_Quit", "Back to hub", pos=(0, -150), size=(340, 90), style="danger",
                  font=30, icon=sprite("IconExit"), localized=("返回大厅", "Back to hub"))
    ui = canvas(backdrop("ClassicMenu"), title(("经典模式", "CLASSIC"), y=-110, width=560), play, quit_,
                sound_switch(), loading())
    return [camera(), ui, script(CLS, _Loading="Canvas/_Loading")]
