/*
 * Recomputes the scale at start and on each late update from rectangles that leave the element's
 * own scale out, so an earlier shrink does not feed into the next result.
 */
#include "engine/ui/fit_in_parent.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/scene/reflect.h"
#include "engine/ui/rect_transform.h"

namespace fw {

float FitInParent::FitScale(Vector2 size, Vector2 room, float margin) {
  float scale = 1;
  for (int axis = 0; axis < 2; ++axis) {
    const float free = room[axis] - 2 * margin;
    // The tighter axis wins: 800x600 in 700x700 with margin 16 leaves 668, so 668/800 = 0.835. An
    // axis with no size or no free room is skipped.
    if (size[axis] > 0 && free > 0 && size[axis] > free) scale = std::min(scale, free / size[axis]);
  }
  return scale;
}

void FitInParent::Apply() {
  auto* self = dynamic_cast<RectTransform*>(GetTransform());
  const GameObject* parent = GetGameObject()->Parent();
  auto* room = parent ? dynamic_cast<const RectTransform*>(parent->GetTransform()) : nullptr;
  if (!self || !room) return;
  const float scale = FitScale(self->LocalRect().Size(), room->LocalRect().Size(), margin);
  const Vector3 now = self->LocalScale();
  // After a shrink, shrunk_ lets the fitting case write 1 once; from then on a scale set elsewhere
  // is left alone.
  if (scale < 1 || shrunk_) {
    if (now.x != scale || now.y != scale) self->SetLocalScale({scale, scale, now.z});
    shrunk_ = scale < 1;
  }
}

FW_REGISTER_COMPONENT(FitInParent, Component) { t.Field("margin", &FitInParent::margin); }

}  // namespace fw
