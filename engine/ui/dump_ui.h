// What a UI subtree shows, as the headless runner's `dump ui` prints it:
//
//   {"name", "active" (own flag), "visible" (active in the hierarchy),
//    "alpha" (fade groups above times the element's own colour alpha),
//    "scale": [x, y, z], "text" (texts and 3D texts), "interactable" (buttons: what a
//    finger finds, fade groups included), "value" (sliders; filled images' fill amount),
//    "children": [nodes]}
//
// Keys that do not apply to a node are left out.
#pragma once

#include <nlohmann/json.hpp>

namespace fw {

class GameObject;

// Null JSON for a null root.
nlohmann::json DumpUi(const GameObject* root);

}  // namespace fw
