// The physics the game relies on: bodies that fall, rest and freeze, the same
// result on every run, trigger entries reported once per entry on both objects,
// ray casts onto every collider shape, and a walking character that slides along
// walls and keeps to the ground.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/scene/runtime.h"
#include "engine/physics/character_controller.h"
#include "engine/physics/collider.h"
#include "engine/physics/mesh_collider.h"
#include "engine/ui/rect_transform.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigid_body.h"
#include "engine/render/mesh_renderer.h"

namespace fw {
namespace {

// Tests count on a duration turning into whole frames of this length: Run(kStep) is a single step
// and Run(0.2) is about ten. Changing it alters how far bodies travel and how many steps a trigger
// overlap lasts.
constexpr double kStep = 0.02;  // one frame, one physics step

// The position is relative to the parent and the size goes on the collider, not into the
// transform's scale. No body is added, so the box is static unless the caller adds one or the
// parent has one.
GameObject* MakeBox(const std::string& name, const Vector3& position, const Vector3& size, GameObject* parent = nullptr) {
  GameObject* go = GameObject::Create(name, parent);
  go->GetTransform()->SetLocalPosition(position);
  go->AddComponent<BoxCollider>()->size = size;
  return go;
}

// The centre at -0.5 and a height of 1 put the top face at y = 0, which the resting heights below
// are measured from.
GameObject* MakeGround() { return MakeBox("Ground", {0, -0.5f, 0}, {200, 1, 200}); }

// A ball of the default radius 0.5 that lies on the ground has its centre at y = 0.5, the value
// the resting checks expect.
GameObject* MakeBall(const std::string& name, const Vector3& position, float radius = 0.5f) {
  GameObject* go = GameObject::Create(name);
  go->GetTransform()->SetLocalPosition(position);
  go->AddComponent<SphereCollider>()->radius = radius;
  go->AddComponent<RigidBody>()->mass = 2;
  return go;
}

// Records every trigger entry its object is told about.
class EntryLog : public Component {
 public:
  // Kept in order of arrival and never cleared, with repeats, so a second entry by the same
  // collider shows up as a second element.
  std::vector<Collider*> entries;
  // Reads through the stored pointers, so it may only be called while every recorded collider
  // still exists.
  int CountTagged(const std::string& tag) const {
    int n = 0;
    for (Collider* c : entries) n += c->GetGameObject()->CompareTag(tag) ? 1 : 0;
    return n;
  }

 protected:
  void OnTriggerEnter(Collider& other) override { entries.push_back(&other); }
};

// The test framework builds a new fixture for every test, so each one starts with its own runtime.
// GameObject::Create and Physics() are not handed that runtime, so it has to exist before a test
// makes its first object.
class PhysicsTest : public ::testing::Test {
 protected:
  void Run(double seconds) { runtime.RunFor(seconds, kStep); }
  Runtime runtime;
};

// --- bodies -------------------------------------------------------------------------

TEST_F(PhysicsTest, DynamicBodyFallsAndComesToRestOnTheGround) {
  MakeGround();
  GameObject* ball = MakeBall("Ball", {0, 5, 0});
  Run(0.5);
  const float midway = ball->GetTransform()->Position().y;
  // A drop of about 1.2 m from 5 leaves roughly 3.8. The bounds are wide enough for the error of
  // stepping in frames, yet catch missing or doubled gravity.
  EXPECT_LT(midway, 4.0f);  // ~1.2 m after half a second of free fall
  EXPECT_GT(midway, 3.5f);
  Run(3);
  EXPECT_NEAR(ball->GetTransform()->Position().y, 0.5f, 0.02f);
  EXPECT_NEAR(glm::length(ball->GetComponent<RigidBody>()->Velocity()), 0.0f, 0.05f);
}

TEST_F(PhysicsTest, VelocityWrittenByCodeMovesTheBody) {
  GameObject* ball = MakeBall("Ball", {0, 10, 0});
  auto* body = ball->GetComponent<RigidBody>();
  // With gravity off, nothing should change the velocity: 3 m/s for 1 s gives x = 3, y stays at
  // 10, and the speed read back is still 3.
  body->useGravity = false;
  body->SetVelocity({3, 0, 0});
  Run(1);
  EXPECT_NEAR(ball->GetTransform()->Position().x, 3.0f, 0.01f);
  EXPECT_NEAR(ball->GetTransform()->Position().y, 10.0f, 1e-4f);
  EXPECT_NEAR(body->Velocity().x, 3.0f, 1e-4f);
}

TEST_F(PhysicsTest, KinematicBodyStopsAtOnceFollowsItsTransformAndFallsAgainWhenReleased) {
  MakeGround();
  GameObject* ball = MakeBall("Ball", {0, 20, 0});
  auto* body = ball->GetComponent<RigidBody>();
  // The ball must be moving before it turns kinematic, or the zero velocity below would prove
  // nothing. That check comes before another step, so SetKinematic itself has to clear the
  // velocity.
  Run(1);
  body->SetKinematic(true);
  EXPECT_EQ(body->Velocity(), Vector3(0));
  const Vector3 held = ball->GetTransform()->Position();
  Run(1);
  EXPECT_EQ(ball->GetTransform()->Position(), held);

  ball->GetTransform()->SetPosition({4, 12, 0});  // kinematic bodies go where code puts them
  Run(0.1);
  // The ray tests the physics world rather than the transform. The ball's centre is at 12 and its
  // radius 0.5, so its top must be met at 12.5.
  auto hit = Physics().Raycast({4, 30, 0}, {0, -1, 0});
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->collider, ball->GetComponent<Collider>());
  EXPECT_NEAR(hit->point.y, 12.5f, 1e-3f);

  body->SetKinematic(false);
  Run(0.5);
  // Half a second of falling from 12 covers a little over 1.2 m and reaches nearly 5 m/s, so both
  // limits hold only if gravity acts again after the release.
  EXPECT_LT(ball->GetTransform()->Position().y, 11.0f);
  EXPECT_LT(body->Velocity().y, -3.0f);
}

TEST_F(PhysicsTest, StaticColliderMovedByCodeIsHitWhereItNowIs) {
  GameObject* wall = MakeBox("Wall", {0, 0, -5}, {4, 4, 1});
  // No step has run yet, so a new collider must be open to queries as soon as it is added. The
  // wall is 1 thick around z = -5, which puts its near face at 4.5.
  EXPECT_NEAR(Physics().Raycast({0, 0, 0}, kForward)->distance, 4.5f, 1e-3f);
  wall->GetTransform()->SetPosition({0, 0, -9});
  Run(kStep);
  EXPECT_NEAR(Physics().Raycast({0, 0, 0}, kForward)->distance, 8.5f, 1e-3f);
}

// Only moved colliders are brought up to date, so every way a pose can move must
// reach the world: an ancestor moved, a new parent, a moved new parent, a collider
// whose object took a rect transform.
TEST_F(PhysicsTest, StaticColliderFollowsEveryMoveAboveItAndItsNewParents) {
  GameObject* block = GameObject::Create("Block");
  GameObject* street = GameObject::Create("Street", block);
  GameObject* wall = MakeBox("Wall", {0, 0, -5}, {4, 4, 1}, street);
  // The step comes first because moved colliders are brought up to date there. A failing ASSERT
  // inside the lambda leaves only the lambda, so the later moves are still tried.
  auto hitAt = [this](float expected) {
    Run(kStep);
    const auto hit = Physics().Raycast({0, 0, 0}, kForward);
    ASSERT_TRUE(hit.has_value());
    EXPECT_NEAR(hit->distance, expected, 1e-3f);
  };
  hitAt(4.5f);
  // The wall keeps its local z of -5, so its world z becomes -4 - 5 = -9 and the near face is 8.5
  // away.
  block->GetTransform()->SetPosition({0, 0, -4});  // two levels up
  hitAt(8.5f);
  GameObject* lot = GameObject::Create("Lot");
  lot->GetTransform()->SetPosition({0, 0, -10});
  // Passing false keeps the local pose instead of the world pose, so the wall jumps to -15 and its
  // face to 14.5.
  wall->SetParent(lot, false);  // now 10 + 5 away
  hitAt(14.5f);
  lot->GetTransform()->SetPosition({0, 0, -2});
  hitAt(6.5f);
  block->GetTransform()->SetPosition({0, 0, -30});  // the old chain no longer moves it
  hitAt(6.5f);
  // The later move of the lot must reach the wall through the replacement transform: -1 - 5 = -6,
  // less half the thickness, gives 5.5.
  wall->AddComponent(std::make_unique<RectTransform>());  // a new transform, the same pose
  lot->GetTransform()->SetPosition({0, 0, -1});
  hitAt(5.5f);
}

TEST_F(PhysicsTest, TimeScaleZeroFreezesEveryBodyUntilTimeRunsAgain) {
  MakeGround();
  GameObject* falling = MakeBall("Falling", {0, 30, 0});
  GameObject* rolling = MakeBall("Rolling", {5, 0.5f, 0});
  rolling->GetComponent<RigidBody>()->SetVelocity({4, 0, 0});
  Run(0.5);
  const Vector3 a = falling->GetTransform()->Position();
  const Vector3 b = rolling->GetTransform()->Position();
  // Comparing the step count shows that no step ran at all, not merely that steps ran without
  // moving anything.
  const int64_t steps = Physics().StepCount();

  runtime.SetTimeScale(0);
  Run(2);
  EXPECT_EQ(falling->GetTransform()->Position(), a);
  EXPECT_EQ(rolling->GetTransform()->Position(), b);
  EXPECT_EQ(Physics().StepCount(), steps);

  runtime.SetTimeScale(1);
  Run(0.5);
  EXPECT_LT(falling->GetTransform()->Position().y, a.y - 1);
  // The rolling ball has only its earlier 4 m/s to carry it, so moving on by more than 1 m shows
  // that the velocity survived the freeze.
  EXPECT_GT(rolling->GetTransform()->Position().x, b.x + 1);
}

// Each call builds its own runtime and copies the positions out before that runtime and its
// objects are destroyed on return.
std::vector<Vector3> SimulatePile() {
  Runtime runtime;
  MakeGround();
  std::vector<GameObject*> balls;
  // Neighbours start 1.1 apart in height, leaving a gap of 0.1 between balls of diameter 1. The
  // small repeating offsets in x and z make them strike off centre and scatter, so the result
  // depends on many contacts.
  for (int i = 0; i < 12; ++i)
    balls.push_back(MakeBall("Ball" + std::to_string(i), {0.31f * static_cast<float>(i % 3), 1.0f + 1.1f * static_cast<float>(i), 0.17f * static_cast<float>(i % 2)}));
  // The crate spans 0 to 1 on every axis, in the path of the falling column, and its own body lets
  // the balls push it.
  MakeBox("Crate", {0.5f, 0.5f, 0.5f}, {1, 1, 1})->AddComponent<RigidBody>()->mass = 5;
  runtime.RunFor(4, kStep);
  std::vector<Vector3> poses;
  for (GameObject* b : balls) poses.push_back(b->GetTransform()->Position());
  return poses;
}

TEST(PhysicsDeterminism, TheSameSceneGivesTheSamePosesOnEveryRun) {
  const auto first = SimulatePile();
  const auto second = SimulatePile();
  ASSERT_EQ(first.size(), second.size());
  // The comparison is exact on purpose: a tolerance would hide small differences in contact order
  // or rounding that grow over a longer run.
  for (size_t i = 0; i < first.size(); ++i) EXPECT_EQ(first[i], second[i]) << "ball " << i;
}

// --- triggers ------------------------------------------------------------------------

struct MoverCase {
  const char* name;
  bool moverIsTrigger;  // the game's car enters zones with a trigger ("Underside")
};

class TriggerEntryTest : public PhysicsTest, public ::testing::WithParamInterface<MoverCase> {};

TEST_P(TriggerEntryTest, EachEntryIsReportedOnceToBothObjectsAndAgainAfterLeaving) {
  MakeGround();
  // The zone covers y from 0 to 3 and z from -12 to -8, so its bottom face touches the static
  // ground from the start.
  GameObject* zone = MakeBox("Zone", {0, 1.5f, -10}, {4, 3, 4});
  zone->SetTag("Parking");
  zone->GetComponent<BoxCollider>()->isTrigger = true;
  auto* zoneLog = zone->AddComponent<EntryLog>();

  GameObject* car = GameObject::Create("Car");
  car->GetTransform()->SetPosition({0, 1, 0});
  // A kinematic body stays where the test places it instead of falling, and it owns the probe's
  // collider below it.
  car->AddComponent<RigidBody>()->SetKinematic(true);
  auto* carLog = car->AddComponent<EntryLog>();
  // The local offset puts the probe at world y = 0.5, within the zone's height. It reaches 1.5
  // ahead of and behind the car.
  GameObject* probe = MakeBox("Underside", {0, -0.5f, 0}, {1.5f, 0.1f, 3}, car);
  probe->SetTag("Underside");
  probe->GetComponent<BoxCollider>()->isTrigger = GetParam().moverIsTrigger;
  auto* probeLog = probe->AddComponent<EntryLog>();
  Run(0.2);
  EXPECT_TRUE(zoneLog->entries.empty()) << "the zone rests on the static ground without reporting it";

  // Each placement is held for about fifteen steps, so an entry repeated on every step of an
  // overlap would push the counts well past 1.
  auto place = [&](float z) {
    car->GetTransform()->SetPosition({0, 1, z});
    Run(0.3);
  };
  // At z = -9 the probe covers -10.5 to -7.5 and overlaps the zone; at -11 it covers -12.5 to -9.5
  // and still does. The three placements are therefore one unbroken overlap.
  place(-9);
  place(-10);
  place(-11);  // still inside: no new entry
  EXPECT_EQ(zoneLog->CountTagged("Underside"), 1);
  ASSERT_EQ(probeLog->entries.size(), 1u);
  EXPECT_EQ(probeLog->entries[0], zone->GetComponent<Collider>());
  EXPECT_TRUE(carLog->entries.empty()) << "only the collider's own object hears of it";

  place(0);  // out
  EXPECT_EQ(zoneLog->CountTagged("Underside"), 1);
  place(-10);  // in again
  EXPECT_EQ(zoneLog->CountTagged("Underside"), 2);
  EXPECT_EQ(probeLog->entries.size(), 2u);
}

// The last argument turns the case's name into part of the test's name, so names must be unique
// and contain no spaces or punctuation.
INSTANTIATE_TEST_SUITE_P(Movers, TriggerEntryTest,
                         ::testing::Values(MoverCase{"SolidCollider", false}, MoverCase{"TriggerCollider", true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PhysicsTest, SwitchingAColliderToATriggerTakesEffectAtTheNextStep) {
  GameObject* floor = MakeBox("Floor", {0, -0.5f, 0}, {10, 1, 10});
  auto* floorLog = floor->AddComponent<EntryLog>();
  GameObject* ball = MakeBall("Ball", {0, 2, 0});
  Run(2);
  EXPECT_NEAR(ball->GetTransform()->Position().y, 0.5f, 0.02f);
  // The ball is already at rest on the floor when the flag changes. The step has to notice the
  // plain assignment, drop the support, and report the existing contact as one entry.
  floor->GetComponent<BoxCollider>()->isTrigger = true;
  Run(1);
  EXPECT_LT(ball->GetTransform()->Position().y, -2.0f) << "the ball falls through";
  ASSERT_EQ(floorLog->entries.size(), 1u);
  EXPECT_EQ(floorLog->entries[0], ball->GetComponent<Collider>());
}

// Reacts like a parking zone: switches itself off and destroys what entered.
class OneShotZone : public Component {
 public:
  int entries = 0;

 protected:
  // Destroy takes effect later in the frame, unlike DestroyImmediate, so the other object is still
  // there while the handler runs. Disabling the collider first is what keeps the next ball from
  // being counted.
  void OnTriggerEnter(Collider& other) override {
    ++entries;
    GetComponent<Collider>()->SetEnabled(false);
    Destroy(other.GetGameObject());
  }
};

TEST_F(PhysicsTest, ATriggerHandlerMayDisableItsColliderAndDestroyWhatEntered) {
  GameObject* zone = GameObject::Create("Zone");
  auto* trigger = zone->AddComponent<SphereCollider>();
  trigger->isTrigger = true;
  trigger->radius = 3;
  auto* shot = zone->AddComponent<OneShotZone>();
  GameObject* first = MakeBall("First", {0, 10, 0});
  // A ball touches the zone when its centre is 3 + 0.5 = 3.5 up. The second starts 4 m higher, so
  // it gets there well after the first has switched the zone off, and 2.5 s is enough for both to
  // arrive.
  GameObject* second = MakeBall("Second", {0.2f, 14, 0});
  // These references can be tested after the object is destroyed, where a raw pointer would
  // dangle.
  Ref<GameObject> firstRef = first, secondRef = second;
  Run(2.5);
  EXPECT_EQ(shot->entries, 1);
  EXPECT_FALSE(firstRef);
  EXPECT_TRUE(secondRef) << "the zone is off after its first entry";
}

TEST_F(PhysicsTest, TriggersSeeAWalkingCharacter) {
  MakeGround();
  GameObject* zone = MakeBox("Zone", {0, 1, -4}, {2, 2, 2});
  zone->GetComponent<BoxCollider>()->isTrigger = true;
  auto* zoneLog = zone->AddComponent<EntryLog>();
  GameObject* walker = GameObject::Create("Walker");
  // The walker has no rigid body: the controller is itself a collider, and it is what the zone
  // must report.
  auto* controller = walker->AddComponent<CharacterController>();
  // A hundred moves of 0.05 carry the walker 5 m, into the zone between z = -3 and -5. Stepping
  // after every move lets the world see each position on the way.
  for (int i = 0; i < 100; ++i) {
    controller->Move({0, 0, -0.05f});
    runtime.Step(kStep);
  }
  ASSERT_EQ(zoneLog->entries.size(), 1u);
  EXPECT_EQ(zoneLog->entries[0], controller);
}

// Destroys an object named "Doomed" at once and switches its own collider off,
// noting what the world had collected when each entry reached it.
class SweepingZone : public Component {
 public:
  // The name is copied because the object may be gone as soon as the handler returns.
  struct Heard {
    std::string name;
    int64_t step;
    size_t eventsOfTheStep;
  };
  std::vector<Heard> heard;

 protected:
  void OnTriggerEnter(Collider& other) override {
    // This has to come before the destruction, since it reads the name through the object that may
    // be destroyed on the next line.
    heard.push_back({other.GetGameObject()->Name(), Physics().StepCount(), Physics().LastTriggerEvents().size()});
    if (other.GetGameObject()->Name() == "Doomed") World::Current().DestroyImmediate(other.GetGameObject());
    GetComponent<Collider>()->SetEnabled(false);
  }
};

TEST_F(PhysicsTest, TriggerEventsOfAStepAreAllCollectedBeforeAHandlerMayDestroyOrDisableTheirColliders) {
  GameObject* zone = GameObject::Create("Zone");
  auto* trigger = zone->AddComponent<SphereCollider>();
  trigger->isTrigger = true;
  trigger->radius = 3;
  auto* sweeper = zone->AddComponent<SweepingZone>();
  auto makeMover = [](const std::string& name) {
    // At x = 50 the movers start far outside the zone's radius of 3, so the warm-up run records
    // nothing.
    GameObject* go = MakeBox(name, {50, 0, 0}, {1, 1, 1});
    go->AddComponent<RigidBody>()->SetKinematic(true);
    return go;
  };
  Ref<GameObject> doomed = makeMover("Doomed");
  GameObject* second = makeMover("Second");
  Run(0.1);
  ASSERT_TRUE(sweeper->heard.empty());

  // Both movers are put inside the zone before one single step, so their entries begin together.
  // Doomed is heard first, which means Second's entry is delivered after the zone was disabled and
  // the other mover destroyed.
  doomed->GetTransform()->SetPosition({1, 0, 0});
  second->GetTransform()->SetPosition({-1, 0, 0});
  // The step about to run will raise the count by one, and both handlers must see that value, not
  // a later one.
  const int64_t step = Physics().StepCount() + 1;
  runtime.Step(kStep);
  ASSERT_EQ(sweeper->heard.size(), 2u) << "both entries of the step reach the zone";
  EXPECT_EQ(sweeper->heard[0].name, "Doomed");
  EXPECT_EQ(sweeper->heard[1].name, "Second");
  for (const auto& h : sweeper->heard) {
    EXPECT_EQ(h.step, step) << h.name << " heard after the step it began in";
    EXPECT_EQ(h.eventsOfTheStep, 2u) << h.name << " heard once every event of the step was in";
  }
  EXPECT_FALSE(doomed);
  EXPECT_FALSE(trigger->IsActiveAndEnabled());

  // The zone is off and Doomed is gone: both overlaps end at the next step.
  runtime.Step(kStep);
  const auto& ends = Physics().LastTriggerEvents();
  ASSERT_EQ(ends.size(), 2u);
  for (const TriggerEvent& e : ends) {
    EXPECT_EQ(e.kind, TriggerEvent::Kind::End);
    EXPECT_EQ(e.trigger.Get(), trigger);
  }
  // An end is still reported for a collider that no longer exists, so code reading these events
  // must expect an empty reference.
  EXPECT_EQ(ends[0].other.Get(), nullptr) << "Doomed's collider is destroyed";
  EXPECT_EQ(ends[1].other.Get(), second->GetComponent<Collider>());
  EXPECT_EQ(sweeper->heard.size(), 2u) << "an end is not an entry";
}

// --- records ---------------------------------------------------------------------------

TEST_F(PhysicsTest, AColliderHandleStopsResolvingOnceItsColliderIsGoneEvenWhenItsSlotIsReused) {
  GameObject* first = MakeBox("First", {0, 0, 0}, {1, 1, 1});
  auto* collider = first->GetComponent<Collider>();
  // The handle is a copied value, so it can be tried again after the collider it came from is
  // gone.
  const PhysicsHandle handle = collider->Handle();
  ASSERT_TRUE(handle.IsSet());
  EXPECT_EQ(Physics().ColliderAt(handle), collider);

  runtime.DestroyImmediate(first);
  EXPECT_EQ(Physics().ColliderAt(handle), nullptr);

  auto* next = MakeBox("Next", {0, 0, 0}, {1, 1, 1})->GetComponent<Collider>();
  // The slot number alone does not identify a collider: the old handle names the same slot as the
  // new one, yet must keep resolving to null.
  EXPECT_EQ(next->Handle().slot, handle.slot) << "the freed slot is taken again";
  EXPECT_EQ(Physics().ColliderAt(handle), nullptr);
  EXPECT_EQ(Physics().ColliderAt(next->Handle()), next);

  const PhysicsHandle nextHandle = next->Handle();
  next->SetEnabled(false);
  // Disabling withdraws the record at once, with no step needed, even though the collider
  // component still exists.
  EXPECT_FALSE(next->Handle().IsSet());
  EXPECT_EQ(Physics().ColliderAt(nextHandle), nullptr);
}

TEST_F(PhysicsTest, CollidersOfARemovedBodyTurnStaticAndStayOutOfTheBodyThatTakesItsSlot) {
  GameObject* crate = GameObject::Create("Crate");
  crate->GetTransform()->SetPosition({0, 5, 0});
  auto* body = crate->AddComponent<RigidBody>();
  // The two sides belong to the one body on their parent, so removing it must release both
  // colliders.
  MakeBox("Side", {0.5f, 0, 0}, {1, 1, 1}, crate);
  MakeBox("OtherSide", {-0.5f, 0, 0}, {1, 1, 1}, crate);
  runtime.Step(kStep);
  Destroy(body);
  runtime.Step(kStep);  // the body leaves the world at the end of this frame
  const float heightWhenStopped = crate->GetTransform()->Position().y;
  ASSERT_LT(heightWhenStopped, 5.0f) << "the crate was falling";
  // A side still linked to the old slot would now follow the ball's body, which is why the crate's
  // height is checked again after the ball has moved.
  GameObject* ball = MakeBall("Ball", {10, 5, 0});  // its body takes the freed slot
  Run(1);
  EXPECT_FLOAT_EQ(crate->GetTransform()->Position().y, heightWhenStopped) << "the crate hangs where it was";
  EXPECT_LT(ball->GetTransform()->Position().y, 0.0f) << "the ball falls on its own";
  // At x = 0.5 the ray runs through the middle of Side, which covers x from 0 to 1. The null body
  // shows that the collider stayed in the world as a static one.
  auto hit = Physics().Raycast({0.5f, 10, 0}, {0, -1, 0});
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->collider->GetGameObject()->Name(), "Side");
  EXPECT_EQ(hit->rigidBody, nullptr);
}

// --- ray casts -------------------------------------------------------------------------

struct ShapeCase {
  const char* name;
  std::function<void(GameObject*)> add;
  float top;  // height of the shape's top above the object's origin
};

class RaycastShapeTest : public PhysicsTest, public ::testing::WithParamInterface<ShapeCase> {};

// The object sits at y = 2 and the ray starts at 10, so a top of 1.5 must be hit at y = 3.5 after
// 6.5 m. The normal must point up, back toward the ray's start.
TEST_P(RaycastShapeTest, ARayDownHitsTheTopOfTheShape) {
  GameObject* thing = GameObject::Create("Thing");
  thing->GetTransform()->SetPosition({1, 2, 3});
  GetParam().add(thing);
  auto hit = Physics().Raycast({1, 10, 3}, {0, -1, 0});
  ASSERT_TRUE(hit);
  EXPECT_NEAR(hit->point.y, 2 + GetParam().top, 0.02f);
  EXPECT_NEAR(hit->distance, 8 - GetParam().top, 0.02f);
  EXPECT_NEAR(hit->normal.y, 1.0f, 1e-3f);
  EXPECT_EQ(hit->collider->GetGameObject(), thing);
  EXPECT_EQ(hit->rigidBody, nullptr);
}

INSTANTIATE_TEST_SUITE_P(
    Shapes, RaycastShapeTest,
    ::testing::Values(
        ShapeCase{"Box", [](GameObject* g) { g->AddComponent<BoxCollider>()->size = {2, 3, 2}; }, 1.5f},
        ShapeCase{"ScaledBox",
                  [](GameObject* g) {
                    // The transform's scale multiplies the collider's size: 1 times 2 is 2 high,
                    // so the top is 1 above the origin.
                    g->GetTransform()->SetLocalScale({2, 2, 2});
                    g->AddComponent<BoxCollider>()->size = {1, 1, 1};
                  },
                  1.0f},
        ShapeCase{"OffsetSphere",
                  [](GameObject* g) {
                    auto* s = g->AddComponent<SphereCollider>();
                    s->radius = 0.75f;
                    // The top is the centre's offset plus the radius, 1 + 0.75.
                    s->center = {0, 1, 0};
                  },
                  1.75f},
        ShapeCase{"Capsule",
                  [](GameObject* g) {
                    auto* c = g->AddComponent<CapsuleCollider>();
                    c->radius = 0.4f;
                    // The height includes the rounded ends, so the top is at half of 3 and the
                    // radius is not added to it.
                    c->height = 3;
                  },
                  1.5f},
        ShapeCase{"MeshFromLists",
                  [](GameObject* g) {
                    auto* m = g->AddComponent<MeshCollider>();
                    m->vertices = {{-2, 0.5f, -2}, {2, 0.5f, -2}, {2, 0.5f, 2}, {-2, 0.5f, 2}};
                    // The ray lands on the diagonal shared by the two triangles, so it must not
                    // slip between them. Their order gives a downward normal by the right-hand
                    // rule, while the test expects an upward one: the hit normal has to face the
                    // ray.
                    m->indices = {0, 1, 2, 0, 2, 3};
                  },
                  0.5f},
        ShapeCase{"MeshFromRenderer",
                  [](GameObject* g) {
                    auto* r = g->AddComponent<MeshRenderer>();
                    r->shape = MeshShape::Cylinder;
                    r->size = {2, 4, 2};
                    // The collider takes its shape from the cylinder's renderer, whose height of 4
                    // puts the top 2 above the origin.
                    g->AddComponent<MeshCollider>()->fromRenderer = true;
                  },
                  2.0f}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PhysicsTest, RaycastFindsTheNearestColliderWithinReach) {
  MakeBox("Near", {0, 0, -5}, {2, 2, 1});
  MakeBox("Far", {0, 0, -20}, {2, 2, 1});
  auto hit = Physics().Raycast({0, 0, 0}, {0, 0, -3});  // direction need not be unit length
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->collider->GetGameObject()->Name(), "Near");
  // The distance is in world units, not multiples of the direction given: 4.5, although the
  // direction is 3 long.
  EXPECT_NEAR(hit->distance, 4.5f, 1e-3f);
  EXPECT_NEAR(hit->normal.z, 1.0f, 1e-3f);
  // The near face is at 4.5, just past the limit of 4.4.
  EXPECT_FALSE(Physics().Raycast({0, 0, 0}, kForward, 4.4f));
  EXPECT_FALSE(Physics().Raycast({0, 0, 0}, kRight));
  // A direction of zero length gives no hit rather than an error.
  EXPECT_FALSE(Physics().Raycast({0, 0, 0}, {0, 0, 0}));
  // The ray starts behind Near, which ends at z = -5.5, so Far is the first thing in its way.
  auto far = Raycast({0, 0, -10}, kForward);  // no length limit
  ASSERT_TRUE(far);
  EXPECT_EQ(far->collider->GetGameObject()->Name(), "Far");
}

TEST_F(PhysicsTest, RaycastSkipsTriggersUnlessAskedAndNamesTheBodyPartItHit) {
  GameObject* zone = MakeBox("Zone", {0, 0, -3}, {2, 2, 1});
  zone->GetComponent<BoxCollider>()->isTrigger = true;
  GameObject* cart = GameObject::Create("Cart");
  cart->GetTransform()->SetPosition({0, 0, -10});
  cart->AddComponent<RigidBody>()->useGravity = false;
  cart->AddComponent<BoxCollider>()->size = {1, 1, 1};
  // The mast covers y from 1 to 5 and the cart's own box from -0.5 to 0.5, so rays at y = 0 and y
  // = 3 each meet a different collider of the same body.
  GameObject* mast = MakeBox("Mast", {0, 3, 0}, {0.4f, 4, 0.4f}, cart);

  auto front = Physics().Raycast({0, 0, 0}, kForward);
  ASSERT_TRUE(front);
  EXPECT_EQ(front->collider, cart->GetComponent<Collider>());
  EXPECT_EQ(front->rigidBody, cart->GetComponent<RigidBody>());
  // The zone's near face at 2.5 comes before the cart's at 9.5, so asking for triggers changes the
  // answer.
  auto withTriggers = Physics().Raycast({0, 0, 0}, kForward, kNoDistanceLimit, true);
  ASSERT_TRUE(withTriggers);
  EXPECT_EQ(withTriggers->collider, zone->GetComponent<Collider>());
  auto high = Physics().Raycast({0, 3, 0}, kForward);
  ASSERT_TRUE(high);
  EXPECT_EQ(high->collider, mast->GetComponent<Collider>());
  // A hit names the exact collider, but its body is the one found on the parent.
  EXPECT_EQ(high->rigidBody, cart->GetComponent<RigidBody>());
}

TEST_F(PhysicsTest, ABadMeshIsAnErrorNamingTheObject) {
  auto sink = std::make_shared<MemoryLogSink>();
  // The sink must be in place before the step, because the error is logged while the mesh is being
  // taken up.
  runtime.GetLog().AddSink(sink);
  auto* mesh = GameObject::Create("Rubble")->AddComponent<MeshCollider>();
  mesh->vertices = {{0, 0, 0}, {1, 0, 0}, {0, 0, 1}};
  mesh->indices = {0, 1, 5};
  // The lists are filled after AddComponent has returned, so they can only be checked later; by
  // the end of one step the error must be logged.
  Run(kStep);
  EXPECT_TRUE(sink->Contains("MeshCollider on 'Rubble': index 5 is out of range (3 vertices)"));
  GameObject::Create("Bare")->AddComponent<MeshCollider>()->fromRenderer = true;
  Run(kStep);
  EXPECT_TRUE(sink->Contains("MeshCollider on 'Bare': fromRenderer is set but the object has no MeshRenderer"));
  // A mesh that was refused leaves nothing behind for a ray to hit.
  EXPECT_FALSE(Physics().Raycast({0, 5, 0}, {0, -1, 0}));
}

// --- character controller -----------------------------------------------------------------

class CharacterTest : public PhysicsTest {
 protected:
  void SetUp() override {
    MakeGround();
    walker = GameObject::Create("Walker");
    controller = walker->AddComponent<CharacterController>();
    // StandsOnTheGround makes no move of its own, so its grounded flag comes from this one.
    controller->Move({0, -0.1f, 0});  // settle on the ground
  }
  // The walker's origin is at its feet: standing on the ground gives a y near 0, not half its
  // height.
  Vector3 Position() const { return walker->GetTransform()->Position(); }
  // Asks for perStep times steps of motion in all; obstacles may shorten what is reached.
  void Walk(const Vector3& perStep, int steps) {
    for (int i = 0; i < steps; ++i) {
      controller->Move(perStep);
      runtime.Step(kStep);
    }
  }
  GameObject* walker = nullptr;
  CharacterController* controller = nullptr;
};

TEST_F(CharacterTest, StandsOnTheGround) {
  EXPECT_TRUE(controller->IsGrounded());
  EXPECT_NEAR(Position().y, 0.0f, 0.06f);
}

TEST_F(CharacterTest, SlidesAlongAWallItWalksIntoAtAnAngle) {
  MakeBox("Wall", {2.5f, 1.5f, 0}, {1, 3, 40});  // its face at x = 2
  // Normalizing makes each move 0.1 m long, about 0.07 on each axis. A hundred of them ask for
  // some 7 m both ways, of which the wall cuts x short at its face less the radius while z must
  // pass -5.
  const Vector3 diagonal = glm::normalize(Vector3(1, 0, -1)) * 0.1f;
  Walk(diagonal, 100);  // 10 m of walking
  EXPECT_LT(Position().x, 2 - controller->radius + 0.01f);
  EXPECT_GT(Position().x, 2 - controller->radius - 0.1f);
  EXPECT_LT(Position().z, -5.0f) << "the part of the motion along the wall is kept";
  EXPECT_NEAR(Position().y, 0.0f, 0.06f);
}

struct StepCase {
  const char* name;
  float height;
  bool climbs;
};

class CharacterStepTest : public CharacterTest, public ::testing::WithParamInterface<StepCase> {};

TEST_P(CharacterStepTest, ClimbsStepsUpToStepOffsetAndStopsAtHigherOnes) {
  const float h = GetParam().height;
  // Centring the box at half its height stands it on the ground with its top exactly at h.
  MakeBox("Step", {0, h / 2, -5}, {6, h, 4});  // from z = -3 to -7
  Walk({0, 0, -0.05f}, 100);                   // 5 m toward it
  if (GetParam().climbs) {
    EXPECT_LT(Position().z, -4.0f);
    EXPECT_NEAR(Position().y, h, 0.06f);
  } else {
    // The side of the walker touches the face at z = -3, so its centre stops one radius before it.
    EXPECT_GT(Position().z, -3.0f + controller->radius - 0.1f);
    EXPECT_NEAR(Position().y, 0.0f, 0.06f);
  }
}

// No case sets the step offset, so 0.2 and 0.8 must lie on either side of the controller's
// default.
INSTANTIATE_TEST_SUITE_P(Steps, CharacterStepTest,
                         ::testing::Values(StepCase{"Kerb", 0.2f, true}, StepCase{"Wall", 0.8f, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(CharacterTest, KeepsToTheGroundWalkingOffALowLedge) {
  MakeBox("Ledge", {0, 0.1f, 2}, {6, 0.2f, 6});  // from z = -1 to 5, 0.2 m high
  // The walker is set down 0.1 above the ledge and then moved down, so the controller must start
  // from the transform's new position and land on 0.2.
  walker->GetTransform()->SetPosition({0, 0.3f, 0});
  controller->Move({0, -0.5f, 0});
  ASSERT_NEAR(Position().y, 0.2f, 0.06f);
  for (int i = 0; i < 60; ++i) {
    // The move has no downward part, so the controller itself must bring the walker down when it
    // passes the edge at z = -1, after about 20 of the 60 steps.
    controller->Move({0, 0, -0.05f});
    runtime.Step(kStep);
    // Checked after every step, since a single step in the air would be lost in the final
    // position.
    ASSERT_TRUE(controller->IsGrounded()) << "step " << i;
  }
  EXPECT_NEAR(Position().y, 0.0f, 0.06f);
  // Sixty moves of 0.05 make 3 m, so coming down from the ledge must not cost any forward motion.
  EXPECT_NEAR(Position().z, -3.0f, 0.01f);
}

}  // namespace
}  // namespace fw
