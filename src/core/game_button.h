// Forwards raw pointer events to callbacks: the press-and-hold controls (pedals,
// steering) use it. Pointer exit does nothing.
#pragma once

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/ui/pointer_handler.h"

namespace fareway {

class GameButton : public fw::Component, public fw::PointerHandler {
 public:
  fw::Event onPointerDown;
  fw::Event onPointerUp;
  fw::Event onPointerEnter;

  void OnPointerDown(const fw::PointerEventData&) override { onPointerDown.Invoke(); }
  void OnPointerUp(const fw::PointerEventData&) override { onPointerUp.Invoke(); }
  void OnPointerEnter(const fw::PointerEventData&) override { onPointerEnter.Invoke(); }
};

}  // namespace fareway
