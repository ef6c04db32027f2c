/*
 * Works out world poses from local values by walking up the parent chain, and reports moves of
 * watched transforms. The setters end in Touch, which advances the shared counters and, where a
 * watch exists at or below, calls NoteMoved to fill the world's journal. Matrices are rebuilt
 * lazily: WorldMatrix compares stamps when read and recomputes only what is out of date.
 */
#include "engine/core/transform.h"

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/game_object.h"
#include "engine/core/world.h"

namespace fw {

Transform::~Transform() {
  // The journal holds raw pointers, so a listed transform has to leave it before it dies.
  if (World* world = World::CurrentOrNull(); world && journaled_) world->ForgetMovedPose(this);
}

void Transform::Watch() {
  ++watchers_;
  AddWatchedBelow(1);
}

void Transform::Unwatch() {
  // An extra Unwatch is ignored, which keeps the unsigned counts here and above from wrapping
  // below zero.
  if (watchers_ == 0) return;
  --watchers_;
  AddWatchedBelow(-1);
  if (watchers_ == 0 && journaled_)
    if (World* world = World::CurrentOrNull()) world->ForgetMovedPose(this);
}

void Transform::AddWatchedBelow(int64_t delta) {
  for (Transform* p = parent_; p; p = p->parent_) p->watchedBelow_ = static_cast<uint32_t>(p->watchedBelow_ + delta);
}

// Every watched transform at or below this one has a new world pose.
void Transform::NoteMoved() {
  World* world = World::CurrentOrNull();
  if (!world) return;
  if (watchers_ && !journaled_) {
    journaled_ = true;
    world->movedPoses_.push_back(this);
  }
  // Descends only into branches that contain a watch, so moving a large unwatched subtree visits
  // none of it.
  if (!watchedBelow_ || !GetGameObject()) return;
  for (const auto& child : GetGameObject()->Children()) {
    Transform* t = child->GetTransform();
    if (t->watchers_ | t->watchedBelow_) t->NoteMoved();
  }
}

Matrix4 Transform::LocalMatrix() const {
  Matrix4 m = glm::translate(Matrix4(1.0f), localPosition_);
  m *= glm::mat4_cast(localRotation_);
  return glm::scale(m, localScale_);
}

const Matrix4& Transform::WorldMatrix() const {
  if (validatedAt_ == touches_) return world_;  // nothing anywhere changed since the last check
  const Transform* parent = Parent();
  // If a change set changeStamp_ to 5 and the next read set worldStamp_ to 6, then 6 > 5 keeps the
  // matrix until another change here, a new parent or a new parent stamp.
  const bool unchanged = worldStamp_ > changeStamp_ && cachedParent_ == parent;
  if (parent) {
    // Must run before parent->worldStamp_ is read, since this call may renew that stamp.
    const Matrix4& above = parent->WorldMatrix();
    if (!unchanged || parentStamp_ != parent->worldStamp_) {
      world_ = above * LocalMatrix();
      parentStamp_ = parent->worldStamp_;
      worldStamp_ = ++stamps_;
    }
  } else if (!unchanged) {
    world_ = LocalMatrix();
    parentStamp_ = 0;
    worldStamp_ = ++stamps_;
  }
  cachedParent_ = parent;
  validatedAt_ = touches_;
  return world_;
}

Matrix4 Transform::WorldToLocal() const { return glm::inverse(LocalToWorld()); }

Vector3 Transform::Position() const {
  const Transform* parent = Parent();
  return parent ? Vector3(parent->WorldMatrix() * Vector4(localPosition_, 1.0f)) : localPosition_;
}

void Transform::SetPosition(const Vector3& world) {
  const Transform* parent = Parent();
  SetLocalPosition(parent ? Vector3(parent->WorldToLocal() * Vector4(world, 1.0f)) : world);
}

Quaternion Transform::Rotation() const {
  const Transform* parent = Parent();
  return parent ? parent->Rotation() * localRotation_ : localRotation_;
}

void Transform::SetRotation(const Quaternion& world) {
  const Transform* parent = Parent();
  SetLocalRotation(parent ? glm::inverse(parent->Rotation()) * world : world);
}

// Multiplies scales per component and ignores rotation: under a parent scaled (2, 1, 1), a unit
// child turned 90 degrees about Z still reports (2, 1, 1), though its own Y is what gets
// stretched.
Vector3 Transform::LossyScale() const {
  const Transform* parent = Parent();
  return parent ? parent->LossyScale() * localScale_ : localScale_;
}

Vector3 Transform::TransformPoint(const Vector3& local) const {
  return Vector3(WorldMatrix() * Vector4(local, 1.0f));
}

Vector3 Transform::InverseTransformPoint(const Vector3& world) const {
  return Vector3(WorldToLocal() * Vector4(world, 1.0f));
}

void Transform::LookAt(const Vector3& target, const Vector3& up) {
  const Vector3 dir = target - Position();
  // A target closer than 1e-6 gives no usable direction, so the rotation stays as it is.
  if (glm::length(dir) < 1e-6f) return;
  SetRotation(glm::quatLookAt(glm::normalize(dir), up));
}

void Transform::Rotate(const Vector3& axis, float degrees) {
  SetLocalRotation(localRotation_ * AngleAxisDegrees(degrees, axis));
}

}  // namespace fw
