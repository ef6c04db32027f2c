/*
 * Moves an upright capsule through the Bullet world by querying it, not by simulating it. Move
 * pushes the capsule out of whatever it already overlaps, then runs a lift, a sideways slide and a
 * vertical leg, each built on the same convex sweep, and writes the result back to the Transform.
 * The helpers work on the capsule's centre in world space; Move alone converts between that and
 * the object's position. The grounded state left by one Move decides whether the next may climb
 * steps or reach down for the ground.
 */
#include "engine/physics/character_controller.h"

#include <algorithm>
#include <cmath>

#include <btBulletDynamicsCommon.h>

#include "engine/core/game_object.h"
#include "engine/scene/reflect.h"
#include "engine/core/time.h"
#include "engine/physics/bullet_convert.h"
#include "engine/physics/physics_world.h"

namespace fw {

namespace {

// Bounds both the push-out passes and the slide legs of one call; motion left over after the last
// leg is dropped.
constexpr int kSlideIterations = 4;
constexpr float kTiny = 1e-5f;

// The closest solid surface a sweep meets, skipping the character itself, triggers
// and surfaces it is already moving away from.
class SweepQuery final : public btCollisionWorld::ClosestConvexResultCallback {
 public:
  SweepQuery(const PhysicsWorld& world, const Collider& self, const btVector3& from, const btVector3& to)
      : ClosestConvexResultCallback(from, to), world_(world), self_(self), motion_(to - from) {}

  // Replaces Bullet's default group and mask test, so the callback's own filter fields play no
  // part.
  bool needsCollision(btBroadphaseProxy* proxy) const override {
    const auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
    return proxy->m_collisionFilterGroup != physics_groups::kTrigger && world_.ColliderOf(o, -1) != &self_;
  }
  btScalar addSingleResult(btCollisionWorld::LocalConvexResult& result, bool normalInWorldSpace) override {
    // Bullet may report the normal in the hit object's space; it is turned to world space because
    // motion_ is a world vector.
    const btVector3 normal = normalInWorldSpace
                                 ? result.m_hitNormalLocal
                                 : result.m_hitCollisionObject->getWorldTransform().getBasis() * result.m_hitNormalLocal;
    // A surface parallel to the motion or facing along it is passed over without being recorded,
    // so a capsule touching a wall can still leave it or run along it.
    if (normal.dot(motion_) >= 0) return 1;
    return ClosestConvexResultCallback::addSingleResult(result, normalInWorldSpace);
  }

 private:
  const PhysicsWorld& world_;
  const Collider& self_;
  btVector3 motion_;
};

// Pushes a shape out of the solid colliders it overlaps.
class OverlapQuery final : public btCollisionWorld::ContactResultCallback {
 public:
  OverlapQuery(const PhysicsWorld& world, const Collider& self, const btCollisionObject& probe)
      : world_(world), self_(self), probe_(probe) {}

  bool needsCollision(btBroadphaseProxy* proxy) const override {
    const auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
    return proxy->m_collisionFilterGroup != physics_groups::kTrigger && world_.ColliderOf(o, -1) != &self_;
  }
  btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int,
                           const btCollisionObjectWrapper*, int, int) override {
    // Bullet's distance is negative when shapes overlap: -0.02 is a depth of 0.02.
    const float depth = -cp.getDistance();
    if (depth <= 0) return 0;
    // The normal points from the second object to the first.
    const btVector3 out = w0->getCollisionObject() == &probe_ ? cp.m_normalWorldOnB : -cp.m_normalWorldOnB;
    // Keeps the deepest contact alone, as adding up several points on one surface would push too
    // far. Depenetrate queries again for what remains.
    if (depth > deepest) {
      deepest = depth;
      push = out * depth;
    }
    return 0;
  }
  float deepest = 0;
  btVector3 push{0, 0, 0};

 private:
  const PhysicsWorld& world_;
  const Collider& self_;
  const btCollisionObject& probe_;
};

}  // namespace

// With the default height of 2 and unit scale this puts the capsule's lower end at the object's
// origin.
CharacterController::CharacterController() { center = {0, 1, 0}; }

std::unique_ptr<btCollisionShape> CharacterController::CreateShape(const Vector3& scale, bool) const {
  // The largest axis scales the whole capsule, so uneven scale cannot distort it. Bullet's height
  // leaves out the caps: height 2 and radius 0.5 give a cylinder of 1, and a height below two
  // radii gives a sphere.
  const float s = std::max({std::abs(scale.x), std::abs(scale.y), std::abs(scale.z)});
  const float r = std::max(radius * s, 0.01f);
  return std::make_unique<btCapsuleShape>(r, std::max(height * s - 2 * r, 0.0f));
}

Vector3 CharacterController::CapsuleCentre() const { return GetTransform()->TransformPoint(center); }

// Writes fraction and normal on a hit only; after a miss the caller's own starting values stand,
// which Move relies on when it tests fraction < 1. The capsule stays upright whatever the object's
// rotation.
bool CharacterController::Sweep(const Vector3& from, const Vector3& to, float& fraction, Vector3& normal) const {
  PhysicsWorld& world = Physics();
  auto shape = CreateShape(GetTransform()->LossyScale(), true);
  const btVector3 a = ToBt(from), b = ToBt(to);
  SweepQuery query(world, *this, a, b);
  const btMatrix3x3 upright = btMatrix3x3::getIdentity();
  world.Native().convexSweepTest(static_cast<btConvexShape*>(shape.get()), btTransform(upright, a),
                                 btTransform(upright, b), query);
  if (!query.hasHit()) return false;
  fraction = query.m_closestHitFraction;
  normal = glm::normalize(FromBt(query.m_hitNormalWorld));
  return true;
}

Vector3 CharacterController::Depenetrate(Vector3 position) const {
  PhysicsWorld& world = Physics();
  auto shape = CreateShape(GetTransform()->LossyScale(), true);
  btCollisionObject probe;
  probe.setCollisionShape(shape.get());
  for (int i = 0; i < kSlideIterations; ++i) {
    probe.setWorldTransform(btTransform(btMatrix3x3::getIdentity(), ToBt(position)));
    OverlapQuery query(world, *this, probe);
    world.Native().contactTest(&probe, query);
    if (query.deepest <= kTiny) break;
    // The extra hundredth carries the capsule just past the surface, so the next pass does not
    // find the same contact again.
    position += FromBt(query.push) * 1.01f;
  }
  return position;
}

Vector3 CharacterController::Slide(Vector3 position, Vector3 motion, int& flags, bool& hitGround) const {
  // A surface is walkable when its normal is upright enough: a slopeLimit of 45 degrees needs
  // normal.y of about 0.707 or more.
  const float walkable = std::cos(glm::radians(slopeLimit));
  // Judged once from the motion asked for, since a later leg may have gained a vertical part from
  // a slope.
  const bool horizontal = std::abs(motion.y) < kTiny;
  for (int i = 0; i < kSlideIterations; ++i) {
    const float length = glm::length(motion);
    if (length < kTiny) break;
    float fraction = 1;
    Vector3 normal{0, 1, 0};
    if (!Sweep(position, position + motion, fraction, normal)) {
      position += motion;
      break;
    }
    const Vector3 dir = motion / length;
    // Stops skinWidth short of the hit: length 1, fraction 0.5 and a skin of 0.04 advance 0.46.
    // The floor of 0 prevents a step backwards when the surface is nearer than the skin.
    position += dir * std::max(fraction * length - skinWidth, 0.0f);
    if (normal.y >= walkable) {
      flags |= kCollidedBelow;
      hitGround = true;
    } else if (normal.y <= -walkable) {
      flags |= kCollidedAbove;
    } else {
      flags |= kCollidedSides;
      // A wall too steep to climb: slide along it, never up it.
      if (horizontal) normal = glm::normalize(Vector3(normal.x, 0, normal.z));
    }
    // The next leg gets the unused share of the motion, less its part into the surface, so it runs
    // along what was hit.
    motion *= 1 - fraction;
    motion -= normal * glm::dot(motion, normal);
  }
  return position;
}

int CharacterController::Move(const Vector3& motion) {
  PhysicsWorld& world = Physics();
  world.Sync();
  Transform* t = GetTransform();
  const Vector3 start = t->Position();
  // Kept for the whole move, because the final position is the capsule's centre less this same
  // offset.
  const Vector3 toCentre = CapsuleCentre() - start;
  Vector3 position = Depenetrate(start + toCentre);

  int flags = kCollidedNone;
  const bool wasGrounded = grounded_;
  grounded_ = false;
  const float rise = glm::dot(motion, kUp);
  const Vector3 across = motion - kUp * rise;

  // Step up, across, then down again: low kerbs and stairs are climbed on the way.
  float lifted = 0;
  // Steps are climbed only from the ground and when not rising, so a jump gets no extra lift.
  if (wasGrounded && rise <= 0 && glm::length(across) > kTiny && stepOffset > 0) {
    float fraction = 1;
    Vector3 normal;
    const Vector3 top = position + kUp * stepOffset;
    // Under a low ceiling the lift is smaller, and the drop below must take back exactly what was
    // gained.
    lifted = Sweep(position, top, fraction, normal) ? std::max(fraction * stepOffset - skinWidth, 0.0f) : stepOffset;
    position += kUp * lifted;
  }
  bool hitGround = false;
  position = Slide(position, across, flags, hitGround);

  if (rise > 0) {
    position = Slide(position, kUp * rise, flags, hitGround);
  } else {
    // Down by what was asked and what was lifted; a character on the ground also
    // looks a step further down so it keeps to the ground over small drops.
    const float asked = -rise + lifted;
    // Asked to fall 0.1 after a full lift of 0.3, a grounded character has asked at 0.4 and reach
    // at 0.7.
    const float reach = asked + (wasGrounded ? stepOffset : 0);
    float fraction = 1;
    Vector3 normal;
    // Anything met from above counts as ground, edges included: the slope limit
    // only stops walking up what is too steep.
    if (reach > kTiny && Sweep(position, position - kUp * reach, fraction, normal) && normal.y > 0.05f) {
      position -= kUp * std::max(fraction * reach - skinWidth, 0.0f);
      flags |= kCollidedBelow;
      hitGround = true;
    } else if (reach > kTiny && fraction < 1) {
      // The sweep hit something too steep to stand on. The extra reach is not used here, so the
      // capsule goes down by no more than was asked.
      position -= kUp * std::max(std::min(fraction * reach - skinWidth, asked), 0.0f);
      flags |= kCollidedSides;
    } else {
      // Nothing lies within reach, so a character walking off a ledge falls by its own motion and
      // is not snapped down.
      position -= kUp * asked;
    }
  }
  grounded_ = hitGround && (flags & kCollidedBelow);

  t->SetPosition(position - toCentre);
  const float dt = Time::DeltaTime();
  // Measured from the distance really covered, push-out included, so a blocked character reports
  // less than it asked for. It is zero when game time stands still.
  velocity_ = dt > 0 ? (t->Position() - start) / dt : Vector3(0);
  return flags;
}

FW_REGISTER_COMPONENT(CharacterController, Collider) {
  t.Field("radius", &CharacterController::radius)
      .Field("height", &CharacterController::height)
      .Field("slopeLimit", &CharacterController::slopeLimit)
      .Field("stepOffset", &CharacterController::stepOffset)
      .Field("skinWidth", &CharacterController::skinWidth);
}

}  // namespace fw
