// Picking the passenger up and dropping them off: the hold, the walk, the drop stop
// and the pointer, the extra time, the fares, the win, and a stop that reacts once.
#include <gtest/gtest.h>

#include <glm/geometric.hpp>
#include <cstdint>
#include <string>

#include "engine/physics/collider.h"
#include "engine/physics/rigid_body.h"
#include "game/figure_animation.h"
#include "game/look_tar.h"
#include "engine/core/time.h"
#include "game/road_fixture.h"

namespace fareway::testing {
namespace {

// Teleports the car onto the pickup and drop zones and watches how the ride moves on from there.
// In the normal course the pickup freezes the car, adds 50 to the timer, shows one drop stop and
// pays 500 when the hold ends; the drop freezes the car again and brings up the win panel. The
// helpers start from a zone or from the scene's managers, so a test loads the scene first and then
// looks just before and just after a deadline. Later cases pause, leave early, ride twice, start
// from a full balance or take scene objects away.
class PassengerTest : public RoadTest {
 protected:
  // The zone sits on a child of the stop, so going up one parent gives the object that is shown or
  // hidden as a whole.
  static fw::GameObject* StopOf(ParkingManager* zone) { return zone->GetGameObject()->Parent(); }
  // Found by position: the passenger must stay the second child of the stop, or Figure looks for
  // the animation on the wrong object.
  static fw::GameObject* Passenger(ParkingManager* zone) { return StopOf(zone)->GetChild(1); }
  static FigureAnimation* Figure(ParkingManager* zone) { return Passenger(zone)->GetComponent<FigureAnimation>(); }
  static LookTar* Pointer() { return fw::FindObjectOfType<LookTar>(); }
  // The hold is read from the physics body: a kinematic body is not moved by forces, which is how
  // the car is kept in place.
  static bool Frozen() { return Car()->Body()->IsKinematic(); }
  // Counts by each child's own active flag. A result of 1 rules out a second stop left showing
  // beside the chosen one.
  static int ShownDropStops() {
    int n = 0;
    for (const auto& stop : Manager()->_Drop_Stops->Children()) n += stop->ActiveSelf() ? 1 : 0;
    return n;
  }
  // How squarely the pointer faces a point: 1 when dead on.
  static float PointerFacing(const fw::Vector3& target) {
    // Both vectors have length 1, so the dot product is the cosine of the angle between them: 0 at
    // a right angle, -1 facing away. The 0.99 asked for below allows about 8 degrees. The target
    // must not lie on the pointer itself, as a zero vector has no direction.
    const fw::Transform* t = Pointer()->GetTransform();
    return glm::dot(t->Forward(), glm::normalize(target - t->Position()));
  }
};

TEST_F(PassengerTest, AtThePickupTheCarIsHeldWhileThePassengerWalksOverThenLetGo) {
  Play();
  ParkingManager* pickup = Zone(true);
  ASSERT_TRUE(StopOf(pickup)->ActiveSelf());
  EXPECT_EQ(ShownDropStops(), 0);
  EXPECT_EQ(Pointer()->_Tar.Get(), pickup->GetTransform()) << "the pointer starts on the pickup";
  EXPECT_TRUE(Figure(pickup)->IsPlaying("idle1"));
  // Read just before the teleport, so that the 50 added by the pickup can be told apart from the
  // time the ride began with.
  const float before = Timer()->time;

  Teleport("pickup");
  Frames(2);
  EXPECT_TRUE(Frozen());
  EXPECT_EQ(Car()->Throttle(), 0);
  EXPECT_EQ(Car()->Steer(), 0);
  // The clock keeps running during the two frames, hence the tolerance of 0.1 instead of an exact
  // 50.
  EXPECT_NEAR(Timer()->time, before + 50, 0.1);
  EXPECT_FALSE(pickup->GetComponent<fw::BoxCollider>()->Enabled());
  for (const auto& marker : pickup->GetGameObject()->Children()) EXPECT_FALSE(marker->ActiveSelf()) << marker->Name();
  // The drop stop is chosen, shown and pointed at.
  EXPECT_EQ(ShownDropStops(), 1);
  // The flag is the index of the chosen stop among the children of _Drop_Stops. Looking it up here
  // ties the one visible stop, the pointer's target and the manager's choice together.
  fw::GameObject* drop = Manager()->_Drop_Stops->GetChild(static_cast<size_t>(Manager()->_Station_Drop_Flag));
  EXPECT_TRUE(drop->ActiveSelf());
  EXPECT_EQ(Pointer()->_Tar.Get(), drop->GetTransform());
  EXPECT_GT(PointerFacing(drop->GetTransform()->Position()), 0.99f);
  // The passenger walks to the car's door and gets in, before the hold ends.
  EXPECT_TRUE(Figure(pickup)->IsPlaying("walk"));
  Wait(3.7);
  EXPECT_FALSE(Passenger(pickup)->ActiveSelf());

  // Together with the 3.7 seconds already waited, this ends about 0.15 seconds short of the hold.
  // The 0.2 that follows crosses the end, so release and payment are pinned to a narrow window.
  Wait(ParkingManager::kHold - 3.7 - 0.15);
  EXPECT_TRUE(Frozen());
  // The -99 means nothing has been paid so far and is not a balance to add to: the next reading is
  // 500, not 401.
  EXPECT_EQ(Stored("TotalEarning"), -99);
  Wait(0.2);
  EXPECT_FALSE(Frozen());
  EXPECT_EQ(Stored("TotalEarning"), 500);
  EXPECT_EQ(Stored("Earning"), 500);
  EXPECT_FALSE(harness->LoggedError());
}

TEST_F(PassengerTest, AStopZoneReactsToTheCarOnlyOnce) {
  Play();
  const float before = Timer()->time;
  // Taken together with the timer's value, so both measure the same stretch of game time.
  const double start = fw::Time::GameTime();
  Teleport("pickup");
  Wait(ParkingManager::kHold + 0.2);
  ASSERT_FALSE(Frozen());
  const int drop = Manager()->_Station_Drop_Flag;
  // Out of the zone and back in, twice.
  for (int i = 0; i < 2; ++i) {
    fw::Transform* car = Car()->GetTransform();
    // Shifts the car 15 units along z towards the middle of the road, or past it: from z = 20 to
    // 5, from z = -20 to -5. The side is worked out afresh on each pass.
    car->SetPosition(car->Position() + fw::Vector3(0, 0, 15) * (car->Position().z > 0 ? -1.0f : 1.0f));
    Frames(3);
    Teleport("pickup");
    Frames(3);
    EXPECT_FALSE(Frozen());
  }
  // Another full hold goes by, so a payment started by one of the returns would have landed before
  // the total is read.
  Wait(ParkingManager::kHold + 0.2);
  EXPECT_EQ(Stored("TotalEarning"), 500);
  // The expected time is the start plus 50 less the game time gone by. A second top-up would put
  // it 50 too high, far outside the tolerance.
  EXPECT_NEAR(Timer()->time, before + 50 - (fw::Time::GameTime() - start), 0.1) << "topped up once";
  EXPECT_EQ(Manager()->_Station_Drop_Flag, drop);
  EXPECT_EQ(ShownDropStops(), 1);
}

TEST_F(PassengerTest, TheDropWinsASecondAndAHalfAfterTheCarStops) {
  Play();
  PickUp();
  ParkingManager* drop = Zone(false);
  // Sounds are counted from this point, so those of the pickup stay out of the count for the win.
  const size_t mark = Mark();
  Teleport("drop");
  Frames(2);
  EXPECT_TRUE(Frozen());
  // Stops just short of the win delay; the next 0.2 seconds step over it. Checking the panel and
  // the log on both sides shows that the win comes neither early nor twice.
  Wait(ParkingManager::kWinDelay - 0.15);
  EXPECT_FALSE(Shown("WinPanel"));
  EXPECT_FALSE(harness->Logged("游戏胜利"));
  Wait(0.2);
  EXPECT_TRUE(Shown("WinPanel"));
  EXPECT_EQ(harness->LogCount("游戏胜利"), 1u);
  EXPECT_EQ(Count("sound", "clip", "Sounds/Win", mark), 1u);
  EXPECT_EQ(drop->j, 0);
  EXPECT_TRUE(Frozen()) << "still held while the win shows";
  EXPECT_FALSE(Shown("LostPanel"));
}

// The hold and the wait for the win count game time, so a pause stretches both.
TEST_F(PassengerTest, APauseHoldsTheCarAndTheWinBack) {
  Play();
  Teleport("pickup");
  // One second of the hold is used up before the pause. The wait after resuming is shortened by
  // that second, so a hold that started again from zero would fail the release check.
  Wait(1);
  Press("GamePanel/pauseBtn");
  ASSERT_TRUE(Shown("PausePanel"));
  // Longer than a whole hold. If the hold ran on real time, the car would be free and the fare
  // paid by now.
  Wait(ParkingManager::kHold + 1);
  EXPECT_TRUE(Frozen());
  EXPECT_EQ(Stored("TotalEarning"), -99);
  ASSERT_EQ(harness->Click("PausePanel/resumeBtn"), std::nullopt);
  Wait(ParkingManager::kHold - 1 - 0.15);
  EXPECT_TRUE(Frozen());
  Wait(0.3);
  EXPECT_FALSE(Frozen());
  EXPECT_EQ(Stored("TotalEarning"), 500);

  Teleport("drop");
  Frames(2);
  Press("GamePanel/pauseBtn");
  ASSERT_TRUE(Shown("PausePanel"));
  // The same check for the win: more than the full delay passes while paused and nothing may
  // appear.
  Wait(ParkingManager::kWinDelay + 1);
  EXPECT_FALSE(Shown("WinPanel"));
  EXPECT_FALSE(harness->Logged("游戏胜利"));
  ASSERT_EQ(harness->Click("PausePanel/resumeBtn"), std::nullopt);
  Wait(ParkingManager::kWinDelay + 0.1);
  EXPECT_TRUE(Shown("WinPanel"));
}

// Each ride pays 500 at the pickup and 500 at the drop, so the total goes from 250 to 1250 to
// 2250. Earning holds the latest fare rather than a sum and reads 500 after both rides.
TEST_F(PassengerTest, ACompletedRidePaysAThousandIntoTotalEarningRideAfterRide) {
  Play({{"TotalEarning", 250}});
  for (int ride = 1; ride <= 2; ++ride) {
    PickUp();
    Teleport("drop");
    // Waits for the whole hold, not just the win delay, because the drop fare is paid when the
    // hold ends.
    Wait(ParkingManager::kHold + 0.2);
    EXPECT_EQ(Stored("TotalEarning"), 250 + 1000 * ride) << "ride " << ride;
    EXPECT_EQ(Stored("Earning"), 500);
    ASSERT_TRUE(Shown("WinPanel"));
    if (ride == 2) break;
    // The restart goes through the loading scene into a fresh game scene, so the second ride shows
    // that the stored total carries over and that new stops work again.
    ASSERT_EQ(harness->Click("WinPanel/restartBtn"), std::nullopt);
    ASSERT_TRUE(harness->WaitForScene("LoadScene"));
    ASSERT_TRUE(harness->WaitForScene("GameScene"));
    Frames(1);
  }
}

// Adding 500 to the largest int32 would wrap to a negative total. The total stays where it is
// through both fares, while Earning still records 500.
TEST_F(PassengerTest, TheFaresStopAtTheLargestStoredNumber) {
  Play({{"TotalEarning", INT32_MAX}});
  PickUp();
  Teleport("drop");
  Wait(ParkingManager::kHold + 0.2);
  ASSERT_TRUE(Shown("WinPanel"));
  EXPECT_EQ(Stored("TotalEarning"), INT32_MAX);
  EXPECT_EQ(Stored("Earning"), 500);
}

struct LeaveCase {
  const char* name;
  bool atDrop;          // left from the win panel, else from a pause during the pickup hold
  const char* button;   // the way out
  const char* loading;  // the loading scene on the way
  const char* scene;    // where it leads
  // The pickup fare alone makes 500; leaving from the drop adds the held 500 on top, 1000 in all.
  int totalEarning;
};

class LeaveDuringHoldTest : public PassengerTest, public ::testing::WithParamInterface<LeaveCase> {};

// Leaving cuts the hold short; its fare is paid as the ride goes, and only once.
TEST_P(LeaveDuringHoldTest, TheHeldFareIsBankedOnce) {
  const LeaveCase& c = GetParam();
  Play();
  if (c.atDrop) {
    PickUp();
    Teleport("drop");
    Wait(ParkingManager::kWinDelay + 0.3);
    ASSERT_TRUE(Shown("WinPanel"));
  } else {
    Teleport("pickup");
    Wait(1);
    Press("GamePanel/pauseBtn");
    ASSERT_TRUE(Shown("PausePanel"));
    Wait(0.5);  // the entrance
  }
  ASSERT_EQ(harness->Click(c.button), std::nullopt);
  ASSERT_TRUE(harness->WaitForScene(c.loading));
  ASSERT_TRUE(harness->WaitForScene(c.scene));
  EXPECT_EQ(Stored("TotalEarning"), c.totalEarning);
  EXPECT_EQ(Stored("Earning"), 500);
  // Waits past a full hold in the next scene, where a leftover timer paying the fare a second time
  // would show up in the total.
  Wait(ParkingManager::kHold + 0.2);
  EXPECT_EQ(Stored("TotalEarning"), c.totalEarning);
}

INSTANTIATE_TEST_SUITE_P(
    Ways, LeaveDuringHoldTest,
    ::testing::Values(LeaveCase{"HomeFromTheWin", true, "WinPanel/homeBtn", "LoadHomeScene", "MenuScene", 1000},
                      LeaveCase{"RestartFromTheWin", true, "WinPanel/restartBtn", "LoadScene", "GameScene", 1000},
                      LeaveCase{"HomeFromAPauseAtThePickup", false, "PausePanel/homeBtn", "LoadHomeScene", "MenuScene", 500}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PassengerTest, TheWaitingPassengerIdlesAndOnceGoneIsLeftAlone) {
  Play();
  ParkingManager* pickup = Zone(true);
  FigureAnimation* figure = Figure(pickup);
  Wait(1);
  EXPECT_TRUE(figure->IsPlaying("idle1"));
  // Going on idling starts no cross-fade, so the count is still 0 and the later count of 1 belongs
  // to the walk alone.
  EXPECT_EQ(figure->Fades(), 0);
  Teleport("pickup");
  Wait(3.7);
  ASSERT_FALSE(Passenger(pickup)->ActiveSelf());
  const int fades = figure->Fades();
  EXPECT_EQ(fades, 1) << "one fade to walking";
  // The passenger is hidden by now. An unchanged fade count and clip show that the figure gets no
  // further animation calls.
  Wait(3);
  EXPECT_EQ(figure->Fades(), fades);
  EXPECT_TRUE(figure->IsPlaying("walk"));
}

// --- a scene with parts missing -----------------------------------------------------------

struct Missing {
  const char* name;
  // A plain function pointer, so the lambdas in the table capture nothing. It runs once the scene
  // is loaded, as it has to find the object it takes away.
  void (*remove)(fw::Runtime&);
  const char* error;
};

class PassengerMissingPartTest : public PassengerTest, public ::testing::WithParamInterface<Missing> {};

TEST_P(PassengerMissingPartTest, ThePickupStillHoldsAndLetsGoWithAnErrorLine) {
  EnterGame();
  GetParam().remove(harness->Runtime());
  Frames(1);
  // Pins the choice of drop stop to 3, because the error line for the missing stops contains that
  // number and must match exactly.
  FixNextStop(3);
  Teleport("pickup");
  Wait(ParkingManager::kHold + 0.2);
  EXPECT_TRUE(harness->Logged(GetParam().error)) << GetParam().error;
  EXPECT_FALSE(Frozen());
  EXPECT_EQ(Stored("TotalEarning"), 500);
}

INSTANTIATE_TEST_SUITE_P(
    Parts, PassengerMissingPartTest,
    ::testing::Values(
        Missing{"DropStops", [](fw::Runtime&) { fw::FindObjectOfType<GameManager>()->_Drop_Stops = nullptr; },
                "GameManager: _Drop_Stops is not set; no stop 3 to show"},
        Missing{"Pointer",
                [](fw::Runtime& rt) { rt.DestroyImmediate(fw::FindObjectOfType<LookTar>()->GetGameObject()); },
                "GameManager: no LookTar pointer in the scene to turn to the drop stop"},
        Missing{"Timer",
                [](fw::Runtime& rt) { rt.DestroyImmediate(fw::FindObjectOfType<TimeScript>()->GetGameObject()); },
                "ParkingManager 'Parking': no TimeScript in the scene; a pickup adds no time"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace fareway::testing
