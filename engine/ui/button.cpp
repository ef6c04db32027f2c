/*
 * Turns pointer events into a click callback and a state colour on a graphic. The handlers just
 * record hover and press, and ApplyTint derives the colour from those flags and the current
 * interactability. LateUpdate repeats that, so a changed field or fade group shows without a
 * pointer event.
 */
#include "engine/ui/button.h"

#include "engine/core/game_object.h"
#include "engine/scene/reflect.h"
#include "engine/ui/fade_group.h"

namespace fw {

bool Button::IsInteractable() const {
  return interactable && FadeGroup::EffectOn(GetGameObject()).interactable;
}

void Button::OnPointerEnter(const PointerEventData&) {
  hovered_ = true;
  ApplyTint();
}

void Button::OnPointerExit(const PointerEventData&) {
  hovered_ = false;
  ApplyTint();
}

void Button::OnPointerDown(const PointerEventData&) {
  pressed_ = true;
  ApplyTint();
}

void Button::OnPointerUp(const PointerEventData&) {
  pressed_ = false;
  ApplyTint();
}

void Button::OnPointerClick(const PointerEventData&) {
  if (!IsActiveAndEnabled() || !IsInteractable()) return;
  onClick.Invoke();  // may destroy this button: nothing of it is touched after
}

void Button::OnDisable() {
  // A button disabled while held would otherwise come back still tinted as pressed.
  hovered_ = pressed_ = false;
  ApplyTint();
}

void Button::ApplyTint() {
  Graphic* target = targetGraphic.Get();
  // The own graphic stands in only when no reference was set; a set one that yields nothing leaves
  // the button untinted.
  if (!target && !targetGraphic.IsSet()) target = GetComponent<Graphic>();
  if (!target) return;
  if (transition != ButtonTransition::ColorTint) {
    // White clears a tint left from before the transition was changed.
    target->SetTint(Color::White());
    return;
  }
  // Disabled outranks pressed, and pressed outranks hovered.
  target->SetTint(!IsInteractable() ? disabledColor
                  : pressed_        ? pressedColor
                  : hovered_        ? highlightedColor
                                    : normalColor);
}

FW_REGISTER_COMPONENT(Button, Component) {
  t.Field("interactable", &Button::interactable)
      .Field("onClick", &Button::onClick)
      .Field("targetGraphic", &Button::targetGraphic)
      .Field("transition", &Button::transition)
      .Field("normalColor", &Button::normalColor)
      .Field("highlightedColor", &Button::highlightedColor)
      .Field("pressedColor", &Button::pressedColor)
      .Field("disabledColor", &Button::disabledColor);
}

}  // namespace fw
