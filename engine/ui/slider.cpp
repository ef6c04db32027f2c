/*
 * Keeps a number and shows it by moving the anchors of the fill and handle rectangles. Changes to
 * the value go through Set, which clamps, stores, redraws and then raises the event if asked to. A
 * pointer position becomes a fraction of the bar's length and reaches Set through
 * SetNormalizedValue. The range setters run the current value through Set again without an event.
 */
#include "engine/ui/slider.h"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/scene/reflect.h"
#include "engine/ui/fade_group.h"

namespace fw {

namespace {
bool Vertical(SliderDirection d) { return d == SliderDirection::BottomToTop || d == SliderDirection::TopToBottom; }
bool Reversed(SliderDirection d) { return d == SliderDirection::RightToLeft || d == SliderDirection::TopToBottom; }
}  // namespace

float Slider::Clamp(float v) const {
  // std::clamp needs its bounds in order, and they may be crossed while one is set before the
  // other: a minimum of 5 with the maximum still 1 clamps to 1..5.
  v = std::clamp(v, std::min(min_, max_), std::max(min_, max_));
  return wholeNumbers_ ? std::round(v) : v;
}

void Slider::Set(float value, bool notify) {
  const float clamped = Clamp(value);
  const bool changed = clamped != value_;
  value_ = clamped;
  // Redrawn even when the value stays the same, because a new range moves it: 5 is at 0.5 in 0..10
  // but at 0.25 in 0..20.
  UpdateVisuals();
  if (changed && notify) onValueChanged.Invoke();
}

void Slider::SetValue(float value) { Set(value, true); }
void Slider::SetValueWithoutNotify(float value) { Set(value, false); }

void Slider::SetMinValue(float v) {
  min_ = v;
  Set(value_, false);
}

void Slider::SetMaxValue(float v) {
  max_ = v;
  Set(value_, false);
}

void Slider::SetWholeNumbers(bool whole) {
  wholeNumbers_ = whole;
  Set(value_, false);
}

float Slider::NormalizedValue() const {
  // An empty range counts as 0 rather than dividing by zero. A crossed range still works, as both
  // signs cancel: 5 between 10 and 0 gives 0.5.
  return max_ == min_ ? 0.0f : std::clamp((value_ - min_) / (max_ - min_), 0.0f, 1.0f);
}

void Slider::SetNormalizedValue(float normalized) { SetValue(Lerp(min_, max_, Clamp01(normalized))); }

bool Slider::IsInteractable() const {
  return interactable && FadeGroup::EffectOn(GetGameObject()).interactable;
}

void Slider::UpdateVisuals() {
  const float n = NormalizedValue();
  const int axis = Vertical(direction) ? 1 : 0;
  const bool reversed = Reversed(direction);
  if (RectTransform* fill = fillRect.Get()) {
    Vector2 lo = fill->AnchorMin(), hi = fill->AnchorMax();
    // Reversed directions grow from the far end: 0.25 from right to left spans the anchors 0.75 to
    // 1. The other axis keeps its anchors.
    lo[axis] = reversed ? 1 - n : 0;
    hi[axis] = reversed ? 1 : n;
    fill->SetAnchorMin(lo);
    fill->SetAnchorMax(hi);
  }
  if (RectTransform* handle = handleRect.Get()) {
    Vector2 lo = handle->AnchorMin(), hi = handle->AnchorMax();
    lo[axis] = hi[axis] = reversed ? 1 - n : n;
    handle->SetAnchorMin(lo);
    handle->SetAnchorMax(hi);
  }
}

void Slider::SetFromPointer(Vector2 screen) {
  // The bar is the area the fill (or the handle) stretches over: its parent.
  RectTransform* area = fillRect ? fillRect->ParentRect() : handleRect ? handleRect->ParentRect() : nullptr;
  // Without either rectangle, or when it has no parent rectangle, the slider's own rectangle is
  // the bar.
  if (!area) area = dynamic_cast<RectTransform*>(GetTransform());
  if (!area) return;
  const auto local = area->ScreenToLocal(screen);
  if (!local) return;
  const Rect r = area->LocalRect();
  const int axis = Vertical(direction) ? 1 : 0;
  const float size = axis ? r.height : r.width;
  if (size <= 0) return;
  // On a bar from -50 to 50, a local x of -25 gives 0.25, or 0.75 when reversed.
  // SetNormalizedValue clamps a pointer dragged past either end.
  float n = ((*local)[axis] - r.Min()[axis]) / size;
  if (Reversed(direction)) n = 1 - n;
  SetNormalizedValue(n);
}

void Slider::OnPointerDown(const PointerEventData& event) {
  if (IsInteractable()) SetFromPointer(event.position);
}

void Slider::OnDrag(const PointerEventData& event) {
  if (IsInteractable()) SetFromPointer(event.position);
}

FW_REGISTER_COMPONENT(Slider, Component) {
  // The range and value are registered through setters, so loaded values are clamped and redrawn,
  // and no listener is called.
  t.Field("interactable", &Slider::interactable)
      .Field("fillRect", &Slider::fillRect)
      .Field("handleRect", &Slider::handleRect)
      .Field("direction", &Slider::direction)
      .Field("onValueChanged", &Slider::onValueChanged)
      .Setter("minValue", &Slider::SetMinValue, &Slider::MinValue)
      .Setter("maxValue", &Slider::SetMaxValue, &Slider::MaxValue)
      .Setter("wholeNumbers", &Slider::SetWholeNumbers, &Slider::WholeNumbers)
      .Setter("value", &Slider::SetValueWithoutNotify, &Slider::Value);
}

}  // namespace fw
