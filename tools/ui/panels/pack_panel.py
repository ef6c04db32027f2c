"""The PackPanel resource."""

from uikit import (button, card, dialog, filled_image, image, label, node, panel, rect, stretch, text,  # noqa: F401
                   REFERENCE)

NAME = "PackPanel"


def pack_panel():
    p = dialog("PackPanel", ("新手礼包", "Starter pack"), ("看视频领取金币和体力", "Watch a video for coins and energy"),
               [button("closeBtn", "X", pos=(-10, -10), size=(64, 64), style="danger", anchor=(1, 1), font=34)])
    p["components"][-1]["closeBtn"] = "Frame/Card/closeBtn"
    return p


def build():
    return pack_panel()
