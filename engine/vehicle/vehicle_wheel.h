// One wheel of a car: a direct child of the car root, placed where the wheel's
// centre sits with the suspension at rest. The car turns and spins this object;
// its children (tyre, rim) carry the looks.
#pragma once

#include "engine/core/component.h"
#include "engine/core/math.h"

namespace fw {

class VehicleWheel : public Component {
 public:
  bool steer = false;  // turned by the steering
  bool drive = false;  // pushed by the engine
  float radius = 0.33f;

 private:
  friend class Vehicle;
  bool captured_ = false;
  Vector3 rest_{0, 0, 0};  // local position at rest, taken when the car is first built
};

}  // namespace fw
