/*
 * Each LateUpdate moves the camera a share of the way to a point behind and above the target, then
 * aims it at the target. The first update for a new target takes the full share and so snaps;
 * placedFor_ remembers which target that was done for.
 */
#include "engine/vehicle/follow_camera.h"

#include <cmath>

#include "engine/core/game_object.h"
#include "engine/scene/reflect.h"
#include "engine/core/time.h"

namespace fw {

void FollowCamera::SetTarget(Transform* newTarget) {
  target = newTarget;
  placedFor_ = nullptr;
  LateUpdate();
}

void FollowCamera::LateUpdate() {
  Transform* t = target.Get();
  if (!t) return;
  if (placedFor_.Get() != t) {
    placedFor_ = t;
    heading_ = {0, 0, -1};
    Place(1, 1);
    return;
  }
  const float dt = Time::DeltaTime();
  // The exponential makes the easing independent of frame rate: sharpness 5 closes about 8 % of
  // the gap in 1/60 s, and two such frames equal one of 1/30 s.
  Place(1 - std::exp(-followSharpness * dt), 1 - std::exp(-turnSharpness * dt));
}

void FollowCamera::Place(float positionShare, float turnShare) {
  const Transform* t = target.Get();
  Vector3 flat = t->Forward();
  flat.y = 0;
  // A target pointing straight up or down has no ground heading, so the last one stays.
  if (glm::length(flat) > 1e-3f) {
    flat = glm::normalize(flat);
    const Vector3 blended = heading_ + (flat - heading_) * turnShare;
    if (glm::length(blended) > 1e-3f) heading_ = glm::normalize(blended);
  }
  const Vector3 focus = t->Position();
  const Vector3 wanted = focus - heading_ * distance + kUp * height;
  Transform* self = GetTransform();
  self->SetPosition(self->Position() + (wanted - self->Position()) * positionShare);
  self->LookAt(focus + kUp * lookHeight);
}

FW_REGISTER_COMPONENT(FollowCamera, Component) {
  t.Field("target", &FollowCamera::target)
      .Field("distance", &FollowCamera::distance)
      .Field("height", &FollowCamera::height)
      .Field("lookHeight", &FollowCamera::lookHeight)
      .Field("followSharpness", &FollowCamera::followSharpness)
      .Field("turnSharpness", &FollowCamera::turnSharpness);
}

}  // namespace fw
