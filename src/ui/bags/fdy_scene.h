// The live copy of the bag-rain offer (tagged "FDY"): opens FDYPanel when it starts.
// The panel destroys it when it closes.
#pragma once

#include "engine/core/component.h"

namespace fareway {

class FDYScene : public fw::Component {
 protected:
  void Start() override;
};

}  // namespace fareway
