// Position, rotation and scale of a game object relative to its parent. The
// hierarchy itself (parent, children, sibling order) lives on GameObject; the
// transform's parent is its object's parent's transform.
#pragma once

#include <cstdint>

#include "engine/core/component.h"
#include "engine/core/math.h"

namespace fw {

class Transform : public Component {
  friend class GameObject;
  friend class World;

 public:
  Transform() = default;
  ~Transform() override;

  Vector3 LocalPosition() const { return localPosition_; }
  void SetLocalPosition(const Vector3& p) { localPosition_ = p; Touch(); }
  Quaternion LocalRotation() const { return localRotation_; }
  void SetLocalRotation(const Quaternion& q) { localRotation_ = q; Touch(); }
  Vector3 LocalEulerAngles() const { return ToEulerDegrees(localRotation_); }
  void SetLocalEulerAngles(const Vector3& degrees) { SetLocalRotation(EulerDegrees(degrees)); }
  Vector3 LocalScale() const { return localScale_; }
  void SetLocalScale(const Vector3& s) { localScale_ = s; Touch(); }

  Vector3 Position() const;
  void SetPosition(const Vector3& world);
  Quaternion Rotation() const;
  void SetRotation(const Quaternion& world);
  Vector3 EulerAngles() const { return ToEulerDegrees(Rotation()); }
  void SetEulerAngles(const Vector3& degrees) { SetRotation(EulerDegrees(degrees)); }
  Vector3 LossyScale() const;

  Matrix4 LocalMatrix() const;
  Matrix4 LocalToWorld() const { return WorldMatrix(); }
  // The same matrix, kept until this transform or one above it changes or moves to
  // another parent, then worked out again on the next read.
  const Matrix4& WorldMatrix() const;
  Matrix4 WorldToLocal() const;
  Vector3 Forward() const { return Rotation() * kForward; }
  Vector3 Right() const { return Rotation() * kRight; }
  Vector3 Up() const { return Rotation() * kUp; }
  Vector3 TransformPoint(const Vector3& local) const;
  Vector3 InverseTransformPoint(const Vector3& world) const;
  Vector3 TransformDirection(const Vector3& local) const { return Rotation() * local; }

  void LookAt(const Vector3& target, const Vector3& up = kUp);
  void Rotate(const Vector3& axis, float degrees);  // about a local axis
  void Translate(const Vector3& local) { SetLocalPosition(localPosition_ + localRotation_ * local); }

  Transform* Parent() const { return parent_; }

  // Grows with every change of this transform's own values (not its parents').
  uint64_t Version() const { return version_; }
  // Changes whenever the world matrix does (this transform, one above it, or the
  // parent changed), and only then; never the same value for two different poses.
  uint64_t WorldStamp() const {
    if (validatedAt_ != touches_) WorldMatrix();
    return worldStamp_;
  }

  // For a reader that must hear of every move of a world pose (the physics): while
  // a transform is watched, a change to it, to a transform above it or to its parent
  // link puts it in the world's journal of moved poses (World::TakeMovedPoses),
  // once until the journal is taken. Watches count; each Watch wants an Unwatch.
  void Watch();
  void Unwatch();

 protected:
  void Touch() {
    ++version_;
    ++touches_;
    changeStamp_ = ++stamps_;
    if (watchers_ | watchedBelow_) NoteMoved();
  }

 private:
  Vector3 localPosition_{0, 0, 0};
  Quaternion localRotation_{1, 0, 0, 0};
  Vector3 localScale_{1, 1, 1};
  uint64_t version_ = 0;
  Transform* parent_ = nullptr;  // the parent object's transform, kept by GameObject
  void NoteMoved();
  void AddWatchedBelow(int64_t delta);  // on every transform above this one
  uint32_t watchers_ = 0;               // watches on this transform
  uint32_t watchedBelow_ = 0;           // watches on transforms below it
  bool journaled_ = false;              // in the world's journal of moved poses
  // The cached world matrix: valid while nothing changed since it was worked out
  // (changeStamp_ < worldStamp_) and the parent is the one, with the same matrix,
  // it was worked out from. Stamps come from one counter, so none repeats.
  uint64_t changeStamp_ = 0;
  mutable uint64_t worldStamp_ = 0;
  mutable uint64_t parentStamp_ = 0;
  mutable const Transform* cachedParent_ = nullptr;
  mutable Matrix4 world_{1.0f};
  // The cache was last checked when touches_ had this value: while no transform has
  // changed since, it needs no checking at all.
  mutable uint64_t validatedAt_ = ~uint64_t{0};
  static inline uint64_t stamps_ = 0;   // objects live on the main thread only
  static inline uint64_t touches_ = 0;  // changes of any transform's values or parent link
};

}  // namespace fw
