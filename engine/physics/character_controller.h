// A walking character's collision: an upright capsule that moves only when told
// to. Move sweeps it through the world, slides along what it meets, climbs steps up
// to stepOffset and, once on the ground, keeps to the ground over small drops and
// slopes up to slopeLimit. It is a collider, so triggers see it enter, and dynamic
// bodies are pushed aside by it.
#pragma once

#include "engine/physics/collider.h"

namespace fw {

enum CollisionFlags : int { kCollidedNone = 0, kCollidedSides = 1, kCollidedAbove = 2, kCollidedBelow = 4 };

class CharacterController : public Collider {
 public:
  CharacterController();

  float radius = 0.5f;
  float height = 2;  // end to end
  float slopeLimit = 45;   // degrees; steeper surfaces are walls
  float stepOffset = 0.3f;
  float skinWidth = 0.04f;  // gap kept from surfaces so sweeps do not start in contact

  // Moves by motion (world units, not scaled by time) and returns what was touched.
  int Move(const Vector3& motion);
  bool IsGrounded() const { return grounded_; }
  Vector3 Velocity() const { return velocity_; }  // of the last Move, per second of game time

  std::unique_ptr<btCollisionShape> CreateShape(const Vector3& scale, bool moving) const override;

 private:
  Vector3 Slide(Vector3 position, Vector3 motion, int& flags, bool& hitGround) const;
  bool Sweep(const Vector3& from, const Vector3& to, float& fraction, Vector3& normal) const;
  Vector3 Depenetrate(Vector3 position) const;
  Vector3 CapsuleCentre() const;

  bool grounded_ = false;
  Vector3 velocity_{0, 0, 0};
};

}  // namespace fw
