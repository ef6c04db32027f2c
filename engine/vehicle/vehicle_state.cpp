/*
 * Picks the car being driven and copies its state into a plain struct. DrivenVehicleState joins
 * the two steps and gives no value when there is no car. The copy holds no pointer to the car, so
 * it can outlive it.
 */
#include "engine/vehicle/vehicle_state.h"

#include "engine/core/game_object.h"
#include "engine/physics/rigid_body.h"
#include "engine/vehicle/vehicle.h"
#include "engine/vehicle/vehicle_input_relay.h"
#include "engine/vehicle/vehicle_spawner.h"

namespace fw {

Vehicle* DrivenVehicle() {
  // Spawners without a current car are passed over.
  for (VehicleSpawner* spawner : FindObjectsOfType<VehicleSpawner>(true))
    if (Vehicle* car = spawner->Current()) return car;
  return FindObjectOfType<Vehicle>();
}

VehicleState ReadVehicleState(const Vehicle& vehicle) {
  VehicleState s;
  s.name = vehicle.GetGameObject()->Name();
  s.templateIndex = vehicle.templateIndex;
  s.position = vehicle.GetTransform()->Position();
  s.speed = vehicle.Speed();
  const RigidBody* body = vehicle.Body();
  s.kinematic = body && body->IsKinematic();
  // Without a relay its three values stay 0; hasRelay tells that from released pedals.
  if (const VehicleInputRelay* relay = vehicle.relay.Get()) {
    s.hasRelay = true;
    s.relayThrottle = relay->Throttle();
    s.relayBrake = relay->Brake();
    s.relaySteer = relay->Steer();
  }
  s.throttle = vehicle.Throttle();
  s.brake = vehicle.Brake();
  s.steer = vehicle.Steer();
  return s;
}

std::optional<VehicleState> DrivenVehicleState() {
  const Vehicle* car = DrivenVehicle();
  if (!car) return std::nullopt;
  return ReadVehicleState(*car);
}

}  // namespace fw
