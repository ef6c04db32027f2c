"""The SignPanel resource: the daily sign-in, seven day cards on a wide card.

Day N's entry holds, in order, its day label, reward picture and amount, then the
make-up button (child 3, bound to BuSign(N)), the sign button (child 4, Sign(N)) and
the signed mark (child 5). Days 1-6 stand in two rows; day 7, the big one, beside
them. Which of the three shows is the panel's business; the make-up button shows
until the panel says otherwise."""

from uikit import button, close_button, icon, image, label, modal, node, press_feel, rect, sprite, stretch

NAME = "SignPanel"

COINS = (200, 400, 600, 700, 900, 1000, 5000)
PICTURES = ("SignCoins1", "SignCoins1", "SignCoins2", "SignCoins2", "SignCoins3", "SignCoins3", "SignChest")


def call(method, day):
    return {"target": ".", "method": "SignPanel." + method, "arg": day}


def wire(button_node, *calls):
    for c in button_node["components"]:
        if c["type"] == "Button":
            c["onClick"] = list(calls)
    return button_node


def entry(day, pos, size, big=False):
    w, h = size
    k = 1.6 if big else 1.0
    bw, bh = (240, 70) if big else (150, 50)
    by = -h / 2 + bh / 2 + (18 if big else 12)
    signed = node(f"day{day}Signed", stretch(), image("#3A2E2A8C", sprite=sprite("SignDayVeil"), raycast=False),
                  children=[icon("Stamp", sprite("SignStamp"), pos=(0, 20 if big else 8),
                                 size=(150, 150) if big else (96, 96)),
                            label("Caption", "Signed", pos=(0, by), size=(w - 20, bh), font=34 if big else 24,
                                  col="white", localized=("已签到", "Signed"))],
                  active=False)
    children = [
        label("Day", f"Day {day}", pos=(0, h / 2 - 30 * k), size=(w - 20, 44 * k), font=int(24 * k), col="white",
              localized=(f"第{day}天", f"Day {day}")),
        icon("Icon", sprite(PICTURES[day - 1]), pos=(0, 40 if big else 26), size=(200, 200) if big else (80, 80)),
        label("Amount", f"x{COINS[day - 1]}", pos=(0, -90 if big else -28), size=(w - 20, 56 if big else 36),
              font=int(26 * k), col="ink"),
        press_feel(wire(button(f"day{day}MakeUp", "Make up", pos=(0, by), size=(bw, bh), style="secondary",
                               font=int(22 * k), icon=sprite("IconVideo"), localized=("补签", "Make up")),
                        call("BuSign", day))),
        press_feel(wire(button(f"day{day}Sign", "Sign in", pos=(0, by), size=(bw, bh), style="primary",
                               font=int(24 * k), localized=("签到", "Sign in"), active=False),
                        call("Sign", day))),
        signed,
    ]
    look = sprite("SignDay7" if big else "SignDay")
    return node(f"Day{day}", rect((0.5, 0.5), pos, size), image("white", sprite=look, raycast=False),
                children=children)


def sign_panel():
    days = []
    for i in range(6):
        row, col = divmod(i, 3)
        days.append(entry(i + 1, ((col - 1) * 190 - 190, 100 - row * 228), (176, 214)))
    days.append(entry(7, (285, -14), (330, 442), big=True))
    children = days + [close_button()]
    fields = {"closeBtn": "closeBtn", "checkInButtons": [f"Day{i + 1}" for i in range(7)]}
    return modal("SignPanel", ("每日签到", "Daily sign-in"), children, size=(1000, 560), fields=fields,
                 ribbon_col="primary")


def build():
    return sign_panel()
