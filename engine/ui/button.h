// A control that runs onClick when tapped. While it is not interactable — its own
// flag, or a fade group above that is not — it swallows taps and shows
// disabledColor. Its target graphic (its own image or text when none is set) is
// tinted by state: normal, highlighted (pointer over it), pressed, disabled.
#pragma once

#include <array>
#include <utility>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/object.h"
#include "engine/ui/graphic.h"
#include "engine/ui/pointer_handler.h"

namespace fw {

enum class ButtonTransition { None, ColorTint };

class Button : public Component, public PointerHandler {
 public:
  bool interactable = true;
  Event onClick;
  Ref<Graphic> targetGraphic;
  ButtonTransition transition = ButtonTransition::ColorTint;
  Color normalColor = Color::White();
  Color highlightedColor{0.96f, 0.96f, 0.96f, 1};
  Color pressedColor{0.78f, 0.78f, 0.78f, 1};
  Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};

  // Own flag and the fade groups above: what a finger would find.
  bool IsInteractable() const;
  bool IsPressed() const { return pressed_; }
  bool IsHighlighted() const { return hovered_; }

  void OnPointerEnter(const PointerEventData& event) override;
  void OnPointerExit(const PointerEventData& event) override;
  void OnPointerDown(const PointerEventData& event) override;
  void OnPointerUp(const PointerEventData& event) override;
  void OnPointerClick(const PointerEventData& event) override;
  bool AcceptsPointer() const override { return IsInteractable(); }

 protected:
  void OnDisable() override;
  void LateUpdate() override { ApplyTint(); }

 private:
  void ApplyTint();
  bool hovered_ = false;
  bool pressed_ = false;
};

inline auto FwEnumNames(ButtonTransition) {
  return std::array{std::pair{"None", ButtonTransition::None}, std::pair{"ColorTint", ButtonTransition::ColorTint}};
}

}  // namespace fw
