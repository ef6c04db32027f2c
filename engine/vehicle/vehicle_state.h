// What the headless runner reports about the car being driven ("dump car").
#pragma once

#include <optional>
#include <string>

#include "engine/core/math.h"

namespace fw {

class Vehicle;

struct VehicleState {
  std::string name;        // the car root's name
  int templateIndex = -1;  // the garage id it was spawned from
  Vector3 position{0, 0, 0};
  float speed = 0;  // m/s
  bool kinematic = false;
  bool hasRelay = false;
  float relayThrottle = 0, relayBrake = 0, relaySteer = 0;  // what the pedals hold
  float throttle = 0, brake = 0, steer = 0;                 // what the car acts on
};

// The car of the scene's spawner, else the first car in the scene; null when none.
Vehicle* DrivenVehicle();
VehicleState ReadVehicleState(const Vehicle& vehicle);
std::optional<VehicleState> DrivenVehicleState();

}  // namespace fw
