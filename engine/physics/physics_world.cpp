/*
 * Runs the Bullet simulation behind one service and turns its results back into components. Calls
 * from colliders and bodies go to the records, which share the Bullet world with the trigger
 * tracker; each fixed step drives both in a set order and leaves its trigger events in a list that
 * stays readable until the next step. Ray queries sync the records first, then map the Bullet
 * object they hit to its collider.
 */
#include "engine/physics/physics_world.h"

#include <algorithm>

#include "engine/scene/runtime.h"
#include "engine/physics/bullet_convert.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_raycast.h"
#include "engine/physics/physics_records.h"
#include "engine/physics/physics_triggers.h"
#include "engine/physics/rigid_body.h"

namespace fw {

namespace groups = physics_groups;

namespace {
constexpr float kRayLimit = 10000;  // "no limit" rays stop here: far beyond any level
}  // namespace

struct PhysicsWorld::Impl {
  // Members are built top to bottom and destroyed in reverse. The world is handed pointers to the
  // four objects declared before it, so they must outlive it.
  btDefaultCollisionConfiguration configuration;
  btCollisionDispatcher dispatcher{&configuration};
  btDbvtBroadphase broadphase;
  btSequentialImpulseConstraintSolver solver;
  btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &configuration};
  detail::Records records{world};  // after the world: leaves it before it goes
  detail::TriggerTracker triggers;
  std::vector<TriggerEvent> lastEvents;
  int64_t steps = 0;

  Impl() {
    world.setGravity(btVector3(0, -9.81f, 0));
    // Static and trigger bounds are refreshed by hand when they move.
    world.setForceUpdateAllAabbs(false);
  }
};

PhysicsWorld::PhysicsWorld(Runtime&) : impl_(std::make_unique<Impl>()) {}

// Defaulted here, where Impl is a complete type, because unique_ptr needs that to delete it.
PhysicsWorld::~PhysicsWorld() = default;

Vector3 PhysicsWorld::Gravity() const { return FromBt(impl_->world.getGravity()); }

void PhysicsWorld::SetGravity(const Vector3& gravity) {
  impl_->world.setGravity(ToBt(gravity));
  impl_->records.ReapplyBodyParams();  // gravity is per body in Bullet: hand it out again
}

int64_t PhysicsWorld::StepCount() const { return impl_->steps; }

btDiscreteDynamicsWorld& PhysicsWorld::Native() { return impl_->world; }

void PhysicsWorld::Sync() { impl_->records.Sync(); }

void PhysicsWorld::FixedStep(float dt) {
  Impl& m = *impl_;
  m.records.Sync();
  m.records.PullPoses();
  // With zero substeps Bullet advances once by exactly dt, with no time carried over or
  // interpolated.
  m.world.stepSimulation(dt, 0);
  ++m.steps;
  // Must precede Collect, which pulls the poses of triggers riding on bodies from their objects.
  m.records.PushPoses();
  // Handlers run with Bullet done (they are not meant to step the world again).
  m.triggers.Collect(m.world, m.records, m.lastEvents);
  detail::TriggerTracker::Deliver(m.lastEvents);
}

// The next step refills this same vector, so copy it to keep events longer.
const std::vector<TriggerEvent>& PhysicsWorld::LastTriggerEvents() const { return impl_->lastEvents; }

Collider* PhysicsWorld::ColliderAt(PhysicsHandle handle) const {
  const detail::ColliderRecord* r = impl_->records.Find(handle);
  return r ? r->collider : nullptr;
}

std::optional<RaycastHit> PhysicsWorld::Raycast(const Vector3& origin, const Vector3& direction, float maxDistance,
                                                bool hitTriggers) {
  const float length = glm::length(direction);
  // A near-zero direction can't be normalised. The negated test also turns away a NaN distance.
  if (length < 1e-6f || !(maxDistance > 0)) return std::nullopt;
  Sync();
  // The default distance is infinite and would give an endpoint that isn't finite.
  const float reach = std::min(maxDistance, kRayLimit);
  const Vector3 dir = direction / length;
  NativeRayHit found;
  const bool hit = CastRay(ToBt(origin), ToBt(origin + dir * reach), [hitTriggers](const btBroadphaseProxy& proxy) {
    return hitTriggers || proxy.m_collisionFilterGroup != groups::kTrigger;
  }, found);
  if (!hit) return std::nullopt;
  RaycastHit out;
  // The fraction is measured along the clamped segment: 0.25 with a reach of 40 gives 10.
  out.distance = found.fraction * reach;
  out.point = origin + dir * out.distance;
  out.normal = FromBt(found.normal);
  out.collider = ColliderOf(found.object, found.part);
  if (out.collider) out.rigidBody = out.collider->AttachedRigidBody();
  return out;
}

bool PhysicsWorld::CastRay(const btVector3& from, const btVector3& to,
                           const std::function<bool(const btBroadphaseProxy&)>& accept, NativeRayHit& hit) {
  return detail::CastExactRay(impl_->world, from, to, accept, hit);
}

void PhysicsWorld::Register(Collider& collider) { impl_->records.Add(collider); }
void PhysicsWorld::Unregister(Collider& collider) { impl_->records.Remove(collider); }
void PhysicsWorld::Register(RigidBody& body) { impl_->records.Add(body); }
void PhysicsWorld::Unregister(RigidBody& body) { impl_->records.Remove(body); }
void PhysicsWorld::SetKinematic(RigidBody& body, bool kinematic) { impl_->records.SetKinematic(body, kinematic); }

void PhysicsWorld::AddAction(RigidBody& body, btActionInterface* action) { impl_->records.AddAction(body, action); }
void PhysicsWorld::RemoveAction(btActionInterface* action) { impl_->records.RemoveAction(action); }

Collider* PhysicsWorld::ColliderOf(const btCollisionObject* object, int childIndex) const {
  if (const detail::ColliderRecord* r = detail::RecordOfObject(object)) return r->collider;
  if (const detail::BodyRecord* b = detail::BodyOfObject(object)) {
    // Parts are kept in the order of the compound's children, so the child index selects one
    // directly. With three parts, 1 gives the second, while -1 or 3 falls back to the first.
    if (childIndex >= 0 && static_cast<size_t>(childIndex) < b->parts.size()) return b->parts[childIndex]->collider;
    return b->parts.empty() ? nullptr : b->parts.front()->collider;
  }
  return nullptr;
}

bool PhysicsWorld::IsTrigger(const btCollisionObject* object) const {
  // A body's object carries the other tag, so it yields null here and counts as no trigger.
  const detail::ColliderRecord* r = detail::RecordOfObject(object);
  return r && r->kind == detail::ColliderRecord::Kind::Trigger;
}

// ---------------------------------------------------------------------------------

PhysicsWorld& Physics() { return Runtime::Current().Get<PhysicsWorld>(); }

// Leaves hitTriggers at its default, so triggers are skipped.
std::optional<RaycastHit> Raycast(const Vector3& origin, const Vector3& direction, float maxDistance) {
  return Physics().Raycast(origin, direction, maxDistance);
}

}  // namespace fw
