// The classic flow's entry scene ("Splash"): the hub's panels leave the screen
// and the flow's own menu loads.
#pragma once

#include "engine/core/component.h"

namespace fareway {

class SplashManager : public fw::Component {
 protected:
  void Start() override;
};

}  // namespace fareway
