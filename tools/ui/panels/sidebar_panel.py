"""The SidebarPanel resource: invites the player to the host's side card."""

from uikit import button, close_button, icon, label, modal, press_feel, sprite

NAME = "SidebarPanel"


def build():
    children = [
        icon("CardIcon", sprite("IconCard"), pos=(0, 70), size=(110, 110), col="secondary"),
        label("Invite", "Open the game from the side card to collect rewards", pos=(0, -20), size=(540, 90),
              font=28, localized=("从侧边栏进入游戏可领取奖励", "Open the game from the side card to collect rewards")),
        press_feel(button("okBtm", "Go", pos=(0, -120), size=(260, 84), style="primary", localized=("去看看", "Go"))),
        close_button(),
    ]
    return modal("SidebarPanel", ("侧边栏", "Side card"), children, size=(620, 420),
                 fields={"okBtm": "okBtm", "closeBtn": "closeBtn"}, ribbon_col="secondary")
