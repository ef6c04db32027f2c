// What the in-game panel tells the driver besides the time (its GamePanel fields):
// an arrow on a dial that turns toward the stop to drive to (the one the 3D pointer
// looks at), with the distance in metres and which stop it is; while the car is held
// at a stop, what is happening and a ring that fills over the hold, with a door sound,
// the coin at the drop and the pickup's "+50 s" beside the timer; "Turn back!" near
// the edge of the city; and, once the car has pushed against something without moving
// for pinnedSeconds, the hint to hold the brake to back out. Everything runs on game
// time, so a pause holds it, and it all goes quiet once a result panel is up.
#pragma once

#include "engine/core/component.h"
#include "engine/core/object.h"

namespace fw {
class Vehicle;
}

namespace fareway {

class GamePanel;
class LookTar;

class RideHud : public fw::Component {
 public:
  float edgeWarning = 127;    // metres from the centre (either axis) where the warning starts
  float pinnedSeconds = 1.5f;

  // A car drove into a stop zone and is held there (ParkingManager).
  void StopReached(bool pickup);

  // Degrees the guide's arrow turns (counter-clockwise on screen, 0 straight up) for
  // a car heading along `forward` toward `target` from `from`; all on the ground plane.
  static float GuideAngle(fw::Vector3 forward, fw::Vector3 from, fw::Vector3 target);

 protected:
  void Update() override;

 private:
  void Guide(GamePanel& panel, const fw::Vehicle* car);
  void Stop(GamePanel& panel, float dt);
  void Edge(GamePanel& panel, const fw::Vehicle* car);
  void Pinned(GamePanel& panel, const fw::Vehicle* car, float dt);

  // Looked up once (a search of the whole scene is too dear for every frame).
  fw::Ref<LookTar> pointer_;
  fw::Ref<fw::Vehicle> car_;

  bool held_ = false;       // a stop's hold is on show
  bool pickup_ = false;
  bool coinDue_ = false;
  float heldFor_ = 0;       // seconds since the car came into the stop
  float bonusFor_ = -1;     // seconds the "+50 s" has shown; negative: not showing
  float pinnedFor_ = 0;
};

}  // namespace fareway
