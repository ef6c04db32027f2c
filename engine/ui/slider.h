// A bar with a value between minValue and maxValue (0..1 by default): the fill
// rectangle stretches to the value along the slider's direction and the handle, if
// any, sits at its end. Used as a progress bar too (then usually not interactable).
#pragma once

#include <array>
#include <utility>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/object.h"
#include "engine/ui/pointer_handler.h"
#include "engine/ui/rect_transform.h"

namespace fw {

enum class SliderDirection { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

class Slider : public Component, public PointerHandler {
 public:
  bool interactable = true;
  Ref<RectTransform> fillRect;
  Ref<RectTransform> handleRect;
  SliderDirection direction = SliderDirection::LeftToRight;
  // After every change of the value (read it with Value()).
  Event onValueChanged;

  float Value() const { return value_; }
  void SetValue(float value);              // clamped; onValueChanged when it changed
  void SetValueWithoutNotify(float value);  // clamped; no event
  // Changing the range re-clamps the value without an event (prefabs set these while
  // their listeners are still being wired).
  float MinValue() const { return min_; }
  void SetMinValue(float v);
  float MaxValue() const { return max_; }
  void SetMaxValue(float v);
  bool WholeNumbers() const { return wholeNumbers_; }
  void SetWholeNumbers(bool whole);
  float NormalizedValue() const;
  void SetNormalizedValue(float normalized);

  bool IsInteractable() const;

  // A press or drag puts the value where the pointer is along the bar.
  void OnPointerDown(const PointerEventData& event) override;
  void OnDrag(const PointerEventData& event) override;
  bool AcceptsPointer() const override { return IsInteractable(); }
  bool WantsDrag() const override { return IsInteractable(); }

 protected:
  void OnEnable() override { UpdateVisuals(); }

 private:
  float Clamp(float v) const;
  void Set(float value, bool notify);
  void SetFromPointer(Vector2 screen);
  void UpdateVisuals();

  float value_ = 0;
  float min_ = 0;
  float max_ = 1;
  bool wholeNumbers_ = false;
};

inline auto FwEnumNames(SliderDirection) {
  return std::array{std::pair{"LeftToRight", SliderDirection::LeftToRight},
                    std::pair{"RightToLeft", SliderDirection::RightToLeft},
                    std::pair{"BottomToTop", SliderDirection::BottomToTop},
                    std::pair{"TopToBottom", SliderDirection::TopToBottom}};
}

}  // namespace fw
