// Enlarges a control while it is pressed or hovered, and brings it back after.
#pragma once

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/ui/pointer_handler.h"

namespace fareway {

class ButtonAnime : public fw::Component, public fw::PointerHandler {
 public:
  float Rate = 1.15f;
  float btnTime = 0.25f;
  fw::Vector3 BaseScale{1, 1, 1};

  void OnPointerEnter(const fw::PointerEventData&) override { Grow(); }
  void OnPointerDown(const fw::PointerEventData&) override { Grow(); }
  void OnPointerExit(const fw::PointerEventData&) override { Shrink(); }
  void OnPointerUp(const fw::PointerEventData&) override { Shrink(); }

 protected:
  void Awake() override;

 private:
  void Grow();
  void Shrink();
  void ScaleTo(fw::Vector3 scale);
};

}  // namespace fareway
