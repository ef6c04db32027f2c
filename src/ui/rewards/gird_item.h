// One cover of the nine-grid: shown while its box is closed, gone once it opened.
#pragma once

#include <cstdint>

#include "engine/core/component.h"
#include "engine/core/game_object.h"

namespace fareway {

class GirdItem : public fw::Component {
 public:
  int32_t id = 0;
  int32_t state = 0;  // 0 covered, 1 opened
  fw::Ref<fw::GameObject> box;  // the cover

  // Keeps the state; the cover shows for 0 and hides for 1 (other values leave it).
  void UpdateState(int32_t newState);
  void InitItem();
};

}  // namespace fareway
