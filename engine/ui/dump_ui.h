// What a UI subtree shows, as the headless runner's `dump ui` prints it. A node's
// keys come in this order (the first nine alphabetically, as they always have; the
// later additions after them):
//
//   "active" (own flag), "alpha" (fade groups above times the element's own colour
//   alpha), "children": [nodes], "interactable" (buttons: what a finger finds, fade
//   groups included), "name", "scale": [x, y, z], "text" (texts and 3D texts),
//   "value" (sliders; filled images' fill amount), "visible" (active in the hierarchy),
//   then "anchoredPosition": [x, y], "size": [w, h] (the rectangle as laid out, canvas
//   units), "anchorMin": [x, y], "anchorMax": [x, y], "pivot": [x, y] (UI elements),
//   "rotation" (about z, degrees), "color": [r, g, b, a] (images, texts, 3D texts:
//   the colour as set, without a button's state tint), "sprite" (images showing one:
//   the sprite's name).
//
// Keys that do not apply to a node are left out.
#pragma once

#include <nlohmann/json.hpp>

namespace fw {

class GameObject;

// Null JSON for a null root.
nlohmann::ordered_json DumpUi(const GameObject* root);

}  // namespace fw
