"""The lucky draw's and the nine-grid's pictures: the prize cell and the highlight
ring that runs over the cells, the four vehicle prizes, and the nine-grid's box
(closed) and its tray (what an opened box shows its prize on)."""

from PIL import ImageFilter

from art.common import SS, canvas, finish, font, gloss, mix, rgba, shadow
from art.rewards import star


def prize_cell(name, size=150):
    """A raised cream tile with a gold rim: one prize of the lucky draw sits on it."""
    img, d = canvas(size, size)
    s = SS
    S = size * s
    m, r, lip = 6 * s, 26 * s, 9 * s
    d.rounded_rectangle((m, m, S - m, S - m), r, fill=rgba("#E0A526FF"))           # rim and lip
    d.rounded_rectangle((m, m, S - m, S - m - lip), r, fill=rgba("#FFC93CFF"))
    d.rounded_rectangle((m + 9 * s, m + 9 * s, S - m - 9 * s, S - m - lip - 9 * s), r - 9 * s,
                        fill=rgba("#FFF7E8FF"))                                      # the face
    gloss(img, "rect", (m + 14 * s, m + 12 * s, S - m - 14 * s, S * 0.4), (255, 255, 255, 90), r - 14 * s)
    img = shadow(img, (0, 3 * s), 3 * s, 80)
    finish(img, name)


def highlight_ring(name, size=172):
    """The frame that steps from prize to prize: a bright orange ring in a warm glow,
    with sparks at its corners. See-through in the middle, so the prize shows."""
    img, d = canvas(size, size)
    s = SS
    S = size * s
    m, r = 14 * s, 34 * s
    halo, h = canvas(size, size)
    h.rounded_rectangle((m, m, S - m, S - m), r, outline=(255, 214, 90, 200), width=16 * s)
    halo = halo.filter(ImageFilter.GaussianBlur(6 * s))
    img.alpha_composite(halo)
    d.rounded_rectangle((m, m, S - m, S - m), r, outline=rgba("#FF8A2BFF"), width=11 * s)
    d.rounded_rectangle((m + 3 * s, m + 3 * s, S - m - 3 * s, S - m - 3 * s), r - 3 * s,
                        outline=rgba("#FFE27AFF"), width=3 * s)
    for cx, cy in ((m + 4 * s, m + 4 * s), (S - m - 4 * s, m + 4 * s), (S - m - 4 * s, S - m - 4 * s),
                   (m + 4 * s, S - m - 4 * s)):
        d.polygon(star(cx, cy, 13 * s, 4.5 * s, 4, -90), fill=rgba("#FFFDF0FF"))
    finish(img, name)


def wheels(d, S, xs, y, r):
    for x in xs:
        d.ellipse((S * (x - r), S * (y - r), S * (x + r), S * (y + r)), fill=rgba("road"))
        d.ellipse((S * (x - r * 0.5), S * (y - r * 0.5), S * (x + r * 0.5), S * (y + r * 0.5)),
                  fill=rgba("#C9CED6FF"))


def hitch(d, S, y):
    """The drawbar at a trailer's left end."""
    d.rectangle((S * 0.03, S * (y - 0.02), S * 0.16, S * (y + 0.02)), fill=rgba("road"))
    d.ellipse((S * 0.01, S * (y - 0.035), S * 0.07, S * (y + 0.035)), fill=rgba("road"))


def truck(d, S):
    """The orange lorry: a cab at the right and a box body."""
    orange, deep = rgba("#FF8A2BFF"), rgba("#D9661AFF")
    d.rounded_rectangle((S * 0.06, S * 0.3, S * 0.64, S * 0.72), S * 0.04, fill=orange)          # box body
    d.rectangle((S * 0.06, S * 0.62, S * 0.64, S * 0.72), fill=deep)
    for i in range(4):                                                                             # ribs
        x = 0.16 + i * 0.13
        d.rectangle((S * x, S * 0.34, S * (x + 0.025), S * 0.6), fill=rgba("#FFB06BFF"))
    d.polygon([(S * 0.66, S * 0.72), (S * 0.66, S * 0.38), (S * 0.84, S * 0.38), (S * 0.95, S * 0.54),
               (S * 0.95, S * 0.72)], fill=orange)                                                 # cab
    d.polygon([(S * 0.71, S * 0.54), (S * 0.71, S * 0.43), (S * 0.82, S * 0.43), (S * 0.9, S * 0.54)],
              fill=rgba("#BDE7FFFF"))
    d.rectangle((S * 0.66, S * 0.66, S * 0.95, S * 0.72), fill=deep)
    d.ellipse((S * 0.9, S * 0.58, S * 0.95, S * 0.64), fill=rgba("#FFF7E8FF"))                     # light
    wheels(d, S, (0.2, 0.5, 0.8), 0.76, 0.085)


def car_carrier(d, S):
    """A two-deck trailer with two small cars on it."""
    frame = rgba("#5A6475FF")
    hitch(d, S, 0.68)
    d.rectangle((S * 0.14, S * 0.64, S * 0.94, S * 0.7), fill=frame)                               # lower deck
    d.rectangle((S * 0.14, S * 0.4, S * 0.94, S * 0.44), fill=frame)                               # upper deck
    for x in (0.16, 0.52, 0.9):
        d.rectangle((S * x, S * 0.4, S * (x + 0.035), S * 0.7), fill=frame)
    for x0, y1, col in ((0.22, 0.64, "#E5534BFF"), (0.56, 0.64, "#5BC0EBFF"), (0.38, 0.4, "#7ED957FF")):
        c = rgba(col)
        d.rounded_rectangle((S * x0, S * (y1 - 0.09), S * (x0 + 0.3), S * (y1 - 0.015)), S * 0.03, fill=c)
        d.rounded_rectangle((S * (x0 + 0.07), S * (y1 - 0.15), S * (x0 + 0.22), S * (y1 - 0.07)), S * 0.03,
                            fill=c)
        d.rectangle((S * (x0 + 0.09), S * (y1 - 0.13), S * (x0 + 0.2), S * (y1 - 0.09)), fill=rgba("#BDE7FFFF"))
    wheels(d, S, (0.6, 0.8), 0.76, 0.075)


def flatbed(d, S):
    """A flatbed trailer with crates strapped on."""
    hitch(d, S, 0.66)
    d.rounded_rectangle((S * 0.12, S * 0.6, S * 0.96, S * 0.7), S * 0.02, fill=rgba("#2BB5A8FF"))
    d.rectangle((S * 0.12, S * 0.67, S * 0.96, S * 0.7), fill=rgba("#1E8C82FF"))
    for x0, y0, x1 in ((0.18, 0.36, 0.48), (0.52, 0.44, 0.76), (0.78, 0.5, 0.92), (0.26, 0.2, 0.44)):
        d.rectangle((S * x0, S * y0, S * x1, S * (0.6 if y0 > 0.3 else 0.36)), fill=rgba("#C98A4BFF"))
        d.rectangle((S * x0, S * y0, S * x1, S * (0.6 if y0 > 0.3 else 0.36)), outline=rgba("#8A5A2BFF"),
                    width=int(S * 0.015))
        d.line((S * x0, S * y0, S * x1, S * (0.6 if y0 > 0.3 else 0.36)), fill=rgba("#8A5A2BFF"),
               width=int(S * 0.012))
    wheels(d, S, (0.62, 0.82), 0.75, 0.075)


def food_trailer(d, S):
    """A rounded snack trailer with a striped awning and its hatch open."""
    hitch(d, S, 0.66)
    d.rounded_rectangle((S * 0.14, S * 0.26, S * 0.94, S * 0.72), S * 0.12, fill=rgba("#FFF7E8FF"))
    d.rounded_rectangle((S * 0.14, S * 0.26, S * 0.94, S * 0.72), S * 0.12, outline=rgba("#E5534BFF"),
                        width=int(S * 0.025))
    d.rectangle((S * 0.3, S * 0.4, S * 0.78, S * 0.56), fill=rgba("#5A6475FF"))                    # hatch
    for i in range(6):                                                                             # awning
        col = "#E5534BFF" if i % 2 == 0 else "#FFFFFFFF"
        d.polygon([(S * (0.26 + i * 0.09), S * 0.32), (S * (0.35 + i * 0.09), S * 0.32),
                   (S * (0.35 + i * 0.09), S * 0.4), (S * (0.26 + i * 0.09), S * 0.4)], fill=rgba(col))
    d.ellipse((S * 0.44, S * 0.43, S * 0.56, S * 0.55), fill=rgba("#FFC93CFF"))                    # a burger
    d.rectangle((S * 0.44, S * 0.48, S * 0.56, S * 0.5), fill=rgba("#8A5A2BFF"))
    d.rectangle((S * 0.14, S * 0.62, S * 0.94, S * 0.66), fill=rgba("#E5534BFF"))
    wheels(d, S, (0.6,), 0.75, 0.085)


def vehicle(name, draw_fn, size=128):
    img, d = canvas(size, size)
    draw_fn(d, size * SS)
    img = shadow(img, (0, 3 * SS), 3 * SS, 90)
    finish(img, name)


def grid_tray(name, size=150):
    """Where an opened box was: a sunken cream tray."""
    img, d = canvas(size, size)
    s = SS
    S = size * s
    m, r = 6 * s, 24 * s
    d.rounded_rectangle((m, m, S - m, S - m), r, fill=rgba("#E9D3B0FF"))
    d.rounded_rectangle((m + 6 * s, m + 10 * s, S - m - 6 * s, S - m - 4 * s), r - 6 * s, fill=rgba("#FFFDF7FF"))
    img = shadow(img, (0, 2 * s), 2 * s, 60)
    finish(img, name)


def grid_box(name, size=150):
    """A closed box of the nine-grid: a teal crate with a gold band and a question
    mark, so every box looks alike until it opens."""
    img, d = canvas(size, size)
    s = SS
    S = size * s
    m, r, lip = 6 * s, 24 * s, 10 * s
    teal, deep = rgba("secondary"), mix(rgba("secondary"), (0, 0, 0, 255), 0.3)
    d.rounded_rectangle((m, m, S - m, S - m), r, fill=deep)
    d.rounded_rectangle((m, m, S - m, S - m - lip), r, fill=teal)
    d.rounded_rectangle((m, m, S - m, S * 0.32), r, fill=mix(teal, (255, 255, 255, 255), 0.18))     # the lid
    d.rectangle((m, S * 0.28, S - m, S * 0.32), fill=deep)
    band = rgba("gold")
    d.rectangle((S * 0.44, m, S * 0.56, S - m - lip), fill=band)
    d.ellipse((S * 0.3, S * 0.36, S * 0.7, S * 0.76), fill=rgba("#FFF7E8FF"))                       # the badge
    d.ellipse((S * 0.3, S * 0.36, S * 0.7, S * 0.76), outline=band, width=5 * s)
    mark = font(int(S * 0.3))
    d.text((S * 0.5, S * 0.565), "?", font=mark, fill=rgba("primary"), anchor="mm")
    gloss(img, "rect", (m + 12 * s, m + 8 * s, S - m - 12 * s, S * 0.22), (255, 255, 255, 70), r - 10 * s)
    img = shadow(img, (0, 3 * s), 3 * s, 90)
    finish(img, name)


def draw():
    prize_cell("UI/DrawCell")
    highlight_ring("UI/DrawHighlight")
    vehicle("UI/ItemTrailer3", car_carrier)
    vehicle("UI/ItemTruck3", truck)
    vehicle("UI/ItemTrailer4", flatbed)
    vehicle("UI/ItemTrailer5", food_trailer)
    grid_tray("UI/GirdCell")
    grid_box("UI/GirdBox")

