// The on-screen pedals and steering buttons write here; the car driven with this
// relay copies the three values into its own inputs on every physics step, so a
// value stays in force until it is set again.
#pragma once

#include "engine/core/component.h"

namespace fw {

class VehicleInputRelay : public Component {
 public:
  void SetThrottle(float value);  // 0..1
  void SetBrake(float value);     // 0..1
  void SetSteer(float value);     // -1..1, negative = left

  float Throttle() const { return throttle_; }
  float Brake() const { return brake_; }
  float Steer() const { return steer_; }

 private:
  float throttle_ = 0;
  float brake_ = 0;
  float steer_ = 0;
};

}  // namespace fw
