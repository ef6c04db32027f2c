// Collision shapes. A collider belongs to the nearest RigidBody on its object or an
// ancestor; without one it is static (it still follows its object when code moves
// it). A trigger collider has no contact response: it reports each collider that
// starts overlapping it, once per entry, through OnTriggerEnter on both objects.
// Overlaps between two colliders that are both static are never reported, so a
// collider that code moves around and that should meet triggers needs a (kinematic)
// RigidBody. Shapes are sized by the object's scale when the collider is enabled;
// a change of isTrigger takes effect at the next physics step.
#pragma once

#include <array>
#include <memory>
#include <utility>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/physics/physics_handle.h"

class btCollisionShape;

namespace fw {

class RigidBody;

namespace detail {
class Records;
}

class Collider : public Component {
 public:
  bool isTrigger = false;
  Vector3 center{0, 0, 0};  // of the shape, in the object's local space
  float friction = 0.6f;
  float bounciness = 0;

  // The body this collider is part of, or null for a static collider.
  RigidBody* AttachedRigidBody() const;

  // The Bullet shape for the object's current scale; null (with an error line) when
  // the collider cannot make one. moving: the shape goes into a dynamic body.
  virtual std::unique_ptr<btCollisionShape> CreateShape(const Vector3& scale, bool moving) const = 0;

  // The physics world's record of this collider (PhysicsWorld::ColliderAt); unset
  // while it is disabled.
  PhysicsHandle Handle() const { return handle_; }

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class detail::Records;
  PhysicsHandle handle_;
};

class BoxCollider : public Collider {
 public:
  Vector3 size{1, 1, 1};
  std::unique_ptr<btCollisionShape> CreateShape(const Vector3& scale, bool moving) const override;
};

class SphereCollider : public Collider {
 public:
  float radius = 0.5f;
  std::unique_ptr<btCollisionShape> CreateShape(const Vector3& scale, bool moving) const override;
};

enum class CapsuleAxis { X, Y, Z };

class CapsuleCollider : public Collider {
 public:
  float radius = 0.5f;
  float height = 2;  // end to end, caps included
  CapsuleAxis direction = CapsuleAxis::Y;
  std::unique_ptr<btCollisionShape> CreateShape(const Vector3& scale, bool moving) const override;
};

inline auto FwEnumNames(CapsuleAxis) {
  return std::array{std::pair{"X", CapsuleAxis::X}, std::pair{"Y", CapsuleAxis::Y},
                    std::pair{"Z", CapsuleAxis::Z}};
}

}  // namespace fw
