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


# The pictures tools/make_art.py draws (assets/Textures/UI/...). Plates are white and
# take the palette colour of their button as a tint; a button uses the plate whose
# shape is nearest its own aspect, so corners stay round at every size.
PLATE_SHAPES = {  # shape: (width, height, corner radius) as drawn
    "wide": (360, 120, 44),
    "mid": (240, 120, 44),
    "square": (128, 128, 34),
    "round": (128, 128, 0),
}
CARD_SHAPES = {"standard": (660, 460), "wide": (1000, 560)}  # dialog cards, by aspect
PLATED_STYLES = ("primary", "secondary", "danger", "gold", "energy", "white", "sky", "road")


def sprite(name):
    """A picture of the game's own (Textures/UI/<name>)."""
    return "Textures/UI/" + name


def plate_for(size, round_plate=False):
    if round_plate:
        return sprite("Plate_round")
    aspect = size[0] / float(size[1])
    shape = "wide" if aspect >= 2.4 else "mid" if aspect >= 1.45 else "square"
    return sprite("Plate_" + shape)


def card_for(size):
    aspect = size[0] / float(size[1])
    shape = min(CARD_SHAPES, key=lambda k: abs(CARD_SHAPES[k][0] / CARD_SHAPES[k][1] - aspect))
    return sprite("Card_" + shape)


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
           localized=None, icon=None, active=True, caption_col="white", extra_children=(), round_plate=False):
    """A button: a plate in a palette colour that takes the clicks, with an optional
    caption and icon (with both, the icon sits at the left of the caption)."""
    children = []
    lip = max(6, size[1] // 12)  # the plate's lower lip: captions sit on the face above it
    if icon:
        side = size[1] * 0.62
        at = (-size[0] / 2 + side / 2 + size[1] * 0.22, lip / 2) if caption is not None else (0, lip / 2)
        children.append(node("Icon", rect((0.5, 0.5), at, (side, side)), image("white", sprite=icon, raycast=False)))
    if caption is not None:
        left = size[1] * 0.7 if icon else 0
        comps = [rect((0, 0), anchor_max=(1, 1), offset_min=(left + 8, lip), offset_max=(-8, 0)),
                 text(caption, font, caption_col, "MiddleCenter")]
        if localized:
            comps.append({"type": "LanguageTextComponent", "ChineseText": localized[0], "EnglishText": localized[1]})
        children.append(node("Label", *comps))
    children.extend(extra_children)
    plate = image(style, sprite=plate_for(size, round_plate)) if style in PLATED_STYLES else image(style)
    return node(name, rect(anchor, pos, size), plate, {"type": "Button"}, children=children, active=active)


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
    if modal and backdrop == "clear":
        root_comps.append({"type": "ModalShade"})  # deeper over another dialog
    root_comps.append({"type": "FadeGroup"})
    root_comps.append(panel_comp)
    frame = node("Frame", stretch(), {"type": "FadeGroup"}, children=frame_children)
    return node(cls, *root_comps, children=[frame])


def card(name, size, pos=(0, 0), col="paper", children=()):
    """A dialog card in the middle of the screen (the paper card picture, or a plain
    colour block for any other colour); on a screen too narrow for it, it shrinks."""
    look = image("white", sprite=card_for(size)) if col == "paper" else image(col)
    # Shrinks to stay whole on screens narrower than the 16:9 reference.
    return node(name, rect((0.5, 0.5), pos, size), look, {"type": "FitInParent"}, children=children)


def ribbon(title, width, y, col="primary", font=38):
    """The coloured banner across the top edge of a card, with the title on it (or
    bare, when the title is None and a label of its own lies over it)."""
    children = []
    if title:
        children.append(label("Caption", title[1], pos=(0, 10), size=(width - 150, 60), font=font, col="white",
                              localized=title))
    return node("Ribbon", rect((0.5, 1), (0, y), (width, 96)), image(col, sprite=sprite("Ribbon"), raycast=False),
                children=children)


def dialog(cls, title, body, buttons, size=(620, 420)):
    """A modal card with a title on a ribbon, a line of text and a row of buttons."""
    children = [ribbon(None, min(size[0] - 40, 520), 26),
                label("Title", title[1], pos=(0, size[1] / 2 + 36), size=(size[0] - 180, 60), font=38, col="white",
                      localized=title)]
    if body:
        children.append(label("Body", body[1], pos=(0, 20), size=(size[0] - 60, 160), font=28, localized=body))
    children.extend(buttons)
    return panel(cls, [card("Card", size, children=children)], modal=True)


def press_feel(node_):
    """Lets a button swell while pressed or hovered (the panel base's ButtonAnime)."""
    node_["components"].append({"type": "ButtonAnime"})
    return node_


def tile_button(name, picture, caption, localized, pos=(0, 0), size=(130, 130), style="secondary",
                anchor=(0.5, 0.5), font=22, active=True):
    """A square menu tile: an icon above a short caption."""
    lip = max(6, size[1] // 12)
    children = [node("Icon", rect((0.5, 1), (0, -size[1] * 0.36), (size[1] * 0.5, size[1] * 0.5)),
                     image("white", sprite=picture, raycast=False)),
                node("Label", rect((0, 0), anchor_max=(1, 0), offset_min=(4, lip + 4), offset_max=(-4, lip + 4 + 34)),
                     text(caption, font, "white"),
                     {"type": "LanguageTextComponent", "ChineseText": localized[0], "EnglishText": localized[1]})]
    b = button(name, None, pos, size, style, anchor, active=active, extra_children=children)
    return press_feel(b)


def showcase(picture, amount_name=None, amount="", y=40, size=150, picture_name="Picture", tint="white"):
    """A reward on a soft glow: the picture (tinted, for the white icons), and
    (optionally) its amount below it."""
    out = [icon("Glow", sprite("Glow"), pos=(0, y), size=(size * 2, size * 2)),
           icon(picture_name, picture, pos=(0, y), size=(size, size), col=tint)]
    if amount_name:
        out.append(label(amount_name, amount, pos=(0, y - size / 2 - 28), size=(360, 56), font=44, col="ink"))
    return out


def icon(name, picture, pos=(0, 0), size=(64, 64), col="white", anchor=(0.5, 0.5), active=True):
    """A picture that takes no clicks."""
    return node(name, rect(anchor, pos, size), image(col, sprite=picture, raycast=False), active=active)


def close_button(name="closeBtn", size=72, inset=14):
    """The round red X at a card's top-right corner."""
    return button(name, pos=(-inset - size / 2 + 26, -inset - size / 2 + 26), size=(size, size), style="danger",
                  anchor=(1, 1), icon=sprite("IconClose"), round_plate=True)


def modal(cls, title, card_children, size=(660, 460), fields=None, ribbon_col="primary", card_name="Card",
          extra=None):
    """A dialog over the screen beneath: a dimmed full-screen backdrop that takes
    every click, and a paper card with a ribbon title. Fields given as
    {"field": "path/under/the/card"} (or lists of them) become paths from the panel
    root; pictures ("Textures/...") and other values are kept as they are. Strings
    that are no paths (a store key) go in through `extra`."""
    children = [ribbon(title, min(size[0] - 40, 520), 26, ribbon_col)] + list(card_children)
    p = panel(cls, [card(card_name, size, children=children)], modal=True)
    def under_card(value):
        if isinstance(value, list):
            return [under_card(v) for v in value]
        if isinstance(value, str) and not value.startswith("Textures/"):
            return f"Frame/{card_name}/{value}"
        return value  # pictures and plain values
    if fields:
        comp = p["components"][-1]
        for field, value in fields.items():
            comp[field] = under_card(value)
    if extra:
        p["components"][-1].update(extra)
    return p



def write(out_dir, name, tree):
    path = os.path.join(out_dir, name + ".json")
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w", encoding="utf-8") as f:
        json.dump(tree, f, ensure_ascii=False, indent=1)
        f.write("\n")
    return path
