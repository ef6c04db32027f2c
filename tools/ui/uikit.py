"""Building blocks for the game's UI resources (assets/UI/*.json).

Every panel is written as Python with these helpers, so the whole game shares one
layout vocabulary and one palette; make_ui.py writes the JSON the engine loads.
Units are canvas units of the 1280x720 landscape reference.
"""

import json
import os

REFERENCE = (1280, 720)

# One palette for the whole game.
PALETTE = {
    "ink": "#3A2E2AFF",        # body text on light cards
    "paper": "#FFF7E8FF",      # cards and dialogs
    "sky": "#5BC0EBFF",        # menu background
    "road": "#2E3440FF",       # dark backgrounds
    "primary": "#FF8A2BFF",    # main action buttons
    "secondary": "#2BB5A8FF",  # other buttons
    "danger": "#E5534BFF",     # close / leave
    "gold": "#FFC93CFF",       # coins
    "energy": "#7ED957FF",     # energy
    "white": "#FFFFFFFF",
    "shade": "#00000099",      # modal backdrop
    "clear": "#00000000",
}


def color(name_or_hex):
    return PALETTE.get(name_or_hex, name_or_hex)


def rect(anchor=(0.5, 0.5), pos=(0, 0), size=(100, 100), pivot=(0.5, 0.5), anchor_max=None,
         offset_min=None, offset_max=None, scale=None):
    """A RectTransform: anchored at `anchor` (or stretched from anchor to anchor_max)."""
    c = {"type": "RectTransform", "anchorMin": list(anchor),
         "anchorMax": list(anchor_max if anchor_max else anchor), "pivot": list(pivot)}
    if offset_min is not None or offset_max is not None:
        c["offsetMin"] = list(offset_min or (0, 0))
        c["offsetMax"] = list(offset_max or (0, 0))
    else:
        c["sizeDelta"] = list(size)
        c["anchoredPosition"] = list(pos)
    if scale is not None:
        c["scale"] = [scale, scale, 1] if isinstance(scale, (int, float)) else list(scale)
    return c


def stretch(inset=0):
    """A RectTransform filling its parent, optionally inset on every side."""
    return rect((0, 0), anchor_max=(1, 1), offset_min=(inset, inset), offset_max=(-inset, -inset))


def image(col="white", sprite=None, raycast=True, **extra):
    c = {"type": "Image", "color": color(col), "raycastTarget": raycast}
    if sprite:
        c["sprite"] = sprite
    c.update(extra)
    return c


def filled_image(col, fill=1.0, method="Horizontal", **extra):
    c = {"type": "Image", "color": color(col), "raycastTarget": False, "fillAmount": fill, "fillMethod": method}
    c.update(extra)
    return c


def text(s, size=28, col="ink", align="MiddleCenter", raycast=False, **extra):
    c = {"type": "Text", "text": s, "fontSize": size, "color": color(col), "alignment": align,
         "raycastTarget": raycast}
    c.update(extra)
    return c


def node(name, *components, children=(), active=True, tag=None):
    n = {"name": name}
    if not active:
        n["active"] = False
    if tag:
        n["tag"] = tag
    if components:
        n["components"] = list(components)
    if children:
        n["children"] = list(children)
    return n


def label(name, s, pos=(0, 0), size=(300, 60), font=28, col="ink", anchor=(0.5, 0.5), align="MiddleCenter",
          localized=None, active=True):
    """A text element; localized=(chinese, english) adds the localization component."""
    comps = [rect(anchor, pos, size), text(s, font, col, align)]
    if localized:
        comps.append({"type": "LanguageTextComponent", "ChineseText": localized[0], "EnglishText": localized[1]})
    return node(name, *comps, active=active)


def button(name, caption=None, pos=(0, 0), size=(240, 80), style="primary", anchor=(0.5, 0.5), font=30,
           localized=None, icon=None, active=True, caption_col="white", extra_children=()):
    """A button: a coloured plate that takes the clicks, with an optional caption and icon."""
    children = []
    if icon:
        children.append(node("Icon", rect((0.5, 0.5), (0, 0), (size[1] * 0.7, size[1] * 0.7)),
                             image("white", sprite=icon, raycast=False)))
    if caption is not None:
        comps = [stretch(), text(caption, font, caption_col, "MiddleCenter")]
        if localized:
            comps.append({"type": "LanguageTextComponent", "ChineseText": localized[0], "EnglishText": localized[1]})
        children.append(node("Label", *comps))
    children.extend(extra_children)
    return node(name, rect(anchor, pos, size), image(style), {"type": "Button"}, children=children,
                active=active)


def panel(cls, frame_children, fields=None, backdrop="clear", modal=False, buttons_pop=None, base=None):
    """A panel resource: the root carries the panel component (and a full-screen
    backdrop when modal, which also keeps clicks from the screens beneath); its first
    child is the content frame the panel base pops, slides and insets."""
    panel_comp = {"type": cls, "formTransForm": "Frame", "rectTransform": "."}
    if buttons_pop:
        panel_comp["OpenButtnAnime"] = True
        panel_comp["buttons"] = buttons_pop
    if base:
        panel_comp.update(base)
    if fields:
        panel_comp.update(fields)
    root_comps = [stretch()]
    if modal or backdrop != "clear":
        root_comps.append(image(backdrop if backdrop != "clear" else "shade", raycast=True))
    root_comps.append({"type": "FadeGroup"})
    root_comps.append(panel_comp)
    frame = node("Frame", stretch(), {"type": "FadeGroup"}, children=frame_children)
    return node(cls, *root_comps, children=[frame])


def card(name, size, pos=(0, 0), col="paper", children=()):
    """A dialog card in the middle of the screen."""
    return node(name, rect((0.5, 0.5), pos, size), image(col), children=children)


def dialog(cls, title, body, buttons, size=(620, 420)):
    """A modal card with a title, a line of text and a row of buttons."""
    children = [label("Title", title[1], pos=(0, size[1] / 2 - 50), size=(size[0] - 40, 60), font=40,
                      localized=title)]
    if body:
        children.append(label("Body", body[1], pos=(0, 20), size=(size[0] - 60, 160), font=28, localized=body))
    children.extend(buttons)
    return panel(cls, [card("Card", size, children=children)], modal=True)



def write(out_dir, name, tree):
    path = os.path.join(out_dir, name + ".json")
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w", encoding="utf-8") as f:
        json.dump(tree, f, ensure_ascii=False, indent=1)
        f.write("\n")
    return path
