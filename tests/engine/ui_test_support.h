// Small builders shared by the UI tests: a canvas, and elements placed by their
// lower-left corner in canvas units (y up), the way a layout is usually described.
#pragma once

#include <string>

#include "engine/core/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_scaler.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"

namespace fw::uitest {

inline RectTransform* Rt(GameObject* go) { return dynamic_cast<RectTransform*>(go->GetTransform()); }

inline GameObject* MakeCanvas(const std::string& name = "Canvas", int sortOrder = 0,
                              Vector2 reference = {1280, 720}, float match = 0) {
  GameObject* go = GameObject::Create(name);
  go->AddComponent<Canvas>()->sortOrder = sortOrder;
  auto* scaler = go->AddComponent<CanvasScaler>();
  scaler->SetReferenceResolution(reference);
  scaler->SetMatchWidthOrHeight(match);
  return go;
}

// An element covering its whole parent, inset by the given offsets.
inline GameObject* MakeStretched(const std::string& name, GameObject* parent, Vector2 offsetMin = {0, 0},
                                 Vector2 offsetMax = {0, 0}) {
  GameObject* go = GameObject::Create(name, parent);
  auto* rt = go->AddComponent<RectTransform>();
  rt->SetAnchorMin({0, 0});
  rt->SetAnchorMax({1, 1});
  rt->SetOffsetMin(offsetMin);
  rt->SetOffsetMax(offsetMax);
  return go;
}

// An element whose lower-left corner is at (x, y) of its parent's rectangle.
inline GameObject* MakeBox(const std::string& name, GameObject* parent, float x, float y, float w, float h) {
  GameObject* go = GameObject::Create(name, parent);
  auto* rt = go->AddComponent<RectTransform>();
  rt->SetAnchorMin({0, 0});
  rt->SetAnchorMax({0, 0});
  rt->SetPivot({0, 0});
  rt->SetSizeDelta({w, h});
  rt->SetAnchoredPosition({x, y});
  return go;
}

// A full-screen panel with a background image: it shields whatever lies beneath.
inline GameObject* MakePanel(const std::string& name, GameObject* parent) {
  GameObject* go = MakeStretched(name, parent);
  go->AddComponent<Image>();
  return go;
}

inline Button* MakeButton(const std::string& name, GameObject* parent, float x, float y, float w, float h,
                          int* clicks = nullptr) {
  GameObject* go = MakeBox(name, parent, x, y, w, h);
  go->AddComponent<Image>();
  auto* button = go->AddComponent<Button>();
  if (clicks) button->onClick.AddListener([clicks] { ++*clicks; });
  return button;
}

}  // namespace fw::uitest
