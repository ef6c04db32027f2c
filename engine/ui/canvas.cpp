/*
 * Derives a canvas's size in its own units from the screen and an optional scaler, and keeps the
 * canvas listed with the UI system from Awake to OnDestroy.
 */
#include "engine/ui/canvas.h"

#include "engine/core/game_object.h"
#include "engine/scene/reflect.h"
#include "engine/scene/runtime.h"
#include "engine/ui/canvas_scaler.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/screen.h"
#include "engine/ui/ui_system.h"

namespace fw {

float Canvas::ScaleFactor() const {
  const CanvasScaler* scaler = GetComponent<CanvasScaler>();
  const float scale = scaler && scaler->Enabled() ? scaler->ScaleFactor() : 1.0f;
  // Size() divides by this, so a zero or negative factor falls back to 1.
  return scale > 0 ? scale : 1.0f;
}

Vector2 Canvas::Size() const { return Screen::Size() / ScaleFactor(); }

RectTransform* Canvas::GetRectTransform() const { return dynamic_cast<RectTransform*>(GetTransform()); }

bool Canvas::IsRootCanvas() const {
  // The walk starts at the parent, so the object's own canvas does not count.
  for (const GameObject* o = GetGameObject()->Parent(); o; o = o->Parent())
    if (o->GetComponent<Canvas>()) return false;
  return true;
}

void Canvas::Awake() {
  if (!GetRectTransform()) GetGameObject()->AddComponent<RectTransform>();
  creationIndex_ = Runtime::Current().Get<UiSystem>().AddCanvas(this);
}

void Canvas::OnDestroy() {
  // Unlike Awake, this accepts that the UI system may not be there.
  if (UiSystem* ui = Runtime::Current().Find<UiSystem>()) ui->RemoveCanvas(this);
}

FW_REGISTER_COMPONENT(Canvas, Component) { t.Field("sortOrder", &Canvas::sortOrder); }

}  // namespace fw
