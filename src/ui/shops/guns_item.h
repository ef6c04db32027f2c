// One gun of the gun shop: its display (this object, shown while the gun is), its
// names, price and five stats as bar fills 0..1. state (0 not owned, 1 owned)
// mirrors the store and is filled in when the gun is shown.
#pragma once

#include <cstdint>
#include <string>

#include "engine/core/component.h"

namespace fareway {

class GunsItem : public fw::Component {
 public:
  int32_t id = 0;
  std::string name;
  std::string nameCh;
  int32_t price = 0;
  int32_t state = 0;
  float Damage = 0;
  float Accuracy = 0;
  float FireRate = 0;
  float Portablity = 0;
  float Bullets = 0;
};

}  // namespace fareway
