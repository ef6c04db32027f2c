"""The GetCoinsPanel resource: 2000 coins for one rewarded video."""

from uikit import button, label, modal, press_feel, showcase, sprite

NAME = "GetCoinsPanel"


def video_offer(cls, title, picture, amount, offer, ribbon_col, no_name="noBtn", free_name="freeBtn",
                free_caption=("免费领取", "Free"), close=None, tint="white"):
    """A reward for a video: the reward on a glow, a line saying so, and the buttons
    (watch, or no thanks / the X)."""
    children = [
        *showcase(picture, "Amount", amount, y=95, size=120, tint=tint),
        label("Offer", offer[1], pos=(0, -50), size=(560, 50), font=26, localized=offer),
        press_feel(button(free_name, free_caption[1], pos=(130 if no_name else 0, -130), size=(250, 88),
                          style="primary", font=30, icon=sprite("IconVideo"), localized=free_caption)),
    ]
    fields = {free_name: free_name}
    if no_name:
        children.append(press_feel(button(no_name, "No thanks", pos=(-130, -130), size=(220, 88), style="secondary",
                                          font=28, localized=("不了", "No thanks"))))
        fields[no_name] = no_name
    if close:
        children.append(close)
        fields[close["name"]] = close["name"]
    return modal(cls, title, children, size=(640, 470), fields=fields, ribbon_col=ribbon_col)


def build():
    return video_offer("GetCoinsPanel", ("免费金币", "Free coins"), sprite("Coin"), "x2000",
                       ("看一段视频, 免费领取2000金币", "Watch a short video to get 2000 coins"), "gold")
