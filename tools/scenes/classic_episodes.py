"""The classic flow's episode list ("EpisodeSelection"): twenty episode buttons on
the city map, four rows of five, the locked ones greyed with a padlock."""

from classic_kit import backdrop, bind, bound, camera, canvas, loading, script, title
from ui.uikit import button, icon, node, press_feel, rect, sprite

NAME = "EpisodeSelection"
CLS = "LevelSelectionManager"
EPISODES = 20
COLUMNS = 5
STEP = (170, 120)


def episode(n):
    col, row = (n - 1) % COLUMNS, (n - 1) // COLUMNS
    pos = ((col - (COLUMNS - 1) / 2) * STEP[0], (1.5 - row) * STEP[1])
    lock = icon("Lock", sprite("IconLock"), pos=(44, 30), size=(44, 44), col="#3A2E2AFF", active=False)
    b = press_feel(button(f"Episode{n}", str(n), pos=pos, size=(140, 100), style="secondary", font=44,
                          extra_children=[lock]))
    return bind(b, CLS, "Load_Episode_Clicked", arg=f"Episode{n}")


def build():
    episodes = node("Episodes", rect((0.5, 0.5), (0, -20), (COLUMNS * STEP[0], 4 * STEP[1])),
                    children=[episode(n) for n in range(1, EPISODES + 1)])
    ui = canvas(backdrop("ClassicMap"), title(("选择关卡", "EPISODES")), episodes,
                bound(CLS, "Back", "Back", "BACK", pos=(130, 60), size=(200, 84), style="road", anchor=(0, 0),
                      font=32, localized=("返回", "BACK")),
                loading())
    return [camera(), ui, script(CLS, _Loading="Canvas/_Loading", _Episode_Container="Canvas/Episodes")]
