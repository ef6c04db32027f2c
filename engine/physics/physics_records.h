// What the physics world keeps for each enabled collider and body, and how it
// keeps Bullet in step with the components. Internal to the physics folder.
//
// A component reaches its record through its PhysicsHandle; a collider reaches the
// body it is part of (or that a trigger rides on) the same way, so a body that left
// the world is never dereferenced. A record points back at its component, which is
// alive for as long as the record: the component's OnDisable removes the record.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include <btBulletDynamicsCommon.h>

#include "engine/core/math.h"
#include "engine/physics/physics_handle.h"
#include "engine/physics/record_table.h"

namespace fw {

class Collider;
class RigidBody;

namespace detail {

struct ColliderRecord {
  enum class Kind { Static, Part, Trigger, Character };

  PhysicsHandle handle;
  Collider* collider = nullptr;
  uint64_t serial = 0;
  Kind kind = Kind::Static;
  PhysicsHandle owner;  // the body a part belongs to, or that a trigger rides on
  bool resolved = false;
  std::unique_ptr<btCollisionShape> shape;
  std::unique_ptr<btCollisionObject> object;  // static, trigger and character colliders
  uint64_t poseKey = 0;
  btDbvtNode* leaf = nullptr;  // a trigger that rides on no body: its place in the trigger tree

  bool Moving() const { return owner.IsSet() || kind == Kind::Character; }
};

struct BodyRecord {
  PhysicsHandle handle;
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

// What a Bullet object's user pointer points at.
inline constexpr int kTagCollider = 1;
inline constexpr int kTagBody = 2;

inline ColliderRecord* RecordOfObject(const btCollisionObject* o) {
  return o && o->getUserIndex() == kTagCollider ? static_cast<ColliderRecord*>(o->getUserPointer()) : nullptr;
}
inline BodyRecord* BodyOfObject(const btCollisionObject* o) {
  return o && o->getUserIndex() == kTagBody ? static_cast<BodyRecord*>(o->getUserPointer()) : nullptr;
}

class Records {
 public:
  explicit Records(btDiscreteDynamicsWorld& world) : world_(world) {}
  ~Records();
  Records(const Records&) = delete;
  Records& operator=(const Records&) = delete;

  void Add(Collider& collider);
  void Remove(Collider& collider);
  void Add(RigidBody& body);
  void Remove(RigidBody& body);
  void SetKinematic(RigidBody& body, bool kinematic);
  void AddAction(RigidBody& body, btActionInterface* action);
  void RemoveAction(btActionInterface* action);
  void ReapplyBodyParams();  // after a change of gravity, which Bullet keeps per body

  // New colliders, bodies and owners, switched triggers and rebuilt compounds.
  void Sync();
  // Objects moved by code: static colliders, triggers and kinematic bodies follow,
  // dynamic bodies are teleported.
  void PullPoses();
  void PullPose(ColliderRecord& record);
  // Dynamic bodies write their poses back to their objects.
  void PushPoses();

  const RecordTable<ColliderRecord>& Colliders() const { return colliders_; }
  const RecordTable<BodyRecord>& Bodies() const { return bodies_; }
  ColliderRecord* Find(PhysicsHandle collider) const { return colliders_.Find(collider); }
  // Trigger and character colliders with a Bullet object, in the order they got it.
  const std::vector<ColliderRecord*>& Triggers() const { return triggers_; }
  const std::vector<ColliderRecord*>& Characters() const { return characters_; }
  // The triggers that ride on no body, by their bounds: what a moving object can enter.
  const btDbvt& StandingTriggers() const { return standingTriggers_; }

 private:
  BodyRecord* FindBody(const RigidBody& body) const;
  BodyRecord* OwnerFor(const Collider& collider) const;
  void DropObject(ColliderRecord& r);
  void DetachFromOwner(ColliderRecord& r);
  bool MakeShape(ColliderRecord& r, bool moving);
  void Resolve(ColliderRecord& r);
  void Rebuild(BodyRecord& b);
  void AddToWorld(BodyRecord& b);
  void ApplyMotionType(BodyRecord& b);
  void ApplyParams(BodyRecord& b);
  void PlaceInTriggerTree(ColliderRecord& r);

  btDiscreteDynamicsWorld& world_;
  RecordTable<ColliderRecord> colliders_;
  RecordTable<BodyRecord> bodies_;
  std::vector<ColliderRecord*> unresolved_;
  std::vector<ColliderRecord*> triggers_, characters_;
  std::vector<ColliderRecord*> moved_;  // kept for its capacity
  struct TriggerSwitch {
    const bool* isTrigger;  // the collider's field
    ColliderRecord* record;
    bool built;  // what the record was built as
  };
  std::vector<TriggerSwitch> switches_;  // the built colliders, in creation order
  bool switchesStale_ = true;
  btDbvt standingTriggers_;
  bool allOwnersDirty_ = false;
  uint64_t nextSerial_ = 1;
};

}  // namespace detail
}  // namespace fw
