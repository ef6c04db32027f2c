// The vehicle package as the game drives it: spawning by index, the input relay and
// the direct inputs, the freeze at a stop, time scale 0, and the four garage cars
// actually driving: city speed in a few seconds, stopping, a junction corner without
// rolling over, and never through a building.
#include <fmt/format.h>
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/scene/runtime.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigid_body.h"
#include "engine/render/mesh_renderer.h"
#include "engine/vehicle/follow_camera.h"
#include "engine/vehicle/vehicle.h"
#include "engine/vehicle/vehicle_input_relay.h"
#include "engine/vehicle/vehicle_spawner.h"
#include "engine/vehicle/vehicle_state.h"
#include "engine/vehicle/vehicle_wheel.h"

namespace fw {
namespace {

// Drives cars through a full runtime in fixed steps and checks the scene afterwards. The fixture
// builds the ground, an input relay, a follow camera and a spawner; a test then spawns a car by
// index, writes pedal and steering values to the relay, advances time and reads the car back.
// Relay values persist between steps, so a test moving from one phase to the next has to release
// the pedal it no longer wants. The parameterised suites repeat their checks per bad index or per
// car, and the last test runs one route in two separate runtimes and compares the end points.
constexpr double kStep = 0.02;  // one frame, one physics step
// Metres per second to km/h: a forward speed of 10 reads as 36.
constexpr float kKmh = 3.6f;
// The position in this list is the index passed to Spawn. The tests rely on both the order and the
// length: index 2 must give "Car2", and the bad-index message quotes a list of 4.
const std::vector<std::string> kTemplates = {"Vehicles/Car0", "Vehicles/Car1", "Vehicles/Car2", "Vehicles/Car3"};

// The position is the centre of the box, so the ground at y = -0.5 with height 1 has its top at y
// = 0. No rigid body is added; a test that wants the box to fall adds one itself.
GameObject* MakeBox(const std::string& name, const Vector3& position, const Vector3& size) {
  GameObject* go = GameObject::Create(name);
  go->GetTransform()->SetPosition(position);
  go->AddComponent<BoxCollider>()->size = size;
  return go;
}

// Counts frames, to show the scene keeps running.
class FrameCounter : public Component {
 public:
  int updates = 0;

 protected:
  void Update() override { ++updates; }
};

// A small test city: flat ground, the relay, a camera, a spawner with the four cars.
class VehicleTest : public ::testing::Test {
 protected:
  // The log sink is attached first, so messages from building the scene are captured too. The
  // relay and camera are in place before any Spawn, which has to connect the new car to both
  // without being handed either.
  VehicleTest() {
    runtime.GetLog().AddSink(log);
    MakeBox("Ground", {0, -0.5f, 0}, {1200, 1, 1200});
    relay = GameObject::Create("Controls")->AddComponent<VehicleInputRelay>();
    GameObject* eye = GameObject::Create("Main Camera");
    eye->AddComponent<Camera>();
    camera = eye->AddComponent<FollowCamera>();
    point = GameObject::Create("SpawnPoint");
    spawner = GameObject::Create("VehicleSpawner")->AddComponent<VehicleSpawner>();
    spawner->templates = kTemplates;
    spawner->spawnPoint = point;
  }

  // One second is 50 steps, time for the car to come to rest on its wheels before a test measures
  // anything. A failed spawn is passed on as null without running the scene.
  Vehicle* SpawnAndSettle(int index) {
    Vehicle* car = spawner->Spawn(index);
    if (car) Run(1.0);
    return car;
  }
  void Run(double seconds) { runtime.RunFor(seconds, kStep); }
  void StepOnce() { runtime.Step(kStep); }
  // Steps until done() holds or maxSeconds pass; the time it took, or -1.
  template <class F>
  double RunUntil(F done, double maxSeconds) {
    // The condition is tested before each step, so one that already holds returns 0 and leaves the
    // scene untouched. That is why callers test for >= 0 rather than > 0.
    for (double t = 0; t < maxSeconds; t += kStep) {
      if (done()) return t;
      StepOnce();
    }
    // The last step of the loop has not been tested yet; without this check a condition met on
    // that step would count as a timeout.
    return done() ? maxSeconds : -1;
  }
  static float Kmh(const Vehicle* car) { return car->ForwardSpeed() * kKmh; }
  static Vector3 Position(const Vehicle* car) { return car->GetTransform()->Position(); }
  // The angle between the car's up axis and the world's, so pitch and roll both count. Up().y is
  // the cosine of that angle; rounding can push it slightly past 1, where acos would return NaN,
  // hence the clamp. An upright car gives 0, and a y of 0.99 gives about 8 degrees.
  static float Tilt(const Vehicle* car) {
    return glm::degrees(std::acos(std::clamp(car->GetTransform()->Up().y, -1.0f, 1.0f)));
  }

  // Declared first, so it is constructed before the other members and destroyed after them. The
  // constructor body needs it to exist before it creates game objects.
  Runtime runtime;
  std::shared_ptr<MemoryLogSink> log = std::make_shared<MemoryLogSink>();
  VehicleInputRelay* relay = nullptr;
  FollowCamera* camera = nullptr;
  GameObject* point = nullptr;
  VehicleSpawner* spawner = nullptr;
};

// --- spawning ------------------------------------------------------------------------

TEST_F(VehicleTest, SpawnPutsTheTemplateAtThePointFacingTheHeadingWithRelayAndCamera) {
  point->GetTransform()->SetPosition({10, 0, 5});
  spawner->spawnHeading = 90;
  Vehicle* car = spawner->Spawn(2);
  ASSERT_NE(car, nullptr);
  EXPECT_EQ(car->GetGameObject()->Name(), "Car2");
  EXPECT_EQ(car->templateIndex, 2);
  EXPECT_EQ(spawner->Current(), car);
  EXPECT_EQ(car->relay.Get(), relay);
  EXPECT_EQ(camera->target.Get(), car->GetTransform());
  Run(1);
  const Vector3 p = Position(car);
  EXPECT_NEAR(p.x, 10, 0.05f);
  EXPECT_NEAR(p.z, 5, 0.05f);
  EXPECT_NEAR(car->GetTransform()->Forward().x, -1, 0.01f) << "heading 90 turns forward from -Z to -X";
  const Vector3 eye = camera->GetTransform()->Position();
  // The car faces -X, so behind it means a larger x: with the car at x = 10 the camera has to be
  // beyond 14.
  EXPECT_GT(eye.x, p.x + 4) << "behind the car";
  EXPECT_GT(eye.y, p.y + 1.5f) << "and above it";
  EXPECT_LT(glm::dot(camera->GetTransform()->Forward(), Vector3(1, 0, 0)), -0.8f) << "looking at it";

  // The Ref turns empty once its car is destroyed, which the raw pointer could not show. The check
  // follows a step, so the old car need not vanish inside Spawn itself.
  Ref<Vehicle> first = car;
  Vehicle* second = spawner->Spawn(0);
  StepOnce();
  EXPECT_FALSE(first) << "spawning again replaces the driven car";
  EXPECT_EQ(spawner->Current(), second);
  EXPECT_EQ(FindObjectsOfType<Vehicle>().size(), 1u);
}

class BadSpawnIndexTest : public VehicleTest, public ::testing::WithParamInterface<int> {};

TEST_P(BadSpawnIndexTest, WritesAnErrorLeavesNoCarAndTheSceneRunsOn) {
  // Created before the failing spawn, so exactly 30 updates in 30 frames show that the error
  // stopped no other component.
  auto* counter = GameObject::Create("Clock")->AddComponent<FrameCounter>();
  EXPECT_EQ(spawner->Spawn(GetParam()), nullptr);
  EXPECT_TRUE(log->Contains(
      fmt::format("VehicleSpawner 'VehicleSpawner': no car template at index {} (the list has 4)", GetParam())));
  runtime.RunFrames(30);
  EXPECT_EQ(counter->updates, 30);
  EXPECT_EQ(FindObjectOfType<Vehicle>(), nullptr);
  EXPECT_EQ(spawner->Current(), nullptr);
  EXPECT_FALSE(DrivenVehicleState());
}

// The values lie just below, just past and far past the valid range 0 to 3. Test names cannot
// contain a minus sign, so -1 becomes IndexMinus1 while 99 becomes Index99.
INSTANTIATE_TEST_SUITE_P(Indices, BadSpawnIndexTest, ::testing::Values(-1, 4, 99), [](const auto& info) {
  return "Index" + (info.param < 0 ? "Minus" + std::to_string(-info.param) : std::to_string(info.param));
});

TEST_F(VehicleTest, ATemplateThatIsNotACarIsRefused) {
  // The extra entry makes index 4 valid, so the spawn gets past the range check and fails while
  // building the template.
  spawner->templates.push_back("Vehicles/Missing");
  EXPECT_EQ(spawner->Spawn(4), nullptr);
  EXPECT_TRUE(log->Contains("VehicleSpawner 'VehicleSpawner': car template 'Vehicles/Missing' could not be built"));
}

TEST_F(VehicleTest, TheFourCarsDifferInSizeLookAndHandling) {
  std::vector<std::string> names;
  std::vector<float> masses, lengths, tops, grips;
  std::vector<Color> colours;
  // Each Spawn replaces the previous car, so the properties are copied out here and compared after
  // the loop, when the earlier cars no longer exist.
  for (int i = 0; i < 4; ++i) {
    Vehicle* car = spawner->Spawn(i);
    ASSERT_NE(car, nullptr);
    names.push_back(car->displayName);
    EXPECT_FALSE(car->description.empty());
    masses.push_back(car->Body()->mass);
    // Cars face along the z axis, so the z size of the collider is the length.
    lengths.push_back(car->GetComponent<BoxCollider>()->size.z);
    tops.push_back(car->maxSpeed);
    grips.push_back(car->tireGrip);
    colours.push_back(car->GetGameObject()->Find("Body")->GetComponent<MeshRenderer>()->color);
    GameObject* underside = car->GetGameObject()->Find("Underside");
    ASSERT_NE(underside, nullptr);
    EXPECT_TRUE(underside->CompareTag("Underside"));
    EXPECT_TRUE(underside->GetComponent<Collider>()->isTrigger);
    EXPECT_EQ(car->GetGameObject()->GetComponentsInChildren<VehicleWheel>().size(), 4u);
    StepOnce();
  }
  EXPECT_TRUE(log->Lines().empty()) << "the templates load without a single error";
  for (int a = 0; a < 4; ++a) {
    // Starting at a + 1 compares each pair once and no car with itself: six pairs for four cars.
    for (int b = a + 1; b < 4; ++b) {
      EXPECT_NE(names[a], names[b]);
      EXPECT_NE(masses[a], masses[b]);
      EXPECT_NE(lengths[a], lengths[b]);
      EXPECT_FALSE(colours[a] == colours[b]) << a << " and " << b;
      // Two cars may share a top speed or a grip value, but not both.
      EXPECT_TRUE(tops[a] != tops[b] || grips[a] != grips[b]) << a << " and " << b;
    }
  }
}

// --- inputs ----------------------------------------------------------------------------

TEST_F(VehicleTest, ARelayValueStaysInForceUntilSetAgain) {
  Vehicle* car = SpawnAndSettle(1);
  relay->SetThrottle(1);
  relay->SetSteer(-1);
  // The relay was set once, before the loop; 100 steps are 2 seconds in which the values must
  // neither fade nor reset.
  for (int i = 0; i < 100; ++i) {
    StepOnce();
    ASSERT_EQ(car->Throttle(), 1);
    ASSERT_EQ(car->Steer(), -1);
  }
  EXPECT_GT(Kmh(car), 20);
  EXPECT_LT(car->SteerAngle(), -5) << "negative steering turns the wheels left";
  relay->SetThrottle(0);
  StepOnce();
  EXPECT_EQ(car->Throttle(), 0);
  EXPECT_EQ(car->Steer(), -1);
}

TEST_F(VehicleTest, TheRelayClampsItsValues) {
  // No car or step is involved: the limits show as soon as the relay is read back. Brake stops at
  // 0, whereas steering goes down to -1.
  relay->SetThrottle(3);
  relay->SetBrake(-1);
  relay->SetSteer(-7);
  EXPECT_EQ(relay->Throttle(), 1);
  EXPECT_EQ(relay->Brake(), 0);
  EXPECT_EQ(relay->Steer(), -1);
}

TEST_F(VehicleTest, DirectInputsActAtOnceAndTheRelayOverwritesThemOnTheNextStep) {
  Vehicle* car = SpawnAndSettle(0);
  relay->SetThrottle(1);
  relay->SetSteer(1);
  Run(0.5);
  // Read back before any step, the direct values are in force at once. The relay still holds 1 and
  // 1, and the following step writes those over them.
  car->SetThrottle(0);
  car->SetSteer(0);
  EXPECT_EQ(car->Throttle(), 0);
  EXPECT_EQ(car->Steer(), 0);
  StepOnce();
  EXPECT_EQ(car->Throttle(), 1);
  EXPECT_EQ(car->Steer(), 1);

  car->relay = nullptr;  // a car without a relay keeps what it is told
  // The car has limits of its own: -5 becomes -1, and with no relay nothing replaces it during the
  // next 2 seconds.
  car->SetThrottle(-5);
  EXPECT_EQ(car->Throttle(), -1);
  Run(2);
  EXPECT_EQ(car->Throttle(), -1);
}

TEST_F(VehicleTest, AFrozenCarHoldsStillWithAPedalHeldAndDrivesOnWhenReleased) {
  Vehicle* car = SpawnAndSettle(1);
  relay->SetThrottle(1);
  Run(1.5);
  car->Body()->SetKinematic(true);
  // These zeros last only until the next step, when the relay puts the throttle back to 1. What
  // holds the car for the 4 seconds is the kinematic flag, not the inputs.
  car->SetThrottle(0);
  car->SetSteer(0);
  EXPECT_EQ(car->Speed(), 0) << "stopped at once";
  const Vector3 held = Position(car);
  const Quaternion heldRotation = car->GetTransform()->Rotation();
  Run(4);  // the accelerator stays pressed the whole time
  EXPECT_EQ(car->Throttle(), 1);
  // Compared exactly, without a tolerance: a frozen car may not creep even slightly.
  EXPECT_EQ(Position(car), held);
  EXPECT_EQ(car->GetTransform()->Rotation(), heldRotation);
  auto state = DrivenVehicleState();
  ASSERT_TRUE(state);
  EXPECT_TRUE(state->kinematic);

  car->Body()->SetKinematic(false);
  Run(2);
  EXPECT_GT(glm::length(Position(car) - held), 5);
  EXPECT_GT(Kmh(car), 20);
}

TEST_F(VehicleTest, TimeScaleZeroFreezesTheCarAndEveryOtherBody) {
  Vehicle* car = SpawnAndSettle(3);
  // The crate starts 8 m up so that it is still falling when time stops. It shows that the freeze
  // reaches bodies the vehicle code does not drive.
  GameObject* crate = MakeBox("Crate", {20, 8, 20}, {1, 1, 1});
  crate->AddComponent<RigidBody>()->mass = 20;
  relay->SetThrottle(1);
  Run(1);
  const Vector3 carAt = Position(car);
  const Vector3 crateAt = crate->GetTransform()->Position();
  const float speed = car->Speed();
  runtime.SetTimeScale(0);
  Run(3);
  EXPECT_EQ(Position(car), carAt);
  EXPECT_EQ(crate->GetTransform()->Position(), crateAt);
  EXPECT_EQ(car->Speed(), speed) << "the motion is held, not lost";
  runtime.SetTimeScale(1);
  Run(0.5);
  EXPECT_GT(glm::length(Position(car) - carAt), 3);
  // The crate must go on falling after the pause, so its motion was held as well.
  EXPECT_LT(crate->GetTransform()->Position().y, crateAt.y - 0.5f);
}

TEST_F(VehicleTest, HoldingTheBrakeAtAStandstillReverses) {
  Vehicle* car = SpawnAndSettle(0);
  const Vector3 start = Position(car);
  relay->SetBrake(1);
  Run(3);
  EXPECT_TRUE(car->IsReversing());
  EXPECT_LT(car->ForwardSpeed(), -2);
  // The displacement is projected on the car's forward axis, so backwards is negative. After 3
  // seconds the car must have backed between 3 and 30 m, an average below 10 m/s.
  EXPECT_GT(glm::dot(Position(car) - start, car->GetTransform()->Forward()), -30) << "reverse is slow";
  EXPECT_LT(glm::dot(Position(car) - start, car->GetTransform()->Forward()), -3);
  relay->SetBrake(0);
  relay->SetThrottle(1);
  Run(3);
  EXPECT_GT(car->ForwardSpeed(), 5);
}

TEST_F(VehicleTest, WheelsSpinWithTheCarAndTurnWithTheSteering) {
  Vehicle* car = SpawnAndSettle(1);
  GameObject* front = car->GetGameObject()->Find("WheelFL");
  GameObject* rear = car->GetGameObject()->Find("WheelRL");
  const Quaternion restRear = rear->GetTransform()->LocalRotation();
  relay->SetThrottle(1);
  Run(0.5);
  EXPECT_FALSE(rear->GetTransform()->LocalRotation() == restRear) << "a rolling wheel spins";
  relay->SetSteer(-1);
  Run(0.3);
  // The axle is what spinning leaves alone: turning left swings its right end forward.
  const Vector3 carForward = car->GetTransform()->Forward();
  // The forward part of the wheel's axle is the sine of its steering angle: 0.2 is about 11.5
  // degrees, while the 0.02 allowed at the rear is about 1 degree.
  EXPECT_GT(glm::dot(front->GetTransform()->Rotation() * kRight, carForward), 0.2f) << "the front wheel turns left";
  EXPECT_NEAR(glm::dot(rear->GetTransform()->Rotation() * kRight, carForward), 0, 0.02f) << "rear wheels do not steer";
}

TEST_F(VehicleTest, TheDrivenCarStateReadsPositionSpeedAndInputs) {
  Vehicle* car = SpawnAndSettle(2);
  relay->SetThrottle(1);
  relay->SetSteer(0.5f);
  Run(1);
  car->SetSteer(0);  // the car acts on 0 until the next step
  auto state = DrivenVehicleState();
  ASSERT_TRUE(state);
  EXPECT_EQ(state->name, "Car2");
  EXPECT_EQ(state->templateIndex, 2);
  EXPECT_EQ(state->position, Position(car));
  EXPECT_FLOAT_EQ(state->speed, car->Speed());
  EXPECT_GT(state->speed, 3);
  EXPECT_FALSE(state->kinematic);
  EXPECT_TRUE(state->hasRelay);
  // The relay's steering of 0.5 and the car's own 0 are reported separately; the direct SetSteer
  // above made them differ so that a mix-up would show.
  EXPECT_EQ(state->relayThrottle, 1);
  EXPECT_EQ(state->relaySteer, 0.5f);
  EXPECT_EQ(state->relayBrake, 0);
  EXPECT_EQ(state->steer, 0);
}

// --- trigger zones --------------------------------------------------------------------------

// Behaves like a passenger stop: on the car's underside it switches itself off,
// freezes the car, zeroes its direct inputs and lets it go a while later.
class StopZone : public Component {
 public:
  int undersides = 0;
  // Stays unset until a car is caught, which is what the test waits for.
  Ref<RigidBody> held;

 protected:
  void OnTriggerEnter(Collider& other) override {
    // Other colliders can enter the zone as well; acting on the tagged one alone counts a car
    // once.
    if (!other.GetGameObject()->CompareTag("Underside")) return;
    ++undersides;
    // The zone stays off after the first catch, so the car is not frozen again when it is released
    // inside it and drives out.
    GetComponent<Collider>()->SetEnabled(false);
    // The underside has to be a direct child of the car's root, where the rigid body and the
    // Vehicle sit.
    GameObject* root = other.GetGameObject()->Parent();
    held = root->GetComponent<RigidBody>();
    held->SetKinematic(true);
    root->GetComponent<Vehicle>()->SetThrottle(0);
    root->GetComponent<Vehicle>()->SetSteer(0);
    // The delayed call keeps a Ref rather than a raw pointer, because the car may be gone 4
    // seconds later. Get() then returns null and the release is skipped.
    Ref<RigidBody> body = held;
    Invoke([body] {
      if (RigidBody* b = body.Get()) b->SetKinematic(false);
    }, 4);
  }
};

TEST_F(VehicleTest, ACarDrivingIntoAStopZoneIsSeenByItsUndersideFrozenAndReleased) {
  Vehicle* car = SpawnAndSettle(0);
  // The zone spans z = -37 to -43 and starts at ground level, straight ahead of a car that sets
  // off from the origin towards -Z.
  GameObject* zone = MakeBox("Parking", {0, 1.5f, -40}, {6, 3, 6});
  zone->GetComponent<BoxCollider>()->isTrigger = true;
  auto* stop = zone->AddComponent<StopZone>();
  relay->SetThrottle(1);
  const double reached = RunUntil([&] { return stop->held.IsSet(); }, 10);
  ASSERT_GE(reached, 0) << "the car never reached the zone";
  EXPECT_EQ(stop->undersides, 1);
  EXPECT_TRUE(car->Body()->IsKinematic());
  const Vector3 held = Position(car);
  EXPECT_NEAR(held.z, -40, 6);
  // The two runs end 3.5 and 4.5 seconds after the catch, on either side of the release at 4
  // seconds.
  Run(3.5);
  EXPECT_EQ(Position(car), held);
  Run(1);
  EXPECT_FALSE(car->Body()->IsKinematic());
  Run(2);
  EXPECT_LT(Position(car).z, held.z - 5) << "drives on with the pedal still held";
  EXPECT_EQ(stop->undersides, 1);
}

// --- driving ------------------------------------------------------------------------------

class CarHandlingTest : public VehicleTest, public ::testing::WithParamInterface<int> {
 protected:
  Vehicle* car = nullptr;
  // Runs after the fixture's constructor, so the spawner is ready, and each test begins with its
  // car at rest.
  void SetUp() override { car = SpawnAndSettle(GetParam()); }
  // Full throttle until kmh; false when it is not reached within maxSeconds.
  bool ReachSpeed(float kmh, double maxSeconds = 10) {
    // Releases a brake left over from an earlier phase. The throttle is still at 1 on return, so
    // the caller has to change it.
    relay->SetBrake(0);
    relay->SetThrottle(1);
    return RunUntil([&] { return Kmh(car) >= kmh; }, maxSeconds) >= 0;
  }
};

TEST_P(CarHandlingTest, ReachesCitySpeedInAFewSeconds) {
  relay->SetThrottle(1);
  const double to40 = RunUntil([&] { return Kmh(car) >= 40; }, 10);
  // The lower bound also catches the -1 of a timeout, besides an implausibly abrupt start.
  EXPECT_GE(to40, 0.5);
  EXPECT_LE(to40, 4.0);
  // The clock starts again at 0 here, so to60 is the extra time after 40 km/h and the sum below is
  // the full time from standstill.
  const double to60 = RunUntil([&] { return Kmh(car) >= 60; }, 10);
  EXPECT_GE(to60, 0) << "every car gets past 60 km/h";
  EXPECT_LE(to40 + to60, 6.0);
  EXPECT_EQ(car->WheelsOnGround(), 4);
}

TEST_P(CarHandlingTest, BrakesToAStopFromCitySpeed) {
  ASSERT_TRUE(ReachSpeed(50));
  relay->SetThrottle(0);
  relay->SetBrake(1);
  const Vector3 from = Position(car);
  // 50 km/h is about 13.9 m/s, so stopping within 20 m takes an average of roughly 4.8 m/s² or
  // more.
  const double stopped = RunUntil([&] { return std::abs(car->ForwardSpeed()) < 0.2f; }, 8);
  ASSERT_GE(stopped, 0);
  EXPECT_LE(stopped, 3.0);
  EXPECT_LT(glm::length(Position(car) - from), 20.0f);
  EXPECT_LT(Tilt(car), 5);
  // The brake has to be let go once the car stands, since holding it longer makes the car reverse.
  relay->SetBrake(0);
  const Vector3 rest = Position(car);
  Run(2);
  EXPECT_LT(glm::length(Position(car) - rest), 0.3f) << "a released car stays stopped on the flat";
}

TEST_P(CarHandlingTest, TakesAJunctionCornerWithoutRollingOver) {
  // The second round starts wherever the first one stopped, so heading, side and position are all
  // measured from values taken at the start of each turn.
  for (float speed : {30.0f, 50.0f}) {
    ASSERT_TRUE(ReachSpeed(speed));
    relay->SetThrottle(0.3f);
    relay->SetSteer(1);
    const Vector3 f0 = car->GetTransform()->Forward();
    const Vector3 r0 = car->GetTransform()->Right();
    const Vector3 p0 = Position(car);
    float worstTilt = 0;
    const double turned = RunUntil([&] {
      // Sampled on each check, because the car leans most during the turn and may be level again
      // at its end.
      worstTilt = std::max(worstTilt, Tilt(car));
      // The dot product with the starting heading falls to 0 after a quarter turn in either
      // direction. The later check against r0 tells right from left.
      return glm::dot(car->GetTransform()->Forward(), f0) <= 0;
    }, 8);
    ASSERT_GE(turned, 0) << "never turned 90 degrees at " << speed;
    EXPECT_LT(turned, 4) << speed;
    EXPECT_LT(worstTilt, 8) << speed;
    EXPECT_GT(glm::dot(car->GetTransform()->Forward(), r0), 0.9f) << "steering right turns right";
    // This is the straight distance across the quarter turn, about 1.41 times the radius: 18 m
    // allows a radius near 12.7 m and 32 m one near 22.6 m.
    EXPECT_LT(glm::length(Position(car) - p0), speed < 40 ? 18 : 32) << "fits a junction at " << speed;
    EXPECT_EQ(car->WheelsOnGround(), 4);
    // Brings the car to a halt with all inputs neutral, so that the next speed does not begin with
    // leftover steering or brake.
    relay->SetSteer(0);
    relay->SetThrottle(0);
    relay->SetBrake(1);
    RunUntil([&] { return std::abs(car->ForwardSpeed()) < 0.2f; }, 6);
    relay->SetBrake(0);
    Run(0.5);
    EXPECT_GT(car->GetTransform()->Up().y, 0.99f);
  }
}

TEST_P(CarHandlingTest, NeverPassesThroughAThinWallAtFullSpeed) {
  // At 55 m/s a car covers 1.1 m in one step, over five times the wall's thickness, so collision
  // tests at the step positions alone could miss it.
  MakeBox("Wall", {0, 3, -60}, {30, 6, 0.2f});  // faces at z = -59.9 and -60.1
  MakeBox("Building", {0, 10, -120}, {30, 20, 20});
  relay->SetThrottle(1);
  // 200 km/h, well above the fastest car's top speed.
  car->Body()->SetVelocity(car->GetTransform()->Forward() * 55.0f);
  for (int i = 0; i < 150; ++i) {
    StepOnce();
    // Checked after each step, so a car that passed through and came back would fail too.
    ASSERT_GT(Position(car).z, -59.9f) << "through the wall at step " << i;
  }
  // Without this, a car that stopped well short of the wall would also pass.
  EXPECT_LT(Position(car).z, -55.0f) << "it did reach the wall";
}

INSTANTIATE_TEST_SUITE_P(Cars, CarHandlingTest, ::testing::Values(0, 1, 2, 3),
                         [](const auto& info) { return "Car" + std::to_string(info.param); });

// --- determinism ------------------------------------------------------------------------

Vector3 DriveAFixedRoute() {
  // Local to the function, so each call builds and tears down its own world and nothing carries
  // over to the next run.
  Runtime runtime;
  MakeBox("Ground", {0, -0.5f, 0}, {400, 1, 400});
  MakeBox("Building", {8, 5, -30}, {6, 10, 6});
  auto* relay = GameObject::Create("Controls")->AddComponent<VehicleInputRelay>();
  auto* spawner = GameObject::Create("Spawner")->AddComponent<VehicleSpawner>();
  spawner->templates = kTemplates;
  Vehicle* car = spawner->Spawn(1);
  relay->SetThrottle(1);
  runtime.RunFor(2, kStep);
  relay->SetSteer(0.7f);
  runtime.RunFor(1.5, kStep);
  relay->SetSteer(-1);
  relay->SetBrake(1);
  runtime.RunFor(1, kStep);
  return car->GetTransform()->Position();
}

// The end points are compared without a tolerance after 4.5 seconds, or 225 steps, so even a tiny
// difference between the runs fails.
TEST(VehicleDeterminism, TheSameInputsDriveTheSameRoute) { EXPECT_EQ(DriveAFixedRoute(), DriveAFixedRoute()); }

}  // namespace
}  // namespace fw
