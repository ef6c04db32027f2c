/*
 * Finds a graphic's rectangle by casting its object's transform, and its canvas through that
 * rectangle; without a RectTransform both are null.
 */
#include "engine/ui/graphic.h"

#include "engine/core/game_object.h"
#include "engine/scene/reflect.h"
#include "engine/ui/rect_transform.h"

namespace fw {

// Derived destructors call this one, so it needs a body although it is pure virtual.
Graphic::~Graphic() = default;

RectTransform* Graphic::GetRectTransform() const { return dynamic_cast<RectTransform*>(GetTransform()); }

Canvas* Graphic::GetCanvas() const {
  const RectTransform* rt = GetRectTransform();
  return rt ? rt->GetCanvas() : nullptr;
}

FW_REGISTER_COMPONENT(Graphic, Component) {
  t.Field("color", &Graphic::color).Field("raycastTarget", &Graphic::raycastTarget);
}

}  // namespace fw
