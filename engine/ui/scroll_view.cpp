/*
 * Moves a content rectangle behind a viewport: by dragging, by a requested normalized position, or
 * by the correction in LateUpdate. Each of these measures both rectangles in canvas space and
 * hands a distance to MoveContent, which converts it for the content's parent. Axis 0 is
 * horizontal and axis 1 vertical throughout. OnDrag sets dragging_ and OnEndDrag clears it, and
 * LateUpdate leaves the content alone in between.
 */
#include "engine/ui/scroll_view.h"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/scene/reflect.h"
#include "engine/core/time.h"
#include "engine/ui/canvas.h"

namespace fw {

RectTransform* ScrollView::View() const {
  if (RectTransform* v = viewport.Get()) return v;
  return dynamic_cast<RectTransform*>(GetTransform());
}

float ScrollView::Normalized(int axis) const {
  const RectTransform* c = content.Get();
  const RectTransform* v = View();
  if (!c || !v) return stored_[axis];
  const Rect cr = c->CanvasRect(), vr = v->CanvasRect();
  const float hidden = cr.Size()[axis] - vr.Size()[axis];
  // With nothing hidden the division below would be by zero or flip its sign, so the last
  // requested position is reported instead.
  if (hidden <= 1e-3f) return stored_[axis];
  // A view from 0 to 100 over content 300 high hides 200. Content starting at -200 gives 1 (its
  // top shows), content starting at 0 gives 0.
  return (vr.Min()[axis] - cr.Min()[axis]) / hidden;
}

void ScrollView::SetNormalized(int axis, float position) {
  if (movementType != ScrollMovement::Unrestricted) position = Clamp01(position);
  // Stored before the references are checked, so a position set while content is unset can still
  // be read back.
  stored_[axis] = position;
  const RectTransform* c = content.Get();
  const RectTransform* v = View();
  if (!c || !v) return;
  const Rect cr = c->CanvasRect(), vr = v->CanvasRect();
  const float hidden = cr.Size()[axis] - vr.Size()[axis];
  if (hidden <= 1e-3f) return;
  Vector2 delta{0, 0};
  // Normalized solved for the content's edge: position 0.25 with 200 hidden and the view at 0 puts
  // the content's minimum at -50.
  delta[axis] = vr.Min()[axis] - position * hidden - cr.Min()[axis];
  if (std::abs(delta[axis]) < 1e-4f) return;
  MoveContent(delta);
  onValueChanged.Invoke();
}

float ScrollView::VerticalNormalizedPosition() const { return Normalized(1); }
void ScrollView::SetVerticalNormalizedPosition(float position) { SetNormalized(1, position); }
float ScrollView::HorizontalNormalizedPosition() const { return Normalized(0); }
void ScrollView::SetHorizontalNormalizedPosition(float position) { SetNormalized(0, position); }

void ScrollView::MoveContent(Vector2 canvasDelta) {
  RectTransform* c = content.Get();
  if (!c) return;
  Vector2 local = canvasDelta;
  if (const RectTransform* parent = c->ParentRect()) {
    // Converting both ends and subtracting cancels the parent's offset, which leaves a pure
    // distance in its space.
    const auto a = parent->FromCanvasSpace({0, 0});
    const auto b = parent->FromCanvasSpace(canvasDelta);
    if (!a || !b) return;
    local = *b - *a;
  }
  c->SetAnchoredPosition(c->AnchoredPosition() + local);
}

Vector2 ScrollView::OutOfBounds() const {
  const RectTransform* c = content.Get();
  const RectTransform* v = View();
  if (!c || !v) return {0, 0};
  const Rect cr = c->CanvasRect(), vr = v->CanvasRect();
  Vector2 off{0, 0};
  for (int axis = 0; axis < 2; ++axis) {
    if (!(axis ? vertical : horizontal)) continue;
    const float hidden = cr.Size()[axis] - vr.Size()[axis];
    float target;
    if (hidden <= 0) {
      // Content smaller than the view rests against its top (vertical) or left edge.
      target = axis ? vr.YMax() - cr.height : vr.XMin();
    } else {
      // The content's minimum may lie between the view's minimum less the hidden part and the
      // view's minimum. For -200 to 0, content dragged to 30 gets an offset of -30.
      target = std::clamp(cr.Min()[axis], vr.Min()[axis] - hidden, vr.Min()[axis]);
    }
    off[axis] = target - cr.Min()[axis];
  }
  return off;
}

void ScrollView::OnEndDrag(const PointerEventData&) { dragging_ = false; }

void ScrollView::OnDrag(const PointerEventData& event) {
  dragging_ = true;  // the spring-back waits until the finger lets go
  const RectTransform* v = View();
  const Canvas* canvas = v ? v->GetCanvas() : nullptr;
  const float scale = canvas ? canvas->ScaleFactor() : 1.0f;
  // Screen y grows downwards, canvas y upwards.
  Vector2 delta{horizontal ? event.delta.x / scale : 0, vertical ? -event.delta.y / scale : 0};
  MoveContent(delta);
  // Corrected before the event, so listeners see the content already back at the edge.
  if (movementType == ScrollMovement::Clamped) MoveContent(OutOfBounds());
  onValueChanged.Invoke();
}

void ScrollView::LateUpdate() {
  if (dragging_ || movementType == ScrollMovement::Unrestricted) return;
  const Vector2 off = OutOfBounds();
  if (glm::length(off) < 1e-3f) return;
  // An exponential approach does not quite arrive, so elastic content jumps the last half unit.
  if (movementType == ScrollMovement::Clamped || glm::length(off) < 0.5f) {
    MoveContent(off);
    return;
  }
  // The share depends on elapsed time, so the speed is the same at any frame rate: with elasticity
  // 0.1, a 0.1 second frame covers about 63% of the way. The max avoids dividing by zero.
  const float step = 1 - std::exp(-Time::UnscaledDeltaTime() / std::max(elasticity, 1e-3f));
  MoveContent(off * step);
}

FW_REGISTER_COMPONENT(ScrollView, Component) {
  t.Field("content", &ScrollView::content)
      .Field("viewport", &ScrollView::viewport)
      .Field("horizontal", &ScrollView::horizontal)
      .Field("vertical", &ScrollView::vertical)
      .Field("movementType", &ScrollView::movementType)
      .Field("elasticity", &ScrollView::elasticity)
      .Field("onValueChanged", &ScrollView::onValueChanged);
}

}  // namespace fw
