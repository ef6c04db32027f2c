"""The SettingPanel resource: the sound switch, the way out (quit, log out) and the
customer-service mail line. Each switch is two buttons on one spot, the one that
shows the current state visible: "open" is the look of sound off (press to switch
it on), "close" the look of sound on."""

from uikit import button, close_button, label, modal, press_feel, sprite

NAME = "SettingPanel"


def switch(name_open, name_close, y, icon_on, icon_off):
    return [
        press_feel(button(name_close, "ON", pos=(130, y), size=(210, 80), style="energy", font=30,
                          icon=sprite(icon_on), localized=("开", "ON"))),
        press_feel(button(name_open, "OFF", pos=(130, y), size=(210, 80), style="road", font=30,
                          icon=sprite(icon_off), localized=("关", "OFF"), active=False)),
    ]


def setting_panel():
    children = [
        label("MusicLabel", "Music", pos=(-150, 100), size=(220, 60), font=34, align="MiddleLeft",
              localized=("音乐", "Music")),
        *switch("musicOpenBtn", "musicCloseBtn", 100, "IconMusicOn", "IconMusicOff"),
        label("SoundLabel", "Sound", pos=(-150, 0), size=(220, 60), font=34, align="MiddleLeft",
              localized=("音效", "Sound")),
        *switch("soundOpenBtn", "soundCloseBtn", 0, "IconSoundOn", "IconSoundOff"),
        press_feel(button("exitBtn", "Quit game", pos=(-140, -110), size=(250, 84), style="danger", font=26,
                          icon=sprite("IconExit"), localized=("退出游戏", "Quit game"))),
        # Shown where the channel has accounts (the host's answer switches it on).
        press_feel(button("logoutBtn", "Log out", pos=(140, -110), size=(250, 84), style="secondary", font=26,
                          icon=sprite("IconLogout"), localized=("退出登录", "Log out"), active=False)),
        label("email", "Email:", pos=(0, -190), size=(580, 40), font=24, active=False),
        close_button(),
    ]
    fields = {f: f for f in ("closeBtn", "musicOpenBtn", "musicCloseBtn", "soundOpenBtn", "soundCloseBtn", "exitBtn",
                             "logoutBtn", "email")}
    return modal("SettingPanel", ("设置", "Settings"), children, size=(660, 500), fields=fields,
                 ribbon_col="secondary")


def build():
    return setting_panel()
