// Pointer events for any component: derive from PointerHandler next to Component
// and override the hooks you need.
//
//   class GameButton : public fw::Component, public fw::PointerHandler {
//     void OnPointerDown(const fw::PointerEventData&) override { onPointerDown.Invoke(); }
//   };
//
// The UI system hit-tests the pointer against raycast-target graphics (and against
// elements with handlers and no graphic); the event goes to the nearest object, from
// the element hit up to its canvas, that has an enabled handler — to every handler on
// that object. As on a touch screen: down and up go to the object pressed; click
// only when released over that same object.
#pragma once

#include <string_view>

#include "engine/core/math.h"

namespace fw {

enum class PointerEventType { Enter, Exit, Down, Up, Click, Drag, EndDrag };

// "enter", "exit", "down", "up", "click", "drag", "enddrag".
std::string_view PointerEventName(PointerEventType type);

struct PointerEventData {
  Vector2 position{0, 0};       // screen pixels, origin top-left
  Vector2 pressPosition{0, 0};  // where the current press began
  Vector2 delta{0, 0};          // movement since the last event (drags)
};

class PointerHandler {
 public:
  virtual ~PointerHandler() = default;

  virtual void OnPointerEnter(const PointerEventData& /*event*/) {}
  virtual void OnPointerExit(const PointerEventData& /*event*/) {}
  virtual void OnPointerDown(const PointerEventData& /*event*/) {}
  virtual void OnPointerUp(const PointerEventData& /*event*/) {}
  virtual void OnPointerClick(const PointerEventData& /*event*/) {}
  virtual void OnDrag(const PointerEventData& /*event*/) {}
  virtual void OnEndDrag(const PointerEventData& /*event*/) {}  // the finger let go after dragging

  // False while the control refuses the pointer (a button that is not interactable):
  // the tap is swallowed there and no handler of its object hears of it.
  virtual bool AcceptsPointer() const { return true; }
  // True for controls moved by dragging (sliders, scroll views): a drag that starts
  // on a child goes to the nearest one of these.
  virtual bool WantsDrag() const { return false; }
};

}  // namespace fw
