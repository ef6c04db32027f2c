/*
 * Enters colliders into the physics world while they are enabled, and builds Bullet shapes for
 * boxes, spheres and capsules. Each CreateShape works the scale it is given into the dimensions,
 * by absolute value so that mirrored objects behave, and keeps radii above zero.
 */
#include "engine/physics/collider.h"

#include <algorithm>
#include <cmath>

#include <btBulletDynamicsCommon.h>

#include "engine/core/game_object.h"
#include "engine/scene/reflect.h"
#include "engine/scene/runtime.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigid_body.h"

namespace fw {

namespace {
float MaxAbs(float a, float b) { return std::max(std::abs(a), std::abs(b)); }
}  // namespace

void Collider::OnEnable() { Physics().Register(*this); }

void Collider::OnDisable() {
  // The physics world may be absent when a collider is disabled; there is then nothing to leave.
  if (auto* world = Runtime::Current().Find<PhysicsWorld>()) world->Unregister(*this);
}

// Searches from the collider's own object upwards and skips inactive bodies, so an active one
// further up can be found instead.
RigidBody* Collider::AttachedRigidBody() const {
  for (const GameObject* o = GetGameObject(); o; o = o->Parent()) {
    for (RigidBody* body : o->GetComponents<RigidBody>())
      if (body->IsActiveAndEnabled()) return body;
  }
  return nullptr;
}

std::unique_ptr<btCollisionShape> BoxCollider::CreateShape(const Vector3& scale, bool) const {
  const Vector3 half = glm::abs(size * scale) * 0.5f;
  auto box = std::make_unique<btBoxShape>(btVector3(half.x, half.y, half.z));
  // Bullet keeps its collision margin inside the box: thin boxes need a thinner one.
  const float smallest = std::min({half.x, half.y, half.z});
  // A half extent of 0.01 gets a margin of 0.005, while 0.1 is held at 0.04.
  box->setMargin(std::clamp(smallest * 0.5f, 0.001f, 0.04f));
  return box;
}

std::unique_ptr<btCollisionShape> SphereCollider::CreateShape(const Vector3& scale, bool) const {
  const float s = std::max(MaxAbs(scale.x, scale.y), std::abs(scale.z));
  return std::make_unique<btSphereShape>(std::max(radius * s, 0.001f));
}

std::unique_ptr<btCollisionShape> CapsuleCollider::CreateShape(const Vector3& scale, bool) const {
  const int axis = static_cast<int>(direction);
  const float along = std::abs(scale[axis]);
  // The two axes other than the capsule's own set the radius. Along Y with scale (1, 3, 2), radius
  // 0.5 becomes 1, and height 2 becomes 6, which leaves a cylinder of 4.
  const float across = MaxAbs(scale[(axis + 1) % 3], scale[(axis + 2) % 3]);
  const float r = std::max(radius * across, 0.001f);
  const float cylinder = std::max(height * along - 2 * r, 0.0f);
  switch (direction) {
    case CapsuleAxis::X: return std::make_unique<btCapsuleShapeX>(r, cylinder);
    case CapsuleAxis::Z: return std::make_unique<btCapsuleShapeZ>(r, cylinder);
    // Bullet's plain capsule already runs along Y, so this case leaves the switch for the return
    // below.
    case CapsuleAxis::Y: break;
  }
  return std::make_unique<btCapsuleShape>(r, cylinder);
}

FW_REGISTER_COMPONENT(Collider, Component) {
  t.Field("isTrigger", &Collider::isTrigger)
      .Field("center", &Collider::center)
      .Field("friction", &Collider::friction)
      .Field("bounciness", &Collider::bounciness);
}

FW_REGISTER_COMPONENT(BoxCollider, Collider) { t.Field("size", &BoxCollider::size); }

FW_REGISTER_COMPONENT(SphereCollider, Collider) { t.Field("radius", &SphereCollider::radius); }

FW_REGISTER_COMPONENT(CapsuleCollider, Collider) {
  t.Field("radius", &CapsuleCollider::radius)
      .Field("height", &CapsuleCollider::height)
      .Field("direction", &CapsuleCollider::direction);
}

}  // namespace fw
