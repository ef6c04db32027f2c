#include "engine/physics/physics_world.h"

#include <algorithm>
#include <functional>
#include <cmath>
#include <vector>

#include <fmt/format.h>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/scene/runtime.h"
#include "engine/physics/bullet_convert.h"
#include "engine/physics/character_controller.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigid_body.h"

namespace fw {

namespace detail {

struct BodyRecord;

// What the world keeps for one enabled collider.
struct ColliderRecord {
  enum class Kind { Static, Part, Trigger, Character };

  Collider* collider = nullptr;
  uint64_t serial = 0;
  Kind kind = Kind::Static;
  BodyRecord* owner = nullptr;  // the body a part belongs to, or that a trigger rides on
  bool resolved = false;
  std::unique_ptr<btCollisionShape> shape;
  std::unique_ptr<btCollisionObject> object;  // static, trigger and character colliders
  uint64_t poseKey = 0;

  bool Moving() const { return owner != nullptr || kind == Kind::Character; }
};

struct BodyRecord {
  RigidBody* body = nullptr;
  uint64_t serial = 0;
  std::unique_ptr<btRigidBody> native;
  std::unique_ptr<btCollisionShape> compound;
  std::vector<ColliderRecord*> parts;  // compound children, in this order
  std::vector<btActionInterface*> actions;
  std::vector<std::unique_ptr<btCollisionShape>> retired;  // shapes of removed parts, still in the compound
  Vector3 comOffset{0, 0, 0};  // centre of mass from the object's origin, object axes, scaled
  bool dirty = true;
  bool inWorld = false;
  uint64_t poseKey = 0;
  // Values last handed to Bullet, to notice field changes.
  float mass = -1, drag = -1, angularDrag = -1;
  bool useGravity = false;
};

}  // namespace detail

using detail::BodyRecord;
using detail::ColliderRecord;
namespace groups = physics_groups;

namespace {

constexpr int kTagCollider = 1;  // btCollisionObject user index: what its user pointer is
constexpr int kTagBody = 2;
constexpr float kRayLimit = 10000;  // "no limit" rays stop here: far beyond any level

// Changes whenever the object or an ancestor moves, or the object changes parent.
uint64_t PoseKey(const Transform* t) {
  uint64_t key = 1469598103934665603ull;
  for (; t; t = t->Parent()) {
    key = (key ^ t->Version()) * 1099511628211ull;
    key = (key ^ static_cast<uint64_t>(reinterpret_cast<uintptr_t>(t))) * 1099511628211ull;
  }
  return key;
}

btTransform ShapeWorldTransform(const Collider& c) {
  const Transform* t = c.GetTransform();
  return ToBt(t->TransformPoint(c.center), t->Rotation());
}

btTransform BodyFrame(const Transform* t, const Vector3& centerOfMass) {
  return ToBt(t->TransformPoint(centerOfMass), t->Rotation());
}

float DampingFromDrag(float drag) { return std::clamp(1.0f - std::exp(-std::max(drag, 0.0f)), 0.0f, 1.0f); }

ColliderRecord* RecordOfObject(const btCollisionObject* o) {
  return o && o->getUserIndex() == kTagCollider ? static_cast<ColliderRecord*>(o->getUserPointer()) : nullptr;
}
BodyRecord* BodyOfObject(const btCollisionObject* o) {
  return o && o->getUserIndex() == kTagBody ? static_cast<BodyRecord*>(o->getUserPointer()) : nullptr;
}

// Collects the colliders overlapping one trigger.
class TriggerQuery final : public btCollisionWorld::ContactResultCallback {
 public:
  TriggerQuery(const ColliderRecord& trigger, std::vector<ColliderRecord*>& found)
      : trigger_(trigger), found_(found) {}

  bool needsCollision(btBroadphaseProxy* proxy) const override {
    const auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
    if (const BodyRecord* body = BodyOfObject(o)) return body != trigger_.owner;
    const ColliderRecord* other = RecordOfObject(o);
    if (!other || other == &trigger_) return false;
    if (other->owner && other->owner == trigger_.owner) return false;
    if (other->collider->GetGameObject() == trigger_.collider->GetGameObject()) return false;
    return trigger_.Moving() || other->Moving();
  }

  btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int,
                           const btCollisionObjectWrapper* w1, int, int) override {
    if (cp.getDistance() > 0) return 0;
    const btCollisionObjectWrapper* other = w0->getCollisionObject() == trigger_.object.get() ? w1 : w0;
    auto* record = static_cast<ColliderRecord*>(other->getCollisionShape()->getUserPointer());
    if (!record) record = RecordOfObject(other->getCollisionObject());  // a triangle of a mesh
    if (!record || record == &trigger_) return 0;
    if (record->owner && record->owner == trigger_.owner) return 0;
    if (found_.empty() || found_.back() != record) found_.push_back(record);
    return 0;
  }

 private:
  const ColliderRecord& trigger_;
  std::vector<ColliderRecord*>& found_;
};

// The entry of the segment from -> to (box space) into a box; false when it misses
// or starts inside.
bool RayBox(const btVector3& from, const btVector3& to, const btVector3& half, float& fraction, btVector3& normal) {
  const btVector3 d = to - from;
  float enter = 0, leave = 1;
  int axis = -1;
  float side = 0;
  for (int i = 0; i < 3; ++i) {
    if (std::abs(d[i]) < 1e-12f) {
      if (from[i] < -half[i] || from[i] > half[i]) return false;
      continue;
    }
    float t1 = (-half[i] - from[i]) / d[i];
    float t2 = (half[i] - from[i]) / d[i];
    if (t1 > t2) std::swap(t1, t2);
    if (t1 > enter) {
      enter = t1;
      axis = i;
      side = d[i] > 0 ? -1.0f : 1.0f;
    }
    leave = std::min(leave, t2);
    if (enter > leave) return false;
  }
  if (axis < 0) return false;  // inside from the start
  fraction = enter;
  normal = btVector3(0, 0, 0);
  normal[axis] = side;
  return true;
}

// Bullet's own ray test converges loosely on large convex shapes (a ground slab
// comes out decimetres off), so boxes are intersected exactly here; other shapes go
// through Bullet.
class ExactRay final : public btBroadphaseRayCallback {
 public:
  ExactRay(const btVector3& from, const btVector3& to, const std::function<bool(const btBroadphaseProxy&)>& accept,
           NativeRayHit& hit)
      : from_(from), to_(to), accept_(accept), hit_(hit) {
    btVector3 dir = to - from;
    dir.normalize();
    for (int i = 0; i < 3; ++i) {
      m_rayDirectionInverse[i] = dir[i] == 0 ? btScalar(BT_LARGE_FLOAT) : 1 / dir[i];
      m_signs[i] = m_rayDirectionInverse[i] < 0;
    }
    m_lambda_max = dir.dot(to - from);
  }

  bool process(const btBroadphaseProxy* proxy) override {
    if (!accept_(*proxy)) return true;
    const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
    const btCollisionShape* shape = object->getCollisionShape();
    const btTransform& frame = object->getWorldTransform();
    if (shape->getShapeType() == COMPOUND_SHAPE_PROXYTYPE) {
      const auto* compound = static_cast<const btCompoundShape*>(shape);
      for (int i = 0; i < compound->getNumChildShapes(); ++i)
        Test(object, compound->getChildShape(i), frame * compound->getChildTransform(i), i);
    } else {
      Test(object, shape, frame, -1);
    }
    return true;
  }

 private:
  void Test(const btCollisionObject* object, const btCollisionShape* shape, const btTransform& frame, int part) {
    float fraction = 1;
    btVector3 normal(0, 1, 0);
    if (shape->getShapeType() == BOX_SHAPE_PROXYTYPE) {
      const btTransform toLocal = frame.inverse();
      const auto* box = static_cast<const btBoxShape*>(shape);
      if (!RayBox(toLocal * from_, toLocal * to_, box->getHalfExtentsWithMargin(), fraction, normal)) return;
      normal = frame.getBasis() * normal;
    } else {
      btCollisionWorld::ClosestRayResultCallback single(from_, to_);
      single.m_closestHitFraction = hit_.fraction;
      btCollisionWorld::rayTestSingle(btTransform(btMatrix3x3::getIdentity(), from_),
                                      btTransform(btMatrix3x3::getIdentity(), to_),
                                      const_cast<btCollisionObject*>(object), shape, frame, single);
      if (!single.hasHit()) return;
      fraction = single.m_closestHitFraction;
      normal = single.m_hitNormalWorld;
    }
    if (fraction >= hit_.fraction) return;
    hit_.object = object;
    hit_.part = part;
    hit_.fraction = fraction;
    hit_.normal = normal.normalized();
  }

  btVector3 from_, to_;
  const std::function<bool(const btBroadphaseProxy&)>& accept_;
  NativeRayHit& hit_;
};

}  // namespace

struct PhysicsWorld::Impl {
  Runtime& runtime;
  btDefaultCollisionConfiguration configuration;
  btCollisionDispatcher dispatcher{&configuration};
  btDbvtBroadphase broadphase;
  btSequentialImpulseConstraintSolver solver;
  btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &configuration};

  std::vector<std::unique_ptr<ColliderRecord>> colliders;  // creation order
  std::vector<std::unique_ptr<BodyRecord>> bodies;         // creation order
  std::vector<ColliderRecord*> unresolved;
  bool allOwnersDirty = false;
  uint64_t nextSerial = 1;
  int64_t steps = 0;
  std::vector<std::pair<uint64_t, uint64_t>> overlaps;  // trigger overlaps of the last step, sorted

  explicit Impl(Runtime& rt) : runtime(rt) {
    world.setGravity(btVector3(0, -9.81f, 0));
    // Static and trigger bounds are refreshed by hand when they move.
    world.setForceUpdateAllAabbs(false);
  }

  ~Impl() {
    for (auto& b : bodies) {
      for (btActionInterface* a : b->actions) world.removeAction(a);
      if (b->inWorld) world.removeRigidBody(b->native.get());
      if (b->body) Bind(*b->body, nullptr, 0);
    }
    for (auto& c : colliders) {
      if (c->object) world.removeCollisionObject(c->object.get());
      if (c->collider) Bind(*c->collider, nullptr);
    }
  }

  // --- structure --------------------------------------------------------------------

  BodyRecord* FindBody(const RigidBody* body) const {
    for (const auto& b : bodies)
      if (b->body == body) return b.get();
    return nullptr;
  }

  BodyRecord* OwnerFor(const Collider& c) const {
    for (const GameObject* o = c.GetGameObject(); o; o = o->Parent()) {
      for (RigidBody* rb : o->GetComponents<RigidBody>())
        if (BodyRecord* record = FindBody(rb)) return record;
    }
    return nullptr;
  }

  void DropObject(ColliderRecord& r) {
    if (!r.object) return;
    world.removeCollisionObject(r.object.get());
    r.object.reset();
  }

  void DetachFromOwner(ColliderRecord& r) {
    if (r.owner && r.kind == ColliderRecord::Kind::Part) {
      std::erase(r.owner->parts, &r);
      r.owner->dirty = true;
      if (r.shape) r.owner->retired.push_back(std::move(r.shape));
    }
    r.owner = nullptr;
  }

  bool MakeShape(ColliderRecord& r, bool moving) {
    r.shape = r.collider->CreateShape(r.collider->GetTransform()->LossyScale(), moving);
    if (!r.shape) return false;
    r.shape->setUserPointer(&r);
    return true;
  }

  void Resolve(ColliderRecord& r) {
    using Kind = ColliderRecord::Kind;
    const bool character = dynamic_cast<CharacterController*>(r.collider) != nullptr;
    BodyRecord* owner = character ? nullptr : OwnerFor(*r.collider);
    if (r.resolved && owner == r.owner) return;
    DetachFromOwner(r);
    r.resolved = true;
    r.owner = owner;

    if (character || r.collider->isTrigger) {
      r.kind = character ? Kind::Character : Kind::Trigger;
      if (r.object) return;  // only the owner changed
      if (!MakeShape(r, false)) return;
      auto object = std::make_unique<btCollisionObject>();
      object->setCollisionShape(r.shape.get());
      object->setWorldTransform(ShapeWorldTransform(*r.collider));
      object->setUserPointer(&r);
      object->setUserIndex(kTagCollider);
      if (character) {
        object->setCollisionFlags(btCollisionObject::CF_KINEMATIC_OBJECT);
        object->setActivationState(DISABLE_DEACTIVATION);
        world.addCollisionObject(object.get(), groups::kCharacter, groups::kDynamic);
      } else {
        object->setCollisionFlags(btCollisionObject::CF_NO_CONTACT_RESPONSE | btCollisionObject::CF_STATIC_OBJECT);
        object->setActivationState(ISLAND_SLEEPING);
        world.addCollisionObject(object.get(), groups::kTrigger, 0);
      }
      r.object = std::move(object);
      r.poseKey = PoseKey(r.collider->GetTransform());
      return;
    }

    DropObject(r);
    if (owner) {
      r.kind = Kind::Part;
      owner->parts.push_back(&r);
      owner->dirty = true;
      return;
    }
    r.kind = Kind::Static;
    if (!MakeShape(r, false)) return;
    btRigidBody::btRigidBodyConstructionInfo info(0, nullptr, r.shape.get());
    info.m_friction = r.collider->friction;
    info.m_restitution = r.collider->bounciness;
    auto object = std::make_unique<btRigidBody>(info);
    object->setWorldTransform(ShapeWorldTransform(*r.collider));
    object->setUserPointer(&r);
    object->setUserIndex(kTagCollider);
    world.addRigidBody(object.get(), groups::kStatic, groups::kDynamic);
    r.object = std::move(object);
    r.poseKey = PoseKey(r.collider->GetTransform());
  }

  void Rebuild(BodyRecord& b) {
    RigidBody& rb = *b.body;
    const Transform* t = rb.GetTransform();
    if (b.inWorld) {
      world.removeRigidBody(b.native.get());
      b.inWorld = false;
    }
    const btTransform frame = BodyFrame(t, rb.centerOfMass);
    const btTransform toBody = frame.inverse();
    auto compound = std::make_unique<btCompoundShape>(false, static_cast<int>(b.parts.size()));
    std::vector<ColliderRecord*> built;
    for (ColliderRecord* part : b.parts) {
      if (!MakeShape(*part, true)) continue;
      compound->addChildShape(toBody * ShapeWorldTransform(*part->collider), part->shape.get());
      built.push_back(part);
    }
    b.parts = std::move(built);
    std::unique_ptr<btCollisionShape> shape = std::move(compound);
    if (b.parts.empty()) shape = std::make_unique<btSphereShape>(0.1f);  // keeps mass and inertia sane

    if (!b.native) {
      btRigidBody::btRigidBodyConstructionInfo info(1, nullptr, shape.get());
      b.native = std::make_unique<btRigidBody>(info);
      b.native->setUserPointer(&b);
      b.native->setUserIndex(kTagBody);
      b.native->setWorldTransform(frame);
      b.native->setInterpolationWorldTransform(frame);
      Bind(rb, b.native.get(), b.serial);
    } else {
      b.native->setCollisionShape(shape.get());
    }
    b.compound = std::move(shape);
    b.retired.clear();
    if (b.parts.empty()) {
      b.native->setCollisionFlags(b.native->getCollisionFlags() | btCollisionObject::CF_NO_CONTACT_RESPONSE);
    } else {
      b.native->setCollisionFlags(b.native->getCollisionFlags() & ~btCollisionObject::CF_NO_CONTACT_RESPONSE);
      // Friction and bounce of a body come from its first collider.
      b.native->setFriction(b.parts.front()->collider->friction);
      b.native->setRestitution(b.parts.front()->collider->bounciness);
    }
    b.comOffset = t->LossyScale() * rb.centerOfMass;
    b.mass = -1;  // re-apply everything
    ApplyParams(b);
    ApplyMotionType(b);
    if (rb.continuousCollision && !b.parts.empty()) {
      // The swept sphere sits at the centre of mass and stays inside the body, so it
      // never catches the ground the body rides over.
      btVector3 lo, hi;
      b.compound->getAabb(btTransform::getIdentity(), lo, hi);
      const float inside = std::min({-lo.x(), -lo.y(), -lo.z(), hi.x(), hi.y(), hi.z()});
      const float radius = std::max(inside * 0.9f, 0.01f);
      b.native->setCcdMotionThreshold(radius);
      b.native->setCcdSweptSphereRadius(radius);
    } else {
      b.native->setCcdMotionThreshold(0);
    }
    AddToWorld(b);
    b.dirty = false;
    b.poseKey = PoseKey(t);
  }

  void AddToWorld(BodyRecord& b) {
    if (b.body->IsKinematic()) {
      world.addRigidBody(b.native.get(), groups::kKinematic, groups::kDynamic);
    } else {
      world.addRigidBody(b.native.get(), groups::kDynamic, groups::kSolid);
    }
    b.inWorld = true;
  }

  void ApplyMotionType(BodyRecord& b) {
    btRigidBody& n = *b.native;
    if (b.body->IsKinematic()) {
      n.setCollisionFlags(n.getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT);
      n.setMassProps(0, btVector3(0, 0, 0));
      n.setLinearVelocity(btVector3(0, 0, 0));
      n.setAngularVelocity(btVector3(0, 0, 0));
      n.setActivationState(DISABLE_DEACTIVATION);
    } else {
      n.setCollisionFlags(n.getCollisionFlags() & ~btCollisionObject::CF_KINEMATIC_OBJECT);
      b.mass = -1;
      ApplyParams(b);
      n.forceActivationState(ACTIVE_TAG);
      n.activate(true);
    }
    n.updateInertiaTensor();
  }

  // Mass, drag and gravity, when the fields changed since they were last applied.
  void ApplyParams(BodyRecord& b) {
    RigidBody& rb = *b.body;
    btRigidBody& n = *b.native;
    if (b.drag != rb.drag || b.angularDrag != rb.angularDrag) {
      b.drag = rb.drag;
      b.angularDrag = rb.angularDrag;
      n.setDamping(DampingFromDrag(rb.drag), DampingFromDrag(rb.angularDrag));
    }
    if (rb.IsKinematic()) return;
    if (b.mass != rb.mass || b.useGravity != rb.useGravity) {
      b.mass = rb.mass;
      b.useGravity = rb.useGravity;
      const float mass = std::max(rb.mass, 0.001f);
      btVector3 inertia(0, 0, 0);
      b.compound->calculateLocalInertia(mass, inertia);
      n.setMassProps(mass, inertia);
      n.updateInertiaTensor();
      n.setFlags(rb.useGravity ? 0 : BT_DISABLE_WORLD_GRAVITY);
      n.setGravity(rb.useGravity ? world.getGravity() : btVector3(0, 0, 0));
    }
  }

  void Sync() {
    // A collider switched to or from a trigger since it was built is built again.
    for (auto& c : colliders) {
      if (!c->resolved || c->kind == ColliderRecord::Kind::Character) continue;
      if (c->collider->isTrigger == (c->kind == ColliderRecord::Kind::Trigger)) continue;
      DetachFromOwner(*c);
      DropObject(*c);
      c->resolved = false;
      Resolve(*c);
    }
    if (allOwnersDirty) {
      allOwnersDirty = false;
      unresolved.clear();
      for (auto& c : colliders) Resolve(*c);
    } else if (!unresolved.empty()) {
      const auto pending = std::move(unresolved);
      unresolved.clear();
      for (ColliderRecord* c : pending) Resolve(*c);
    }
    for (auto& b : bodies)
      if (b->dirty) Rebuild(*b);
  }

  // --- poses ------------------------------------------------------------------------

  void PullColliderPose(ColliderRecord& r) {
    if (!r.object) return;
    const uint64_t key = PoseKey(r.collider->GetTransform());
    if (key == r.poseKey) return;
    r.poseKey = key;
    r.object->setWorldTransform(ShapeWorldTransform(*r.collider));
    world.updateSingleAabb(r.object.get());
  }

  void PullPoses() {
    for (auto& c : colliders) PullColliderPose(*c);
    for (auto& b : bodies) {
      if (!b->inWorld) continue;
      ApplyParams(*b);
      const Transform* t = b->body->GetTransform();
      const uint64_t key = PoseKey(t);
      if (key == b->poseKey) continue;
      b->poseKey = key;
      const btTransform frame = BodyFrame(t, b->body->centerOfMass);
      b->native->setWorldTransform(frame);
      if (!b->body->IsKinematic()) {
        b->native->setInterpolationWorldTransform(frame);
        b->native->activate(true);
      }
      world.updateSingleAabb(b->native.get());
    }
  }

  void PushPoses() {
    for (auto& b : bodies) {
      if (!b->inWorld || b->body->IsKinematic() || !b->native->isActive()) continue;
      Transform* t = b->body->GetTransform();
      const btTransform& frame = b->native->getWorldTransform();
      const Quaternion rotation = FromBt(frame.getRotation());
      t->SetRotation(rotation);
      t->SetPosition(FromBt(frame.getOrigin()) - rotation * b->comOffset);
      b->poseKey = PoseKey(t);
    }
  }

  // --- triggers -----------------------------------------------------------------------

  struct Entry {
    Ref<Collider> trigger;
    Ref<Collider> other;
  };

  std::vector<Entry> FindTriggerEntries() {
    std::vector<std::pair<uint64_t, uint64_t>> now;
    std::vector<Entry> entries;
    std::vector<ColliderRecord*> found;
    struct Candidate {
      std::pair<uint64_t, uint64_t> key;
      ColliderRecord* trigger;
      ColliderRecord* other;
    };
    std::vector<Candidate> candidates;
    for (auto& c : colliders) {
      if (c->kind != ColliderRecord::Kind::Trigger || !c->object) continue;
      PullColliderPose(*c);
      found.clear();
      TriggerQuery query(*c, found);
      world.contactTest(c->object.get(), query);
      for (ColliderRecord* other : found) {
        const auto key = std::minmax(c->serial, other->serial);
        candidates.push_back({{key.first, key.second}, c.get(), other});
      }
    }
    std::sort(candidates.begin(), candidates.end(), [](const Candidate& a, const Candidate& b) { return a.key < b.key; });
    for (size_t i = 0; i < candidates.size(); ++i) {
      if (i > 0 && candidates[i].key == candidates[i - 1].key) continue;
      now.push_back(candidates[i].key);
      if (!std::binary_search(overlaps.begin(), overlaps.end(), candidates[i].key))
        entries.push_back({candidates[i].trigger->collider, candidates[i].other->collider});
    }
    overlaps = std::move(now);
    return entries;
  }
};

// ---------------------------------------------------------------------------------

PhysicsWorld::PhysicsWorld(Runtime& runtime) : impl_(std::make_unique<Impl>(runtime)) {}

PhysicsWorld::~PhysicsWorld() = default;

Vector3 PhysicsWorld::Gravity() const { return FromBt(impl_->world.getGravity()); }

void PhysicsWorld::SetGravity(const Vector3& gravity) {
  impl_->world.setGravity(ToBt(gravity));
  for (auto& b : impl_->bodies) b->mass = -1;  // gravity is per body in Bullet: hand it out again
}

int64_t PhysicsWorld::StepCount() const { return impl_->steps; }

btDiscreteDynamicsWorld& PhysicsWorld::Native() { return impl_->world; }

void PhysicsWorld::Sync() { impl_->Sync(); }

void PhysicsWorld::FixedStep(float dt) {
  Impl& m = *impl_;
  m.Sync();
  m.PullPoses();
  m.world.stepSimulation(dt, 0);
  ++m.steps;
  m.PushPoses();
  const auto entries = m.FindTriggerEntries();
  // Handlers may destroy, disable or move anything: every delivery re-checks its ends.
  for (const auto& e : entries) {
    Collider* trigger = e.trigger.Get();
    Collider* other = e.other.Get();
    if (!trigger || !other) continue;
    trigger->GetGameObject()->SendTriggerEnter(*other);
    trigger = e.trigger.Get();
    other = e.other.Get();
    if (trigger && other) other->GetGameObject()->SendTriggerEnter(*trigger);
  }
}

std::optional<RaycastHit> PhysicsWorld::Raycast(const Vector3& origin, const Vector3& direction, float maxDistance,
                                                bool hitTriggers) {
  const float length = glm::length(direction);
  if (length < 1e-6f || !(maxDistance > 0)) return std::nullopt;
  Sync();
  const float reach = std::min(maxDistance, kRayLimit);
  const Vector3 dir = direction / length;
  NativeRayHit found;
  const bool hit = CastRay(ToBt(origin), ToBt(origin + dir * reach), [hitTriggers](const btBroadphaseProxy& proxy) {
    return hitTriggers || proxy.m_collisionFilterGroup != groups::kTrigger;
  }, found);
  if (!hit) return std::nullopt;
  RaycastHit out;
  out.distance = found.fraction * reach;
  out.point = origin + dir * out.distance;
  out.normal = FromBt(found.normal);
  out.collider = ColliderOf(found.object, found.part);
  if (out.collider) out.rigidBody = out.collider->AttachedRigidBody();
  return out;
}

bool PhysicsWorld::CastRay(const btVector3& from, const btVector3& to,
                           const std::function<bool(const btBroadphaseProxy&)>& accept, NativeRayHit& hit) {
  hit = NativeRayHit{};
  ExactRay ray(from, to, accept, hit);
  impl_->world.getBroadphase()->rayTest(from, to, ray);
  return hit.object != nullptr;
}

void PhysicsWorld::Register(Collider& collider) {
  if (collider.record_) return;
  auto record = std::make_unique<ColliderRecord>();
  record->collider = &collider;
  record->serial = impl_->nextSerial++;
  Bind(collider, record.get());
  impl_->unresolved.push_back(record.get());
  impl_->colliders.push_back(std::move(record));
}

void PhysicsWorld::Unregister(Collider& collider) {
  ColliderRecord* r = collider.record_;
  if (!r) return;
  impl_->DetachFromOwner(*r);
  impl_->DropObject(*r);
  std::erase(impl_->unresolved, r);
  Bind(collider, nullptr);
  std::erase_if(impl_->colliders, [r](const auto& p) { return p.get() == r; });
}

void PhysicsWorld::Register(RigidBody& body) {
  if (impl_->FindBody(&body)) return;
  auto record = std::make_unique<BodyRecord>();
  record->body = &body;
  record->serial = impl_->nextSerial++;
  impl_->bodies.push_back(std::move(record));
  impl_->allOwnersDirty = true;
}

void PhysicsWorld::Unregister(RigidBody& body) {
  Impl& m = *impl_;
  BodyRecord* b = m.FindBody(&body);
  if (!b) return;
  for (btActionInterface* a : b->actions) m.world.removeAction(a);
  if (b->inWorld) m.world.removeRigidBody(b->native.get());
  for (auto& c : m.colliders) {
    if (c->owner != b) continue;
    c->owner = nullptr;
    c->resolved = false;
  }
  Bind(body, nullptr, 0);
  m.allOwnersDirty = true;
  std::erase_if(m.bodies, [b](const auto& p) { return p.get() == b; });
}

void PhysicsWorld::SetKinematic(RigidBody& body, bool kinematic) {
  body.isKinematic_ = kinematic;
  BodyRecord* b = impl_->FindBody(&body);
  if (!b || !b->native) return;
  if (b->inWorld) impl_->world.removeRigidBody(b->native.get());
  b->inWorld = false;
  if (!kinematic) {
    // A body released where code left it starts from there, at rest.
    const btTransform frame = BodyFrame(body.GetTransform(), body.centerOfMass);
    b->native->setWorldTransform(frame);
    b->native->setInterpolationWorldTransform(frame);
    b->poseKey = PoseKey(body.GetTransform());
  }
  impl_->ApplyMotionType(*b);
  b->native->setLinearVelocity(btVector3(0, 0, 0));
  b->native->setAngularVelocity(btVector3(0, 0, 0));
  b->native->clearForces();
  impl_->AddToWorld(*b);
}

void PhysicsWorld::AddAction(RigidBody& body, btActionInterface* action) {
  BodyRecord* b = impl_->FindBody(&body);
  if (!b || std::find(b->actions.begin(), b->actions.end(), action) != b->actions.end()) return;
  b->actions.push_back(action);
  impl_->world.addAction(action);
}

void PhysicsWorld::RemoveAction(btActionInterface* action) {
  for (auto& b : impl_->bodies) {
    if (std::find(b->actions.begin(), b->actions.end(), action) == b->actions.end()) continue;
    std::erase(b->actions, action);
    impl_->world.removeAction(action);
  }
}

Collider* PhysicsWorld::ColliderOf(const btCollisionObject* object, int childIndex) const {
  if (const ColliderRecord* r = RecordOfObject(object)) return r->collider;
  if (const BodyRecord* b = BodyOfObject(object)) {
    if (childIndex >= 0 && static_cast<size_t>(childIndex) < b->parts.size()) return b->parts[childIndex]->collider;
    return b->parts.empty() ? nullptr : b->parts.front()->collider;
  }
  return nullptr;
}

bool PhysicsWorld::IsTrigger(const btCollisionObject* object) const {
  const ColliderRecord* r = RecordOfObject(object);
  return r && r->kind == ColliderRecord::Kind::Trigger;
}

void PhysicsWorld::Bind(RigidBody& body, btRigidBody* native, uint64_t serial) {
  body.native_ = native;
  body.nativeSerial_ = serial;
}

void PhysicsWorld::Bind(Collider& collider, detail::ColliderRecord* record) { collider.record_ = record; }

// ---------------------------------------------------------------------------------

PhysicsWorld& Physics() { return Runtime::Current().Get<PhysicsWorld>(); }

std::optional<RaycastHit> Raycast(const Vector3& origin, const Vector3& direction, float maxDistance) {
  return Physics().Raycast(origin, direction, maxDistance);
}

}  // namespace fw
