"""The classic flow's splash ("Splash"), the scene the hub's Classic tile opens."""

from classic_kit import backdrop, camera, canvas, script

NAME = "Splash"


def build():
    return [camera(), canvas(backdrop("ClassicSplash")), script("SplashManager")]
