// The prize picture under one cover of the nine-grid: coins or energy, kept at zero
// size until its box opens, then grown to full size.
#pragma once

#include <cstdint>
#include <memory>

#include "engine/core/component.h"
#include "engine/ui/image.h"
#include "engine/ui/sprite.h"

namespace fareway {

class GirdImg : public fw::Component {
 public:
  int32_t id = 0;
  int32_t type = 0;   // 1 coins, 2 energy
  int32_t state = 0;  // 1 once opened
  fw::Ref<fw::Image> reward;

  // The panel hands over the picture of this box's type (GirdPanel::GetImg).
  void InitItem(std::shared_ptr<const fw::Sprite> picture);
  // Grows the picture to full size over a second of real time.
  void ShowImg();
};

}  // namespace fareway
