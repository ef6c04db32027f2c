// Puts the player's car in the scene: template i of the ordered list (prefab paths,
// "Vehicles/Car0"...) at the spawn point, facing the spawn heading, driven through
// the scene's input relay and followed by its follow camera. The template index is
// the garage's car id.
#pragma once

#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/object.h"

namespace fw {

class FollowCamera;
class GameObject;
class Vehicle;
class VehicleInputRelay;

class VehicleSpawner : public Component {
 public:
  std::vector<std::string> templates;
  Ref<GameObject> spawnPoint;  // unset: the spawner's own object
  float spawnHeading = 0;      // degrees about world up; 0 faces -Z
  Ref<VehicleInputRelay> relay;       // unset: the scene's relay, if any
  Ref<FollowCamera> followCamera;     // unset: the scene's follow camera, if any

  // The new driven car (the previous one is removed), or null with an error line
  // when there is no template at index or it cannot be built.
  Vehicle* Spawn(int index);
  Vehicle* Current() const { return current_.Get(); }

 private:
  Ref<Vehicle> current_;
};

}  // namespace fw
