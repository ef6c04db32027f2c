// One vehicle on show in the garage. id is its place in GarageScene::trains and the
// index of the same car among the game scene's spawn templates; price is what
// unlocking it costs. state (0 locked, 1 unlocked) mirrors the store and is filled
// in by the garage.
#pragma once

#include <cstdint>

#include "engine/core/component.h"

namespace fareway {

class TrainItem : public fw::Component {
 public:
  int32_t id = 0;
  int32_t price = 0;
  int32_t state = 0;

  void UpdateState(int newState) { state = newState; }
};

}  // namespace fareway
