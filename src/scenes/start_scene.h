// The start scene's controller: music, then the start panel, whose bar opens the menu.
#pragma once

#include "engine/core/component.h"

namespace fareway {

class StartScene : public fw::Component {
 protected:
  void Start() override;
};

}  // namespace fareway
