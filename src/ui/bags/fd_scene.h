// The live copy of the lucky-bag offer (tagged "FD"): opens FDPanel when it starts.
// The panel destroys it when it closes.
#pragma once

#include "engine/core/component.h"

namespace fareway {

class FDScene : public fw::Component {
 protected:
  void Start() override;
};

}  // namespace fareway
