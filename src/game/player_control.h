// A walking character driven by the keyboard ("Vertical" and "Horizontal" axes), for
// scenes that place one. Left Shift gives a one-frame burst. Each frame a probe two
// units ahead finds the ground below and the character is moved to its height.
#pragma once

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/physics/character_controller.h"

namespace fareway {

class PlayerControl : public fw::Component {
 public:
  struct Ray {
    fw::Vector3 origin{0, 0, 0};
    fw::Vector3 direction{0, -1, 0};
  };

  float walk = 1;
  float run = 1.5f;
  float speed = 10;
  fw::Vector3 dir{0, 0, 0};
  fw::Vector3 dirY{0, 0, 0};  // only y is written
  fw::Ref<fw::CharacterController> characterController;
  fw::Vector3 rayOrigin{0, 0, 0};
  Ray ray;

 protected:
  void Start() override;
  void Update() override;
};

}  // namespace fareway
