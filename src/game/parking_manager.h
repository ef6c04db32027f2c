// The trigger zone of a passenger stop ("Parking" at a pickup, "ParkingDrop" at a
// drop). A stop's children: 0 the passenger's walk target, 1 the passenger, then the
// zone, whose own children are the stop's markers.
//
// The car driving in (its "Underside") is seen once: the zone switches off, the car is
// frozen for 4 s while the passenger walks to the walk target, and each hold ends with
// the fare of 500 paid into "TotalEarning". The passenger meets the car at its door. A hold cut short by leaving the ride pays
// its fare as the zone goes, so every hold pays exactly once. At a pickup the drop
// stop is chosen, the timer gains 50 s and the markers go; at a drop the level is won
// 1.5 s later, unless a result is already shown.
#pragma once

#include "engine/core/component.h"
#include "engine/core/coroutine.h"
#include "engine/core/object.h"
#include "engine/core/transform.h"

namespace fw {
class RigidBody;
}

namespace fareway {

class TimeScript;

class ParkingManager : public fw::Component {
 public:
  fw::Ref<fw::Transform> target;  // the walk target, the stop's child 0
  bool _Move_People = false;      // the car has come
  int j = 1;                      // the drop's count; the first step past 1 wins
  fw::Ref<fw::RigidBody> rig_Body;
  fw::Ref<TimeScript> TimeIncrement;

  static constexpr int kFare = 500;
  static constexpr float kHold = 4.0f;     // seconds the car is held
  static constexpr float kWinDelay = 1.5f;
  static constexpr float kTimeBonus = 50;  // seconds a pickup adds

 protected:
  void Start() override;
  void Update() override;
  void OnTriggerEnter(fw::Collider& other) override;
  void OnDestroy() override;

 private:
  fw::GameObject* Stop() const;  // the zone's parent
  fw::GameObject* Passenger() const;
  void CarEntered(fw::Collider& underside);
  // The passenger gets in at the car's door on the kerb side: at a pickup the walk
  // target moves to that door (or as far toward it as the hold leaves time for), at a
  // drop the passenger steps out of it and walks to where it stood.
  void MeetAtDoor(const fw::GameObject& car, bool drop);
  fw::Coroutine Release();
  fw::Coroutine Drop();
  void PayFare();  // the held car's fare, once

  bool fareDue_ = false;  // a car is held and its fare not paid yet
};

}  // namespace fareway
