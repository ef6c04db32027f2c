// Conversions between the engine's glm types and Bullet's. Internal to the
// physics and vehicle folders: game code never sees Bullet types.
#pragma once

#include <btBulletDynamicsCommon.h>

#include "engine/core/math.h"

namespace fw {

inline btVector3 ToBt(const Vector3& v) { return {v.x, v.y, v.z}; }
inline Vector3 FromBt(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
inline btQuaternion ToBt(const Quaternion& q) { return {q.x, q.y, q.z, q.w}; }
inline Quaternion FromBt(const btQuaternion& q) { return Quaternion(q.w(), q.x(), q.y(), q.z()); }
inline btTransform ToBt(const Vector3& position, const Quaternion& rotation) {
  return btTransform(ToBt(rotation), ToBt(position));
}

// A ray's hit in Bullet's terms: part is the child of a body's compound, or -1.
struct NativeRayHit {
  const btCollisionObject* object = nullptr;
  int part = -1;
  float fraction = 1;
  btVector3 normal{0, 1, 0};
};

// Broadphase groups. Triggers pair with nothing in the broadphase: their overlaps
// are found after each step (physics_triggers.h), so the solver never sees them.
namespace physics_groups {
inline constexpr int kDynamic = btBroadphaseProxy::DefaultFilter;
inline constexpr int kStatic = btBroadphaseProxy::StaticFilter;
inline constexpr int kKinematic = btBroadphaseProxy::KinematicFilter;
inline constexpr int kCharacter = btBroadphaseProxy::CharacterFilter;
inline constexpr int kTrigger = 64;
inline constexpr int kSolid = kDynamic | kStatic | kKinematic | kCharacter;
}  // namespace physics_groups

}  // namespace fw
