"""The LoadPanel resource: the start panel's layout over the panel's own picture,
the road ahead at dusk, shown whenever the host sends no custom one."""

from panels.start_panel import loading_panel

NAME = "LoadPanel"


def build():
    return loading_panel("LoadPanel", picture="Textures/Backgrounds/Loading", col="white")
