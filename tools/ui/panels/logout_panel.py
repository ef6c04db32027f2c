"""The LogoutPanel resource: asks before the host logs the account out."""

from panels.exit_panel import confirm

NAME = "LogoutPanel"


def build():
    return confirm("LogoutPanel", ("退出登录", "Log out"), ("确定要退出当前账号吗?", "Log out of your account?"),
                   ("退出登录", "Log out"), "IconLogout")
