// Copies of live objects. Instantiate(original) builds a deep copy of the object and
// its subtree: names, tags, active flags, the transforms' poses and every registered
// field of every registered component. References held in those fields (objects,
// components, event targets) that point inside the subtree point at the matching
// copy; references outside it are kept. Code listeners of events and unregistered
// state are not copied: a copy starts from its components' constructors plus their
// registered fields, as a prefab instance does.
//
// The copy joins the scene like a prefab instance: under parent (local values kept)
// or at the root, then Awake and OnEnable before this returns, if it is active there.
#pragma once

namespace fw {

class GameObject;

// Null when original is null.
GameObject* Instantiate(GameObject* original, GameObject* parent = nullptr);

}  // namespace fw
