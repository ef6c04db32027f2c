// A car on Bullet's raycast vehicle. The car root carries this component and the
// RigidBody; its direct children are the VehicleWheel objects, the collider tagged
// "Underside" that trigger zones look for, and the looks.
//
// Inputs come from the relay (copied on every physics step) or from the direct
// setters, which act at once and are overwritten by the relay on the next step.
// Braking at a standstill for a moment engages reverse, as on a phone's pedals.
// While the rigid body is kinematic the car is held in place, inputs or not.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/object.h"

class btRaycastVehicle;
class btVehicleRaycaster;

namespace fw {

class RigidBody;
class VehicleInputRelay;
class VehicleWheel;

class Vehicle : public Component {
 public:
  Vehicle();
  ~Vehicle() override;

  // What the garage shows.
  std::string displayName;
  std::string description;

  // Engine and brakes.
  float engineForce = 6000;       // N at the driven wheels, full throttle
  float maxSpeed = 90;            // km/h where the engine stops pulling
  float reverseForce = 3000;      // N
  float reverseSpeed = 20;        // km/h
  float brakeForce = 11000;       // N over all wheels, full brake
  float rollingResistance = 200;  // N while coasting
  float airDrag = 0.45f;          // N per (m/s)^2
  // Steering: the lock narrows with speed so a full press stays drivable.
  float maxSteerAngle = 35;       // degrees, at a standstill
  float highSpeedSteerAngle = 10; // degrees, at maxSpeed
  float steerSpeed = 200;         // degrees per second the wheels turn
  // Suspension and tyres.
  float suspensionStiffness = 22;  // spring per unit of chassis mass
  float suspensionDamping = 0.5f;  // share of critical damping on rebound
  float suspensionRestLength = 0.3f;
  float suspensionTravel = 0.2f;   // m either way from rest
  float tireGrip = 1.3f;           // friction coefficient of the tyres
  float rollInfluence = 0.12f;     // 0: no body roll from cornering, 1: all of it

  Ref<VehicleInputRelay> relay;
  int templateIndex = -1;  // set by the spawner

  // Direct inputs, acting at once.
  void SetThrottle(float value);  // -1..1; negative drives backwards
  void SetSteer(float value);     // -1..1, negative = left
  void SetBrake(float value);     // 0..1
  float Throttle() const { return throttle_; }
  float Steer() const { return steer_; }
  float Brake() const { return brake_; }

  RigidBody* Body() const;
  float Speed() const;         // m/s
  float ForwardSpeed() const;  // m/s along the car's forward, negative when reversing
  float SteerAngle() const;    // degrees the steered wheels are turned, negative = left
  int WheelsOnGround() const;
  bool IsReversing() const { return reversing_; }

 protected:
  void OnDisable() override;
  void FixedUpdate() override;
  void LateUpdate() override;

 private:
  bool EnsureBuilt();
  void Unbuild();
  void ApplyControls(float dt);
  void PlaceWheels();

  float throttle_ = 0;
  float steer_ = 0;
  float brake_ = 0;
  float steerAngle_ = 0;  // degrees, Bullet's sign: positive = left
  float stoppedBraking_ = 0;
  bool reversing_ = false;
  bool reportedNoBody_ = false;
  std::vector<Ref<VehicleWheel>> wheels_;
  std::unique_ptr<btVehicleRaycaster> raycaster_;
  std::unique_ptr<btRaycastVehicle> vehicle_;
  uint64_t boundSerial_ = 0;
};

}  // namespace fw
