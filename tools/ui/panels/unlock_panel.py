"""The UnlockPanel resource: one rewarded video for an unlock, the next level or a
skin of the video skin shop. Each has its title and line; the panel shows those of
what it was opened for (the skin ones start hidden)."""

from panels.get_coins_panel import video_offer
from uikit import close_button, label, sprite

NAME = "UnlockPanel"


def build():
    p = video_offer("UnlockPanel", ("解锁关卡", "Unlock level"), sprite("IconLock"), "",
                    ("看一段视频, 解锁下一关卡", "Watch a video to unlock the next level"), "secondary",
                    no_name=None, free_name="unLockBtn", free_caption=("解锁", "Unlock"), close=close_button(),
                    tint="secondary")
    card = p["children"][0]["children"][0]
    ribbon = card["children"][0]
    ribbon["children"].append(label("SkinCaption", "New skin", pos=(0, 10), size=(370, 60), font=38, col="white",
                                    localized=("解锁皮肤", "New skin"), active=False))
    card["children"].append(label("SkinOffer", "Watch a video to get this skin", pos=(0, -50), size=(560, 50),
                                  font=26, localized=("看一段视频, 获得这款皮肤", "Watch a video to get this skin"),
                                  active=False))
    comp = p["components"][-1]
    comp["levelNotes"] = ["Frame/Card/Ribbon/Caption", "Frame/Card/Offer"]
    comp["skinNotes"] = ["Frame/Card/Ribbon/SkinCaption", "Frame/Card/SkinOffer"]
    return p
