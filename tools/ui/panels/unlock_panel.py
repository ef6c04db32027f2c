"""The UnlockPanel resource: the next level for one rewarded video."""

from panels.get_coins_panel import video_offer
from uikit import close_button, sprite

NAME = "UnlockPanel"


def build():
    return video_offer("UnlockPanel", ("解锁关卡", "Unlock level"), sprite("IconLock"), "",
                       ("看一段视频, 解锁下一关卡", "Watch a video to unlock the next level"), "secondary",
                       no_name=None, free_name="unLockBtn", free_caption=("解锁", "Unlock"), close=close_button(),
                       tint="secondary")
