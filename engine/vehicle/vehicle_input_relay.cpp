/*
 * Clamps control values as they are stored, for a vehicle to read on its physics steps; a value
 * stays until it is set again, so letting go of a control must send 0.
 */
#include "engine/vehicle/vehicle_input_relay.h"

#include <algorithm>

#include "engine/scene/reflect.h"

namespace fw {

// A throttle of -1 is stored as 0.
void VehicleInputRelay::SetThrottle(float value) { throttle_ = std::clamp(value, 0.0f, 1.0f); }
void VehicleInputRelay::SetBrake(float value) { brake_ = std::clamp(value, 0.0f, 1.0f); }
void VehicleInputRelay::SetSteer(float value) { steer_ = std::clamp(value, -1.0f, 1.0f); }

FW_REGISTER_COMPONENT(VehicleInputRelay, Component) {
  t.Setter("throttle", &VehicleInputRelay::SetThrottle)
      .Setter("brake", &VehicleInputRelay::SetBrake)
      .Setter("steer", &VehicleInputRelay::SetSteer)
      .Method("SetThrottle", &VehicleInputRelay::SetThrottle)
      .Method("SetBrake", &VehicleInputRelay::SetBrake)
      .Method("SetSteer", &VehicleInputRelay::SetSteer);
}

}  // namespace fw
