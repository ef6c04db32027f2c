// Every ride the city can deal, driven from the start through the in-game panel's
// pedals and steering buttons only: each of the five pickups to each of the five
// drops arrives with time to spare, and wins.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "game/road_fixture.h"

namespace fareway::testing {
namespace {

struct Ride {
  int pickup;
  int drop;
};

class DriveRouteTest : public RoadTest, public ::testing::WithParamInterface<Ride> {};

// A player slower than the autodriver (it keeps to about 50 km/h and slows for every
// corner) still makes it: a third of the time is left over.
constexpr float kSpare = 30;

TEST_P(DriveRouteTest, IsDrivenWithThePanelButtonsAndWonInTime) {
  const Ride ride = GetParam();
  EnterGame();
  FixNextStop(ride.pickup);
  Frames(1);
  ASSERT_EQ(Manager()->_Station_Pickup_Flag, ride.pickup);
  FixNextStop(ride.drop);

  const DriveResult toPickup = Drive("pickup");
  ASSERT_FALSE(toPickup) << toPickup->text;
  ASSERT_EQ(Manager()->_Station_Drop_Flag, ride.drop);
  const DriveResult toDrop = Drive("drop");
  ASSERT_FALSE(toDrop) << toDrop->text;
  const float left = Timer()->time;
  Wait(ParkingManager::kWinDelay + 0.1);

  EXPECT_TRUE(Shown("WinPanel"));
  EXPECT_FALSE(Shown("LostPanel"));
  EXPECT_FALSE(harness->Logged("游戏失败"));
  EXPECT_GT(left, kSpare) << "seconds left at the drop";
  EXPECT_FALSE(harness->LoggedError());
}

std::vector<Ride> EveryRide() {
  std::vector<Ride> rides;
  for (int p = 0; p < GameManager::kStops; ++p)
    for (int d = 0; d < GameManager::kStops; ++d) rides.push_back({p, d});
  return rides;
}

INSTANTIATE_TEST_SUITE_P(City, DriveRouteTest, ::testing::ValuesIn(EveryRide()), [](const auto& info) {
  return "Pickup" + std::to_string(info.param.pickup) + "Drop" + std::to_string(info.param.drop);
});

class DriveRecoveryTest : public RoadTest {};

// Nose against a building on the pavement: the driver backs off, finds the street and
// still makes the pickup.
TEST_F(DriveRecoveryTest, BacksOutOfAWallAndStillArrives) {
  EnterGame();
  FixNextStop(0);
  Frames(1);
  fw::Transform* car = Car()->GetTransform();
  car->SetPosition({7.6f, 0.05f, 19});
  car->SetRotation(fw::EulerDegrees({0, -90, 0}));  // facing +x, the facade a metre ahead
  Frames(2);
  float slowest = 0;  // the most backwards the car went
  const DriveResult toPickup = fareway::Autodrive("pickup", kAutodriveSeconds, [&] {
    Frames(1);
    if (fw::Vehicle* c = Car()) slowest = std::min(slowest, c->ForwardSpeed());
  });
  ASSERT_FALSE(toPickup) << toPickup->text;
  EXPECT_LT(slowest, -0.5f) << "it did back up";
  EXPECT_GT(Timer()->time, kSpare);
}

}  // namespace
}  // namespace fareway::testing
