// Keyboard and gamepad driving through the scene's VehicleInputRelay, the same
// relay the on-screen pedals write: "Vertical" up is throttle, down (or Space) is
// brake, "Horizontal" is steering. Only changes are written, so a pedal held on
// screen is not overridden by keys nobody touches.
#pragma once

#include "engine/core/object.h"

namespace fw {

class Input;
class VehicleInputRelay;

class RelayDriver {
 public:
  // Before each frame, after the window's input has been fed.
  void Apply(const Input& input);

 private:
  VehicleInputRelay* Relay();

  Ref<VehicleInputRelay> relay_;
  int searchCooldown_ = 0;
  float throttle_ = 0, brake_ = 0, steer_ = 0;
};

}  // namespace fw
