// The game scene's controller: the in-game panel as soon as the scene is built, the
// car the garage chose (its id is the spawner's template index), and a second later
// the game's operation slot offered to the host. Every level plays in this scene.
#pragma once

#include <string>

#include "engine/core/component.h"
#include "engine/core/object.h"

namespace fw {
class VehicleInputRelay;
class VehicleSpawner;
}  // namespace fw

namespace fareway {

class GameScene : public fw::Component {
 public:
  fw::Ref<fw::VehicleInputRelay> control;  // what the on-screen pedals and steering (and the keys) write
  fw::Ref<fw::VehicleSpawner> vehicleSpawner;
  std::string SaveCurrentTrainName = "CurrentDrevanCarNum";

  void ShowAd();

 protected:
  void Awake() override;
  void Start() override;
};

}  // namespace fareway
