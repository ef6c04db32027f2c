"""The BrawnPanel resource: 10 energy for one rewarded video."""

from panels.get_coins_panel import video_offer
from uikit import sprite

NAME = "BrawnPanel"


def build():
    return video_offer("BrawnPanel", ("免费体力", "Free energy"), sprite("Energy"), "x10",
                       ("看一段视频, 免费领取10体力", "Watch a short video to get 10 energy"), "energy")
