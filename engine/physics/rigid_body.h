// A body the physics world moves: dynamic (gravity, contacts, forces) or, with the
// kinematic switch on, held where its object's transform puts it. Every collider on
// its object or on descendants without a body of their own is part of it.
#pragma once

#include <cstdint>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/physics/physics_handle.h"

class btRigidBody;

namespace fw {

namespace detail {
class Records;
}

class RigidBody : public Component {
 public:
  float mass = 1;            // kg
  float drag = 0;            // linear velocity decays as e^(-drag * t)
  float angularDrag = 0.05f;
  bool useGravity = true;
  Vector3 centerOfMass{0, 0, 0};  // local offset; read when the body is built
  bool continuousCollision = false;  // swept motion so fast bodies cannot pass through thin walls

  bool IsKinematic() const { return isKinematic_; }
  // On: the body stops at once and stays where its transform is, whatever forces
  // act on it. Off: it is dynamic again, starting from rest.
  void SetKinematic(bool kinematic);

  Vector3 Velocity() const;  // m/s
  void SetVelocity(const Vector3& velocity);
  Vector3 AngularVelocity() const;  // degrees per second about each world axis
  void SetAngularVelocity(const Vector3& degreesPerSecond);
  void AddForce(const Vector3& force);      // newtons, over the next step
  void AddImpulse(const Vector3& impulse);  // newton-seconds, at once
  bool IsSleeping() const;
  void WakeUp();

  // Built by the physics world; null until the first step after it is enabled.
  btRigidBody* Native() const { return native_; }
  uint64_t NativeSerial() const { return nativeSerial_; }  // changes whenever Native() is a new body

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class detail::Records;
  bool isKinematic_ = false;
  PhysicsHandle handle_;
  btRigidBody* native_ = nullptr;
  uint64_t nativeSerial_ = 0;
};

}  // namespace fw
