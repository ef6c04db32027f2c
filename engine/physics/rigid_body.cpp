/*
 * Passes a component's calls on to the Bullet body that the physics world builds for it. Enabling
 * registers the component with the world and disabling takes it out; in between, Built fetches the
 * body for each read or write. Reads give zero or false without a body, while velocity, force and
 * impulse writes are dropped without one or when kinematic.
 */
#include "engine/physics/rigid_body.h"

#include <btBulletDynamicsCommon.h>

#include "engine/scene/reflect.h"
#include "engine/scene/runtime.h"
#include "engine/physics/bullet_convert.h"
#include "engine/physics/physics_world.h"

namespace fw {

namespace {
constexpr float kDegreesPerRadian = 57.29577951308232f;

// The Bullet body, built now if the world has not got to it yet.
btRigidBody* Built(const RigidBody& body) {
  // An inactive or disabled component triggers no build, so the result can be null and callers
  // have to check it.
  if (!body.Native() && body.IsActiveAndEnabled()) Physics().Sync();
  return body.Native();
}
}  // namespace

void RigidBody::OnEnable() { Physics().Register(*this); }

void RigidBody::OnDisable() {
  if (auto* world = Runtime::Current().Find<PhysicsWorld>()) world->Unregister(*this);
}

void RigidBody::SetKinematic(bool kinematic) {
  // Setting the same value again does not reach the world; a new value is kept even when there is
  // no world.
  if (kinematic == isKinematic_) return;
  isKinematic_ = kinematic;
  if (auto* world = Runtime::Current().Find<PhysicsWorld>()) world->SetKinematic(*this, kinematic);
}

Vector3 RigidBody::Velocity() const {
  const btRigidBody* n = Built(*this);
  return n ? FromBt(n->getLinearVelocity()) : Vector3(0);
}

void RigidBody::SetVelocity(const Vector3& velocity) {
  btRigidBody* n = Built(*this);
  if (!n || isKinematic_) return;
  n->setLinearVelocity(ToBt(velocity));
  // Bullet neither wakes a sleeping body when its velocity changes nor moves it while it sleeps,
  // hence the forced activation after each write.
  n->activate(true);
}

Vector3 RigidBody::AngularVelocity() const {
  const btRigidBody* n = Built(*this);
  return n ? FromBt(n->getAngularVelocity()) * kDegreesPerRadian : Vector3(0);
}

void RigidBody::SetAngularVelocity(const Vector3& degreesPerSecond) {
  btRigidBody* n = Built(*this);
  if (!n || isKinematic_) return;
  // Bullet works in radians: 180 degrees per second goes in as about 3.1416.
  n->setAngularVelocity(ToBt(degreesPerSecond / kDegreesPerRadian));
  n->activate(true);
}

void RigidBody::AddForce(const Vector3& force) {
  btRigidBody* n = Built(*this);
  if (!n || isKinematic_) return;
  n->applyCentralForce(ToBt(force));
  n->activate(true);
}

void RigidBody::AddImpulse(const Vector3& impulse) {
  btRigidBody* n = Built(*this);
  if (!n || isKinematic_) return;
  n->applyCentralImpulse(ToBt(impulse));
  n->activate(true);
}

bool RigidBody::IsSleeping() const {
  const btRigidBody* n = Built(*this);
  return n && !n->isActive();
}

void RigidBody::WakeUp() {
  if (btRigidBody* n = Built(*this)) n->activate(true);
}

FW_REGISTER_COMPONENT(RigidBody, Component) {
  t.Field("mass", &RigidBody::mass)
      .Field("drag", &RigidBody::drag)
      .Field("angularDrag", &RigidBody::angularDrag)
      .Field("useGravity", &RigidBody::useGravity)
      .Field("centerOfMass", &RigidBody::centerOfMass)
      .Field("continuousCollision", &RigidBody::continuousCollision)
      .Setter("isKinematic", &RigidBody::SetKinematic, &RigidBody::IsKinematic);
}

}  // namespace fw
