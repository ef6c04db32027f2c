"""The host's ad widgets as they sit on the game's panels. Each stands in an AdEntry:
hidden until the channel configuration allows it, then following the channel
itself (AdShowIcon, AdShowSideBar)."""

from uikit import button, node, press_feel, rect, sprite


def ad_icon_entry(pos, anchor=(0.5, 0.5), size=88):
    """The swinging ad icon: a tap opens the host's game wall. Beside it, the spot
    that asks the host for its icon ad (AdShowNotBtnView) when the icon wakes."""
    icon = press_feel(button("adIconBtn", pos=(0, 0), size=(size, size), style="gold", round_plate=True,
                             icon=sprite("IconAdGames"), active=False))
    icon["components"] += [{"type": "AdShowIcon"}, {"type": "AdBtnAnime", "fadeTime": 0.8}]
    spot = node("IconAdSpot", rect((0.5, 0.5), (0, 0), (0, 0)), {"type": "AdShowNotBtnView"}, active=False)
    return node("AdIconEntry", rect(anchor, pos, (size, size)),
                {"type": "AdEntry", "flag": "showAdIcon", "action": "moreGames"}, children=[icon, spot])


def side_card_entry(pos, anchor=(0.5, 0.5), size=(190, 70)):
    """The tab that opens the host's side card."""
    tab = press_feel(button("sideCardBtn", "Side card", pos=(0, 0), size=size, style="secondary", font=22,
                            icon=sprite("IconSidebar"), localized=("侧边栏", "Side card"), active=False))
    tab["components"].append({"type": "AdShowSideBar"})
    return node("SideCardEntry", rect(anchor, pos, size),
                {"type": "AdEntry", "flag": "showSideCard", "action": "sideCard"}, children=[tab])
