// Keeps the camera behind and above a car, easing after it so that bumps and quick
// turns do not shake the view. It turns with the car's heading on the ground, not
// with its pitch or roll.
#pragma once

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/object.h"

namespace fw {

class FollowCamera : public Component {
 public:
  Ref<Transform> target;
  float distance = 6.5f;        // behind the target
  float height = 2.6f;          // above the target
  float lookHeight = 1.0f;      // the camera aims this far above the target
  float followSharpness = 5;    // how quickly the position catches up, per second
  float turnSharpness = 3;      // how quickly it swings round behind, per second

  // Follows target from now on, starting right behind it.
  void SetTarget(Transform* newTarget);

 protected:
  void LateUpdate() override;

 private:
  void Place(float positionShare, float turnShare);

  Vector3 heading_{0, 0, -1};
  Ref<Transform> placedFor_;
};

}  // namespace fw
