// The first scene (build index 0): opens the start scene (build index 1) at once,
// until the privacy gate takes its place.
#pragma once

#include "engine/core/component.h"

namespace fareway {

class FirstScene : public fw::Component {
 protected:
  void Start() override;
};

}  // namespace fareway
