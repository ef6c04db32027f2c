// What the in-game panel tells the driver: the guide's arrow and distance toward the
// stop to drive to, the messages and sounds of a stop's hold, the warning near the
// edge of the city, the hint for a car pinned against a wall, the loss panel's reason,
// and the engine's cross-fade by speed.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/physics/rigid_body.h"
#include "game/car_sounds.h"
#include "game/look_tar.h"
#include "game/ride_hud.h"
#include "game/road_fixture.h"

namespace fareway::testing {
namespace {

// One heading, one stop and the arrow angle expected for them. The car stands at the origin, so
// target is also the direction to the stop. North is negative z, as the case names show.
struct GuideCase {
  // Becomes part of the test's name, so it may hold only letters and digits and must differ from
  // case to case.
  const char* name;
  // Need not have length 1; the AcrossTheSeam case passes a slightly longer vector.
  fw::Vector3 forward;
  fw::Vector3 target;  // from the origin
  float degrees;       // counter-clockwise on screen
};

class GuideAngleTest : public ::testing::TestWithParam<GuideCase> {};

// Compares plain numbers without wrapping, so GuideAngle must also choose the expected turn among
// equal ones: a stop straight behind has to give 180, and -180 would fail.
TEST_P(GuideAngleTest, TurnsTheArrowTowardTheStop) {
  const GuideCase& c = GetParam();
  EXPECT_NEAR(RideHud::GuideAngle(c.forward, {0, 0, 0}, c.target), c.degrees, 0.01f);
}

// Ahead puts the stop 5 higher and still expects 0, so height must not turn the arrow.
// AcrossTheSeam has the heading and the stop on either side of due west, each off by atan(0.01),
// about 0.573 degrees. The arrow must turn by their sum, -1.1459, and not the long way round by
// about 358.85.
INSTANTIATE_TEST_SUITE_P(
    Headings, GuideAngleTest,
    ::testing::Values(GuideCase{"Ahead", {0, 0, -1}, {0, 5, -30}, 0}, GuideCase{"Right", {0, 0, -1}, {30, 0, 0}, -90},
                      GuideCase{"Left", {0, 0, -1}, {-30, 0, 0}, 90}, GuideCase{"Behind", {0, 0, -1}, {0, 0, 30}, 180},
                      GuideCase{"HeadingEastStopNorth", {1, 0, 0}, {0, 0, -30}, 90},
                      GuideCase{"HeadingSouthStopWest", {0, 0, 1}, {-30, 0, 0}, -90},
                      GuideCase{"AcrossTheSeam", {-1, 0, 0.01f}, {-1, 0, -0.01f}, -1.1459f}),
    [](const auto& info) { return std::string(info.param.name); });

class RideHudTest : public RoadTest {
 protected:
  // stoi reads the leading digits and ignores what follows them, so a unit after the number does
  // no harm. It throws if the text does not begin with a number.
  static int Metres() { return std::stoi(Panel()->navDistance->text); }
  static float ArrowDegrees() { return Panel()->navArrow->GetTransform()->LocalEulerAngles().z; }
  // How far the arrow is off the stop the 3D pointer looks at, as the car stands now.
  static float ArrowError() {
    const fw::Transform* car = Car()->GetTransform();
    const fw::Vector3 to = fw::FindObjectOfType<LookTar>()->_Tar->Position() - car->Position();
    const fw::Vector3 ahead = car->Forward();
    // The stop's direction turned into the car's frame, as the screen shows it.
    const float right = glm::dot(to, car->Right()), forward = glm::dot(to, fw::Vector3(ahead.x, 0, ahead.z));
    // atan2 with right first grows clockwise, while the arrow's angle grows counter-clockwise,
    // hence the minus: a stop directly to the right gives 90 and the arrow should stand at -90.
    const float want = -glm::degrees(std::atan2(right, forward));
    // The two angles may describe the same direction in different turns. A reading of 270 against
    // a wanted -90 differs by 360, which fmod brings to 0.
    float off = std::fmod(std::abs(ArrowDegrees() - want), 360.0f);
    // Takes the shorter way round: a difference of 350 is an error of 10.
    return off > 180 ? 360 - off : off;
  }
  // Also false for a part that does not exist, and for one that is switched on under a hidden
  // parent, so it means what the driver can see.
  static bool On(const fw::Ref<fw::GameObject>& part) { return part && part->ActiveInHierarchy(); }
  // Sets only the position and heading; the car keeps the speed it had. The two frames let the
  // panel react to the new place before the test reads it.
  void PlaceCar(fw::Vector3 at, float yaw) {
    fw::Transform* car = Car()->GetTransform();
    car->SetPosition(at);
    car->SetRotation(fw::EulerDegrees({0, yaw, 0}));
    Frames(2);
  }
};

TEST_F(RideHudTest, TheGuidePointsAtThePickupAndCountsDownTheMetresOnTheWay) {
  // EnterGame is used instead of Play because Play runs the first frame, in which the pickup is
  // chosen. The seed has to be set before that.
  EnterGame();
  FixNextStop(4);  // up the street and left at the junction
  Frames(2);
  ASSERT_TRUE(Panel()->navArrow->GetGameObject()->ActiveInHierarchy());
  EXPECT_EQ(Panel()->navTarget->text, "PICK UP");
  std::vector<int> metres{Metres()};
  EXPECT_LT(ArrowError(), 10) << "at the start";
  // There with the on-screen pedals and steering, looking every half second on the way.
  int frame = 0;
  const DriveResult failed = fareway::Autodrive("pickup", 60, [&] {
    harness->Frames(1);
    // Looks at every 30th frame, half a second at 60 frames a second. Looks are also skipped while
    // the body is kinematic.
    if (++frame % 30 || Car()->Body()->IsKinematic()) return;
    EXPECT_LT(ArrowError(), 10) << "at " << frame / 60.0 << " s";
    metres.push_back(Metres());
  });
  ASSERT_FALSE(failed) << failed->text;
  // Makes sure there were enough looks for the comparison below to mean something; with a single
  // reading the loop would pass without checking anything.
  ASSERT_GE(metres.size(), 4u);
  // The distance is in whole metres, so two looks may read the same, but it must never grow.
  // Reading i was taken about i / 2 seconds after the start.
  for (size_t i = 1; i < metres.size(); ++i) EXPECT_LE(metres[i], metres[i - 1]) << "at " << i / 2.0 << " s";
  EXPECT_LT(metres.back(), 15) << "the last look, within half a second of the stop";
}

TEST_F(RideHudTest, AfterThePickupTheGuideTurnsToTheDrop) {
  Play();
  // Set after Play, so the pickup is already chosen and this seed decides the next draw, the drop.
  FixNextStop(1);
  PickUp();
  Frames(1);
  EXPECT_EQ(Panel()->navTarget->text, "DROP OFF");
  EXPECT_EQ(fw::FindObjectOfType<LookTar>()->_Tar.Get(), Zone(false)->GetGameObject()->Parent()->GetTransform());
  EXPECT_LT(ArrowError(), 10);
  // Turned about on the spot, the arrow turns with the car.
  const float before = ArrowDegrees();
  PlaceCar(Car()->GetTransform()->Position(), Car()->GetTransform()->EulerAngles().y + 90);
  EXPECT_LT(ArrowError(), 10);
  // remainder folds the change into -180 to 180: going from 10 to 280 is 270, which becomes -90.
  // The car turned by 90, and 80 leaves room for the tolerance in the arrow.
  EXPECT_GT(std::abs(std::remainder(ArrowDegrees() - before, 360.0f)), 80);
}

struct HoldCase {
  const char* language;
  const char* boarding;
  const char* arrived;
  const char* bonus;
};

// Adds the parameter through WithParamInterface because RideHudTest already derives from Test;
// TestWithParam would bring in a second Test base.
class RideHoldTest : public RideHudTest, public ::testing::WithParamInterface<HoldCase> {};

TEST_P(RideHoldTest, AStopsHoldSaysWhatHappensWithARingAndSounds) {
  Play({}, GetParam().language);
  GamePanel* panel = Panel();
  EXPECT_FALSE(On(panel->stopStatus));
  EXPECT_FALSE(panel->bonusText->GetGameObject()->ActiveInHierarchy());
  // Taken before the car reaches the stop, so the door sound counted below belongs to this hold.
  size_t mark = Mark();
  Teleport("pickup");
  Wait(1);
  EXPECT_TRUE(panel->bonusText->GetGameObject()->ActiveInHierarchy()) << "the time the pickup adds";
  EXPECT_EQ(panel->bonusText->text, GetParam().bonus);
  Wait(1);
  ASSERT_TRUE(On(panel->stopStatus));
  EXPECT_EQ(panel->stopText->text, GetParam().boarding);
  // Two waits of 1 s have passed since the car arrived, so the ring should be filled to 2 s out of
  // the whole hold.
  EXPECT_NEAR(panel->stopRing->FillAmount(), 2 / ParkingManager::kHold, 0.05);
  EXPECT_EQ(Count("sound", "clip", "Sounds/Door", mark), 1u);
  // Waits a whole hold on top of the 2 s already spent, so it is over whatever the exact frame of
  // arrival was.
  Wait(ParkingManager::kHold);
  EXPECT_FALSE(On(panel->stopStatus)) << "gone once the car is let go";
  EXPECT_FALSE(panel->bonusText->GetGameObject()->ActiveInHierarchy());

  // A new mark, because the door sounds at both stops and the pickup's must not be counted again.
  mark = Mark();
  Teleport("drop");
  Wait(1);
  ASSERT_TRUE(On(panel->stopStatus));
  EXPECT_EQ(panel->stopText->text, GetParam().arrived);
  EXPECT_EQ(Count("sound", "clip", "Sounds/Door", mark), 1u);
  EXPECT_EQ(Count("sound", "clip", "Sounds/Coin", mark), 1u);
  Wait(1);
  EXPECT_TRUE(Shown("WinPanel"));
  EXPECT_FALSE(On(panel->stopStatus)) << "the win panel has the word now";
}

// The name comes from the language's first letter, and anything not starting with e is called
// Chinese. A further language needs its own name here, since two tests may not share one.
INSTANTIATE_TEST_SUITE_P(Languages, RideHoldTest,
                         ::testing::Values(HoldCase{"en-US", "Passenger boarding…", "Arrived!", "+50 s"},
                                           HoldCase{"zh-CN", "乘客上车中…", "到站啦！", "+50 秒"}),
                         [](const auto& info) { return std::string(info.param.language[0] == 'e' ? "English" : "Chinese"); });

TEST_F(RideHudTest, TurnBackShowsNearTheEdgeOfTheCityOnly) {
  Play();
  GamePanel* panel = Panel();
  EXPECT_FALSE(On(panel->turnBack));
  // Pairs of places on either side of the warning's limit: z of -122 is quiet and -131 warns, x of
  // 134 warns and 117.5 is quiet. The last one follows two warned places, so it also shows that
  // the warning goes away again.
  const struct {
    fw::Vector3 at;
    bool warned;
  } spots[] = {{{2.5f, 0.05f, -122}, false}, {{2.5f, 0.05f, -131}, true}, {{134, 0.05f, 2.5f}, true},
               {{117.5f, 0.05f, 60}, false}};
  for (const auto& s : spots) {
    PlaceCar(s.at, 0);
    EXPECT_EQ(On(panel->turnBack), s.warned) << s.at.x << ", " << s.at.z;
  }
}

TEST_F(RideHudTest, APinnedCarIsToldToReverseAndTheHintGoesOnceItDoes) {
  Play();
  GamePanel* panel = Panel();
  // Facing the buildings across the pavement, a few metres off.
  PlaceCar({2.5f, 0.05f, 25}, -90);
  Press("GamePanel/accelBtn");
  Wait(1.5);
  EXPECT_FALSE(On(panel->reverseHint)) << "driving up to the wall is not being stuck";
  // The gas has now been held for 1.5 + 2.5 = 4 s; the hint was still off after the first 1.5 s.
  Wait(2.5);
  EXPECT_LT(Car()->Speed(), 1);
  EXPECT_TRUE(On(panel->reverseHint));
  Release("GamePanel/accelBtn");
  Press("GamePanel/brakeBtn");
  Wait(2);
  EXPECT_TRUE(Car()->IsReversing());
  EXPECT_FALSE(On(panel->reverseHint));
}

TEST_F(RideHudTest, AHoldAtAStopIsNotBeingPinned) {
  Play();
  // The gas stays pressed through the hold, which looks like the pinned case: full gas and a car
  // that does not move. Only the stop makes the difference.
  Press("GamePanel/accelBtn");
  Teleport("pickup");
  Wait(3);
  EXPECT_FALSE(On(Panel()->reverseHint));
}

struct ReasonCase {
  const char* language;
  // Chooses how the ride is lost: true lets the clock run out, false puts the car outside the
  // city.
  bool byTimer;
  const char* reason;
};

class LostReasonTest : public RoadTest, public ::testing::WithParamInterface<ReasonCase> {};

TEST_P(LostReasonTest, TheLossPanelSaysWhyTheRideEnded) {
  Play({}, GetParam().language);
  if (GetParam().byTimer) {
    // Leaves 0.05 s on the clock, which the ten frames that follow, about 0.17 s, use up.
    Timer()->time = 0.05f;
    Frames(10);
  } else {
    Teleport("out");
    Frames(10);
  }
  ASSERT_TRUE(Shown("LostPanel"));
  auto* lost = dynamic_cast<LostPanel*>(UIManager::Instance().FindPanel("LostPanel"));
  EXPECT_EQ(lost->reasonText->text, GetParam().reason);
  // A second loss while the panel is up says nothing new.
  if (GetParam().byTimer) Teleport("out");
  // Gives a second loss time to overwrite the text. In the timer cases the car has just left the
  // city, so the reason must still be the clock and not the edge.
  Frames(10);
  EXPECT_EQ(lost->reasonText->text, GetParam().reason);
}

// Language and way together name the test, which keeps the four names distinct.
INSTANTIATE_TEST_SUITE_P(Ways, LostReasonTest,
                         ::testing::Values(ReasonCase{"en-US", true, "Time ran out."},
                                           ReasonCase{"en-US", false, "You left the city."},
                                           ReasonCase{"zh-CN", true, "时间到了。"},
                                           ReasonCase{"zh-CN", false, "你驶出了城市。"}),
                         [](const auto& info) {
                           return std::string(info.param.language[0] == 'e' ? "English" : "Chinese") +
                                  (info.param.byTimer ? "Timer" : "Edge");
                         });

TEST_F(RideHudTest, TheEngineHumsAndTheTyresSquealInAHardTurnButNotOnTheStraight) {
  Play();
  size_t mark = Mark();
  // Counts from the first kept event and not from the mark, because the loops began before it.
  // Exactly one each means that they were started and not started again.
  for (const char* loop : {"Sounds/EngineLow", "Sounds/EngineMid", "Sounds/EngineHigh"})
    EXPECT_EQ(Count("sound", "clip", loop), 1u) << loop << " starts with the ride and keeps looping";
  Press("GamePanel/accelBtn");
  Wait(2.9);
  EXPECT_EQ(Count("sound", "clip", "Sounds/TyreSqueal", mark), 0u) << "full gas up a straight street";
  EXPECT_EQ(Count("sound", "clip", "Sounds/Thump", mark), 0u);
  // The turn is counted apart from the straight. The gas is still held when the steering is
  // pressed, so the car goes into the turn at speed.
  mark = Mark();
  Press("GamePanel/leftBtn");
  Wait(0.5);
  EXPECT_EQ(Count("sound", "clip", "Sounds/TyreSqueal", mark), 1u) << "full lock at 50 km/h";
}

// The mix holds the low, middle and high loop's share, with 25 as the speed where the high loop
// has taken over. Half of that, 12.5, is the middle loop alone, and 6.25 is halfway between low
// and middle, so 0.5 each. A speed of 40 stays at the last mix, and reversing at -12.5 sounds like
// 12.5.
TEST(CarSoundsTest, TheEngineLoopsHandOverAsTheSpeedRises) {
  const struct {
    float speed;
    std::array<float, 3> mix;
  } cases[] = {{0, {1, 0, 0}}, {6.25f, {0.5f, 0.5f, 0}}, {12.5f, {0, 1, 0}}, {25, {0, 0, 1}}, {40, {0, 0, 1}},
               {-12.5f, {0, 1, 0}}};
  for (const auto& c : cases) {
    const auto mix = CarSounds::EngineMix(c.speed, 25);
    for (size_t i = 0; i < 3; ++i) EXPECT_NEAR(mix[i], c.mix[i], 1e-4f) << c.speed << " m/s, loop " << i;
  }
}

}  // namespace
}  // namespace fareway::testing
