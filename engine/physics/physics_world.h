// The 3D physics of a running game, on Bullet. Bodies and colliders are
// components (rigid_body.h, collider.h); this service steps them on the engine's
// fixed step, after every FixedUpdate, so a time scale of 0 holds every body.
//
// One step:
//   bring Bullet up to date with the components (new colliders, bodies, owners)
//   -> static colliders, triggers and kinematic bodies take their objects' poses
//      (a dynamic body whose object was moved by code is teleported there)
//   -> Bullet steps (vehicles included) -> dynamic bodies write their poses back
//   -> trigger overlaps: the begin and end events of the step are collected, then,
//      with Bullet done, delivered: OnTriggerEnter on both objects of each begin.
//
// Runs are deterministic: the same scene and inputs give the same poses, bit for
// bit, because everything is registered and walked in creation order.
#pragma once

#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <optional>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/core/service.h"
#include "engine/physics/physics_handle.h"

class btActionInterface;
class btBroadphaseProxy;
class btVector3;
class btCollisionObject;
class btDiscreteDynamicsWorld;

namespace fw {

class Collider;
class RigidBody;
class Runtime;

struct NativeRayHit;

inline constexpr float kNoDistanceLimit = std::numeric_limits<float>::infinity();

struct RaycastHit {
  Vector3 point{0, 0, 0};
  Vector3 normal{0, 1, 0};
  float distance = 0;
  Collider* collider = nullptr;
  RigidBody* rigidBody = nullptr;  // null for static colliders
};

// A trigger overlap that began or ended in a step. Components hear of begins
// through OnTriggerEnter; ends are in the list only.
struct TriggerEvent {
  enum class Kind { Begin, End };
  Kind kind = Kind::Begin;
  Ref<Collider> trigger;
  Ref<Collider> other;
};

class PhysicsWorld final : public Service {
 public:
  explicit PhysicsWorld(Runtime& runtime);
  ~PhysicsWorld() override;

  int Order() const override { return -100; }  // bodies settle before other services look at them
  void FixedStep(float dt) override;

  Vector3 Gravity() const;
  void SetGravity(const Vector3& gravity);
  int64_t StepCount() const;

  // The closest collider along the ray. Triggers are skipped unless hitTriggers;
  // a ray that starts inside a collider does not hit that collider.
  std::optional<RaycastHit> Raycast(const Vector3& origin, const Vector3& direction,
                                    float maxDistance = kNoDistanceLimit, bool hitTriggers = false);

  // Brings Bullet up to date with the components now rather than at the next step.
  void Sync();

  // The trigger events of the last step, in the order they were delivered.
  const std::vector<TriggerEvent>& LastTriggerEvents() const;

  // The collider whose record the handle names (Collider::Handle()); null once that
  // collider has been disabled or destroyed.
  Collider* ColliderAt(PhysicsHandle handle) const;

  // --- for the physics components and the vehicle package ---------------------------
  btDiscreteDynamicsWorld& Native();
  void Register(Collider& collider);
  void Unregister(Collider& collider);
  void Register(RigidBody& body);
  void Unregister(RigidBody& body);
  void SetKinematic(RigidBody& body, bool kinematic);
  // Actions (raycast vehicles) ride on a body and leave the world with it.
  void AddAction(RigidBody& body, btActionInterface* action);
  void RemoveAction(btActionInterface* action);
  // The collider behind a Bullet object (childIndex: the part of a body's compound).
  Collider* ColliderOf(const btCollisionObject* object, int childIndex) const;
  bool IsTrigger(const btCollisionObject* object) const;
  // The closest hit along the segment among the broadphase entries accept lets through.
  bool CastRay(const btVector3& from, const btVector3& to,
               const std::function<bool(const btBroadphaseProxy&)>& accept, NativeRayHit& hit);

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

// The current runtime's physics world (created on first use).
PhysicsWorld& Physics();
std::optional<RaycastHit> Raycast(const Vector3& origin, const Vector3& direction,
                                  float maxDistance = kNoDistanceLimit);

}  // namespace fw
