// One skin of the video skin shop: its card with the unlock button (a video) or the
// unlocked mark. id is the skin's number and its place in the shop's item list. The
// button finds the shop when pressed, never while the shop is being made.
#pragma once

#include <cstdint>

#include "engine/core/component.h"
#include "engine/ui/button.h"

namespace fareway {

class UnlockSkinItem : public fw::Component {
 public:
  int32_t id = 0;
  int32_t state = 0;  // 0 locked, 1 unlocked, 2 unlocked and in use
  fw::Ref<fw::Button> unlockBtn;
  fw::Ref<fw::Button> unlockedBtn;

  // Locked shows the unlock button, owned or in use the unlocked mark; an unknown
  // state changes neither.
  void UpdateState(int newState);

 protected:
  void Awake() override;
};

}  // namespace fareway
