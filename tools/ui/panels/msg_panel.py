"""The MsgPanel resource: a one-button message box; the caller writes the message."""

from uikit import button, label, modal, press_feel

NAME = "MsgPanel"


def build():
    children = [
        label("message", "", pos=(0, 40), size=(540, 150), font=32),
        press_feel(button("okBtm", "OK", pos=(0, -110), size=(240, 84), style="primary", localized=("确定", "OK"))),
    ]
    return modal("MsgPanel", ("提示", "Notice"), children, size=(620, 400),
                 fields={"message": "message", "okBtm": "okBtm"})
