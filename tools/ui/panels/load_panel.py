"""The LoadPanel resource: the start panel's layout over the loading picture."""

from panels.start_panel import loading_panel

NAME = "LoadPanel"


def build():
    return loading_panel("LoadPanel", "road")
