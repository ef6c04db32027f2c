/*
 * Exposes the three callback events to the engine's reflection under their member names;
 * forwarding itself is inline.
 */
#include "core/game_button.h"

#include "engine/scene/reflect.h"

namespace fareway {

FW_REGISTER_COMPONENT(GameButton, fw::Component) {
  t.Field("onPointerDown", &GameButton::onPointerDown)
      .Field("onPointerUp", &GameButton::onPointerUp)
      .Field("onPointerEnter", &GameButton::onPointerEnter);
}

}  // namespace fareway
