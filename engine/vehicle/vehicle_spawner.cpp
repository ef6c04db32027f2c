/*
 * Replaces the driven car with one built from a chosen template. Spawn builds and checks the new
 * car first and removes the old one only afterwards, so a failed call leaves the current car in
 * place. The new car is then placed, wired to its relay and camera, and remembered in current_ for
 * the next swap.
 */
#include "engine/vehicle/vehicle_spawner.h"

#include <fmt/format.h>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/scene/reflect.h"
#include "engine/scene/prefab.h"
#include "engine/vehicle/follow_camera.h"
#include "engine/vehicle/vehicle.h"
#include "engine/vehicle/vehicle_input_relay.h"

namespace fw {

Vehicle* VehicleSpawner::Spawn(int index) {
  const std::string& owner = GetGameObject()->Name();
  // With three templates, 0 to 2 pass and 3 is refused; an empty list refuses every index.
  if (index < 0 || static_cast<size_t>(index) >= templates.size()) {
    LogError(fmt::format("VehicleSpawner '{}': no car template at index {} (the list has {})", owner, index,
                         templates.size()));
    return nullptr;
  }
  const std::string& path = templates[static_cast<size_t>(index)];
  GameObject* car = Instantiate(path);
  if (!car) {
    LogError(fmt::format("VehicleSpawner '{}': car template '{}' could not be built", owner, path));
    return nullptr;
  }
  Vehicle* vehicle = car->GetComponent<Vehicle>();
  if (!vehicle) {
    LogError(fmt::format("VehicleSpawner '{}': car template '{}' has no Vehicle on its root", owner, path));
    // The car is already built here, so without this it would linger in the scene.
    Destroy(car);
    return nullptr;
  }
  if (Vehicle* previous = current_.Get()) Destroy(previous->GetGameObject());

  const GameObject* point = spawnPoint.Get() ? spawnPoint.Get() : GetGameObject();
  car->GetTransform()->SetPosition(point->GetTransform()->Position());
  // Only the position comes from the spawn point; its own rotation is not used.
  car->GetTransform()->SetRotation(EulerDegrees({0, spawnHeading, 0}));
  vehicle->templateIndex = index;
  vehicle->relay = relay.Get() ? relay.Get() : FindObjectOfType<VehicleInputRelay>();
  if (FollowCamera* camera = followCamera.Get() ? followCamera.Get() : FindObjectOfType<FollowCamera>())
    camera->SetTarget(car->GetTransform());
  current_ = vehicle;
  return vehicle;
}

FW_REGISTER_COMPONENT(VehicleSpawner, Component) {
  t.Field("templates", &VehicleSpawner::templates)
      .Field("spawnPoint", &VehicleSpawner::spawnPoint)
      .Field("spawnHeading", &VehicleSpawner::spawnHeading)
      .Field("relay", &VehicleSpawner::relay)
      .Field("followCamera", &VehicleSpawner::followCamera)
      .Method("Spawn", &VehicleSpawner::Spawn);
}

}  // namespace fw
