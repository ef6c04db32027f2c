// A prop that goes round a loop of waypoints (a jogger on the pavement): it heads for
// its current waypoint at 5 units a second, and each waypoint ("WP") its trigger
// meets moves it on to the next, back to the first after the last.
#pragma once

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/transform.h"

namespace fareway {

class WPSManager : public fw::Component {
 public:
  fw::Ref<fw::GameObject> WPSObj;  // its children are the waypoints, in order
  int i = 0;                       // the current waypoint
  fw::Ref<fw::Transform> Target;

 protected:
  void Start() override;
  void Update() override;
  void OnTriggerEnter(fw::Collider& other) override;

 private:
  fw::Transform* Waypoint(int index) const;  // null (with an error line) when missing
};

}  // namespace fareway
