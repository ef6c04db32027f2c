/*
 * Registers the wheel's three tunable fields by name; captured_ and rest_ stay unregistered.
 */
#include "engine/vehicle/vehicle_wheel.h"

#include "engine/scene/reflect.h"

namespace fw {

FW_REGISTER_COMPONENT(VehicleWheel, Component) {
  t.Field("steer", &VehicleWheel::steer).Field("drive", &VehicleWheel::drive).Field("radius", &VehicleWheel::radius);
}

}  // namespace fw
