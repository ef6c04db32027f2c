/*
 * Drives a Bullet raycast vehicle from throttle, brake and steer values. Each FixedUpdate copies
 * the relay's inputs, makes sure the Bullet vehicle matches the current native body, and turns the
 * inputs into wheel forces, brake impulses and steering angles. LateUpdate then copies suspension,
 * steering and spin back to the wheel objects. The Bullet vehicle is built on demand and dropped
 * on disable, so code that uses it checks vehicle_ first. Entry i of wheels_ must stay Bullet's
 * wheel i.
 */
#include "engine/vehicle/vehicle.h"

#include <algorithm>
#include <cmath>

#include <btBulletDynamicsCommon.h>
#include <BulletDynamics/Vehicle/btRaycastVehicle.h>
#include <fmt/format.h>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/scene/reflect.h"
#include "engine/scene/runtime.h"
#include "engine/core/time.h"
#include "engine/physics/bullet_convert.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigid_body.h"
#include "engine/vehicle/vehicle_input_relay.h"
#include "engine/vehicle/vehicle_wheel.h"

namespace fw {

namespace {

constexpr float kMsToKmh = 3.6f;
constexpr float kReverseDelay = 0.35f;  // s of braking at a standstill before reverse engages
constexpr float kStandstill = 0.5f;     // m/s
constexpr float kTwoPi = 6.28318530718f;

// Wheel rays see solid ground only: not the car's own body, triggers or walkers.
class ChassisRaycaster final : public btVehicleRaycaster {
 public:
  ChassisRaycaster(PhysicsWorld& world, const btRigidBody* chassis) : world_(world), chassis_(chassis) {}

  // Bullet reads a null return as a wheel in the air, so a hit on something that is not a rigid
  // body gives no ground contact. The result fields are filled only on success.
  void* castRay(const btVector3& from, const btVector3& to, btVehicleRaycasterResult& result) override {
    NativeRayHit hit;
    const btRigidBody* chassis = chassis_;
    const bool found = world_.CastRay(from, to, [chassis](const btBroadphaseProxy& proxy) {
      const int group = proxy.m_collisionFilterGroup;
      return proxy.m_clientObject != chassis && group != physics_groups::kTrigger && group != physics_groups::kCharacter;
    }, hit);
    const btRigidBody* ground = found ? btRigidBody::upcast(hit.object) : nullptr;
    if (!ground) return nullptr;
    result.m_hitPointInWorld = from.lerp(to, hit.fraction);
    result.m_hitNormalInWorld = hit.normal;
    result.m_distFraction = hit.fraction;
    return const_cast<btRigidBody*>(ground);
  }

 private:
  PhysicsWorld& world_;
  const btRigidBody* chassis_;
};

// 1 below 80 % of the limit, falling to 0 at the limit.
float Taper(float speed, float limit) {
  // With a limit of 90, a speed of 72 gives 1, 81 gives 0.5 and 90 gives 0. A speed against the
  // drive direction is negative here and clamps to 1. The early return also avoids dividing by
  // zero.
  if (limit <= 0) return 0;
  return std::clamp((limit - speed) / (0.2f * limit), 0.0f, 1.0f);
}

float MoveTowards(float value, float target, float step) {
  // The min and max stop at the target instead of overshooting; a step of 0 returns the value
  // unchanged.
  return value < target ? std::min(value + step, target) : std::max(value - step, target);
}

}  // namespace

Vehicle::Vehicle() = default;

Vehicle::~Vehicle() { Unbuild(); }

RigidBody* Vehicle::Body() const { return GetComponent<RigidBody>(); }

void Vehicle::SetThrottle(float value) {
  throttle_ = std::clamp(value, -1.0f, 1.0f);
  // A time step of 0 refreshes the wheel forces without easing the steering, adding to the reverse
  // timer or applying drag, so any number of calls between steps does no harm to those.
  if (vehicle_) ApplyControls(0);
}

void Vehicle::SetSteer(float value) {
  steer_ = std::clamp(value, -1.0f, 1.0f);
  if (vehicle_) ApplyControls(0);
}

void Vehicle::SetBrake(float value) {
  brake_ = std::clamp(value, 0.0f, 1.0f);
  if (vehicle_) ApplyControls(0);
}

float Vehicle::Speed() const {
  const RigidBody* body = Body();
  return body ? glm::length(body->Velocity()) : 0;
}

float Vehicle::ForwardSpeed() const {
  const RigidBody* body = Body();
  // A car sliding sideways scores near 0 here however fast it moves, and ApplyControls uses this
  // value for its standstill and reverse decisions.
  return body ? glm::dot(body->Velocity(), GetTransform()->Forward()) : 0;
}

float Vehicle::SteerAngle() const { return -steerAngle_; }

int Vehicle::WheelsOnGround() const {
  if (!vehicle_) return 0;
  int n = 0;
  for (int i = 0; i < vehicle_->getNumWheels(); ++i) n += vehicle_->getWheelInfo(i).m_raycastInfo.m_isInContact ? 1 : 0;
  return n;
}

void Vehicle::OnDisable() { Unbuild(); }

void Vehicle::Unbuild() {
  // The world must let go of the action before it is destroyed, or it would step a dead object.
  // The runtime may already be gone when the destructor gets here. The vehicle goes before the
  // raycaster because it holds a raw pointer to it.
  if (vehicle_) {
    if (Runtime* rt = Runtime::CurrentOrNull())
      if (auto* world = rt->Find<PhysicsWorld>()) world->RemoveAction(vehicle_.get());
  }
  vehicle_.reset();
  raycaster_.reset();
  boundSerial_ = 0;
}

bool Vehicle::EnsureBuilt() {
  RigidBody* body = Body();
  if (!body) {
    if (!reportedNoBody_) LogError(fmt::format("Vehicle on '{}': the car root has no RigidBody", GetGameObject()->Name()));
    reportedNoBody_ = true;
    return false;
  }
  PhysicsWorld& world = Physics();
  world.Sync();
  btRigidBody* chassis = body->Native();
  // A changed serial means the native body was replaced while the Bullet vehicle still points at
  // the old one, so everything is rebuilt.
  if (vehicle_ && chassis && boundSerial_ == body->NativeSerial()) return true;
  Unbuild();
  if (!chassis) return false;

  wheels_.clear();
  for (const auto& child : GetGameObject()->Children()) {
    if (auto* wheel = child->GetComponent<VehicleWheel>()) wheels_.emplace_back(wheel);
  }
  raycaster_ = std::make_unique<ChassisRaycaster>(world, chassis);
  btRaycastVehicle::btVehicleTuning tuning;
  vehicle_ = std::make_unique<btRaycastVehicle>(tuning, chassis, raycaster_.get());
  // Axis indices for right, up and forward: X, Y and Z.
  vehicle_->setCoordinateSystem(0, 1, 2);
  // A sleeping body would not respond to engine force, so the chassis is kept awake.
  chassis->setActivationState(DISABLE_DEACTIVATION);

  // Bullet's suspension works per unit of chassis mass: damping as a share of critical.
  const float critical = std::sqrt(std::max(suspensionStiffness, 0.0f));
  for (const auto& ref : wheels_) {
    VehicleWheel* wheel = ref.Get();
    // The rest position is captured once, because PlaceWheels moves the wheel afterwards and a
    // rebuild would otherwise take a lifted wheel as its rest.
    if (!wheel->captured_) {
      wheel->rest_ = wheel->GetTransform()->LocalPosition();
      wheel->captured_ = true;
    }
    // Bullet measures from the centre of mass, hence the subtraction. The ray starts one rest
    // length above the hub, so a suspension at rest length puts the wheel exactly at rest_.
    const Vector3 connection = wheel->rest_ - body->centerOfMass + kUp * suspensionRestLength;
    // Axle +X with up +Y makes Bullet's wheel forward -Z, the engine's forward.
    btWheelInfo& info = vehicle_->addWheel(ToBt(connection), btVector3(0, -1, 0), btVector3(1, 0, 0),
                                           suspensionRestLength, wheel->radius, tuning, wheel->steer);
    info.m_suspensionStiffness = suspensionStiffness;
    info.m_wheelsDampingRelaxation = suspensionDamping * critical;
    info.m_wheelsDampingCompression = 0.7f * suspensionDamping * critical;
    info.m_frictionSlip = tireGrip;
    info.m_rollInfluence = rollInfluence;
    // Bullet wants centimetres: 0.2 m becomes 20.
    info.m_maxSuspensionTravelCm = suspensionTravel * 100;
    // One wheel may push with up to four times the car's weight, with the mass taken as at least
    // 1.
    info.m_maxSuspensionForce = std::max(body->mass, 1.0f) * 9.81f * 4;
  }
  // Sets the suspension lengths to rest, so PlaceWheels has a sound value before the first step.
  vehicle_->resetSuspension();
  world.AddAction(*body, vehicle_.get());
  boundSerial_ = body->NativeSerial();
  return true;
}

void Vehicle::FixedUpdate() {
  // The fields are written directly because ApplyControls runs below anyway.
  if (VehicleInputRelay* r = relay.Get()) {
    throttle_ = r->Throttle();
    brake_ = r->Brake();
    steer_ = r->Steer();
  }
  if (!EnsureBuilt()) return;
  ApplyControls(Time::DeltaTime());
}

void Vehicle::ApplyControls(float dt) {
  RigidBody* body = Body();
  btRigidBody* chassis = body->Native();
  if (!chassis || !vehicle_) return;
  const float v = ForwardSpeed();
  const float kmh = v * kMsToKmh;
  const int wheelCount = vehicle_->getNumWheels();

  // Steering eases towards the input; the lock narrows with speed.
  const float speedShare = std::clamp(std::abs(kmh) / std::max(maxSpeed, 1.0f), 0.0f, 1.0f);
  // At 45 km/h with the default settings the share is 0.5 and the lock 22.5 degrees. The input is
  // negated below because steerAngle_ is positive to the left.
  const float lock = Lerp(maxSteerAngle, highSpeedSteerAngle, speedShare);
  steerAngle_ = MoveTowards(steerAngle_, -steer_ * lock, steerSpeed * dt);

  float drive = 0;
  float brake = 0;
  // A held car gets neither drive nor brake, and clearing the timer keeps the time held from
  // counting towards reverse.
  if (body->IsKinematic()) {
    stoppedBraking_ = 0;
    reversing_ = false;
  } else {
    stoppedBraking_ = (brake_ > 0 && std::abs(v) < kStandstill) ? stoppedBraking_ + dt : 0;
    // Backing up faster than kStandstill resets the timer, so the second condition keeps reverse
    // engaged until the brake is released, throttle is pressed or the car rolls forwards again.
    reversing_ = brake_ > 0 && throttle_ <= 0 && (stoppedBraking_ >= kReverseDelay || (reversing_ && v < kStandstill));
    if (reversing_) {
      drive = -reverseForce * brake_ * Taper(-kmh, reverseSpeed);
    } else if (brake_ > 0) {
      brake = brakeForce * brake_;
    }
    if (throttle_ > 0) {
      // Throttle against the direction of travel brakes first and drives only once the car is
      // nearly stopped. Taking the larger value keeps pedal and throttle braking from adding up.
      if (v < -kStandstill) {
        brake = std::max(brake, brakeForce * throttle_);
      } else {
        drive = engineForce * throttle_ * Taper(kmh, maxSpeed);
      }
    } else if (throttle_ < 0) {
      if (v > kStandstill) {
        brake = std::max(brake, -brakeForce * throttle_);
      } else {
        drive = reverseForce * throttle_ * Taper(-kmh, reverseSpeed);
      }
    }
    // This also applies at top speed, where Taper brings the drive to 0.
    if (drive == 0 && brake == 0) brake = rollingResistance;
    // Air drag grows with the square of the speed and sets the feel at the top end.
    const btVector3 velocity = chassis->getLinearVelocity();
    // Bullet sums forces until the next step, so a setter's call with dt 0 must not add drag
    // again. At 20 m/s the default drag is 180 N.
    if (dt > 0) chassis->applyCentralForce(-velocity * velocity.length() * airDrag);
  }

  int driven = 0;
  for (const auto& w : wheels_) driven += (w && w->drive) ? 1 : 0;
  // The fixed step is used instead of dt, which is 0 when a setter calls. For example, 11000 N
  // over four wheels at 0.02 s is 55 N·s each.
  const float step = Time::FixedDeltaTime();
  for (int i = 0; i < wheelCount; ++i) {
    const VehicleWheel* wheel = wheels_[static_cast<size_t>(i)].Get();
    // The drive is split among driven wheels that still exist; with none, the check avoids
    // dividing by zero.
    const bool drives = wheel && wheel->drive && driven > 0;
    vehicle_->applyEngineForce(drives ? drive / static_cast<float>(driven) : 0, i);
    // Bullet takes the brake as an impulse per step.
    vehicle_->setBrake(brake / static_cast<float>(wheelCount) * step, i);
    vehicle_->setSteeringValue(wheel && wheel->steer ? glm::radians(steerAngle_) : 0, i);
  }
}

void Vehicle::LateUpdate() { PlaceWheels(); }

void Vehicle::PlaceWheels() {
  if (!vehicle_) return;
  for (int i = 0; i < vehicle_->getNumWheels(); ++i) {
    VehicleWheel* wheel = wheels_[static_cast<size_t>(i)].Get();
    if (!wheel) continue;
    btWheelInfo& info = vehicle_->getWheelInfo(i);
    // Dropping whole turns leaves the pose alone and keeps the angle small enough for float
    // precision.
    info.m_rotation = std::fmod(info.m_rotation, kTwoPi);
    // A suspension squeezed from 0.3 to 0.25 lifts the wheel by 0.05.
    const float lift = suspensionRestLength - info.m_raycastInfo.m_suspensionLength;
    Transform* t = wheel->GetTransform();
    t->SetLocalPosition(wheel->rest_ + kUp * lift);
    // The right-hand spin applies first and the steering turns the result, so the axle swings with
    // the wheel.
    t->SetLocalRotation(AngleAxisDegrees(glm::degrees(info.m_steering), kUp) *
                        AngleAxisDegrees(-glm::degrees(info.m_rotation), kRight));
  }
}

FW_REGISTER_COMPONENT(Vehicle, Component) {
  t.Field("displayName", &Vehicle::displayName)
      .Field("description", &Vehicle::description)
      .Field("engineForce", &Vehicle::engineForce)
      .Field("maxSpeed", &Vehicle::maxSpeed)
      .Field("reverseForce", &Vehicle::reverseForce)
      .Field("reverseSpeed", &Vehicle::reverseSpeed)
      .Field("brakeForce", &Vehicle::brakeForce)
      .Field("rollingResistance", &Vehicle::rollingResistance)
      .Field("airDrag", &Vehicle::airDrag)
      .Field("maxSteerAngle", &Vehicle::maxSteerAngle)
      .Field("highSpeedSteerAngle", &Vehicle::highSpeedSteerAngle)
      .Field("steerSpeed", &Vehicle::steerSpeed)
      .Field("suspensionStiffness", &Vehicle::suspensionStiffness)
      .Field("suspensionDamping", &Vehicle::suspensionDamping)
      .Field("suspensionRestLength", &Vehicle::suspensionRestLength)
      .Field("suspensionTravel", &Vehicle::suspensionTravel)
      .Field("tireGrip", &Vehicle::tireGrip)
      .Field("rollInfluence", &Vehicle::rollInfluence)
      .Field("relay", &Vehicle::relay)
      .Method("SetThrottle", &Vehicle::SetThrottle)
      .Method("SetSteer", &Vehicle::SetSteer)
      .Method("SetBrake", &Vehicle::SetBrake);
}

}  // namespace fw
