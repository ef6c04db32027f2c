// The game scene's controller: the car it spawns from the stored garage choice, what
// it does with a bad stored value or a missing spawner, and the operation slot it
// offers the host a second after the start.
#include <gtest/gtest.h>

#include <string>

#include "game/game_scene.h"
#include "game/road_fixture.h"

namespace fareway::testing {
namespace {

// Enters the real game scene through the RoadTest fixture and checks the car, the logged errors
// and the commands sent to the host. The stored choice is read and the car spawned during the
// first frame, so tests that need a special start call EnterGame, change the store or the
// controller, and only then run Frames(1). Tests content with a normal start use Play.
class MissionSceneTest : public RoadTest {};

TEST_F(MissionSceneTest, NoStoredVehicleSpawnsCarZero) {
  EnterGame();
  // Deleted between EnterGame and the first frame, so the read finds no key; index 0 is then used
  // and counts as no error.
  harness->Store().DeleteKey("CurrentDrevanCarNum");
  Frames(1);
  ASSERT_NE(Car(), nullptr);
  EXPECT_EQ(Car()->templateIndex, 0);
  EXPECT_EQ(Car()->GetGameObject()->Name(), "Car0");
  EXPECT_FALSE(harness->LoggedError());
}

TEST_F(MissionSceneTest, TheCarChosenInTheGarageIsTheCarDriven) {
  Play({{"DrevanCarNum0", 1}, {"DrevanCarNum2", 1}, {"CurrentDrevanCarNum", 2}});
  ASSERT_NE(Car(), nullptr);
  EXPECT_EQ(Car()->templateIndex, 2);
  EXPECT_EQ(Car()->GetGameObject()->Name(), "Car2");
  // Spawned at the start of the street, driven by the panel's relay, followed by the camera.
  ASSERT_NE(Panel(), nullptr);
  ASSERT_TRUE(Panel()->gameScene);
  EXPECT_EQ(Car()->relay.Get(), Panel()->gameScene->control.Get());
}

struct BadStored {
  const char* name;
  fw::StoreValue value;
  int carSpawned;  // -1: none
  const char* error;
};

class MissionBadStoredCarTest : public RoadTest, public ::testing::WithParamInterface<BadStored> {};

TEST_P(MissionBadStoredCarTest, IsRefusedWithAnErrorAndTheSceneRunsOn) {
  const BadStored c = GetParam();
  EnterGame();
  harness->Store().Set("CurrentDrevanCarNum", c.value);
  Frames(1);
  // A negative carSpawned asks for the exact error text; in the other branch the error column is
  // not used.
  if (c.carSpawned < 0) {
    EXPECT_EQ(Car(), nullptr);
    EXPECT_TRUE(harness->Logged(c.error));
  } else {
    ASSERT_NE(Car(), nullptr);
    EXPECT_EQ(Car()->templateIndex, c.carSpawned);
    EXPECT_FALSE(harness->LoggedError());
  }
  Wait(2);
  // The timer starts at 100, so two seconds later about 98 is left even where no car exists.
  EXPECT_LT(Timer()->time, 99) << "the mission goes on";
}

// The indices 99 and -1 are numbers outside 0 to 3 and spawn nothing. The text "two" is no number,
// so it acts like a missing key and gives car 0.
INSTANTIATE_TEST_SUITE_P(
    Values, MissionBadStoredCarTest,
    ::testing::Values(
        BadStored{"BeyondTheList", int32_t{99}, -1, "VehicleSpawner 'VehicleSpawner': no car template at index 99 (the list has 4)"},
        BadStored{"Negative", int32_t{-1}, -1, "VehicleSpawner 'VehicleSpawner': no car template at index -1 (the list has 4)"},
        BadStored{"NotANumber", std::string("two"), 0, ""}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(MissionSceneTest, WithoutASpawnerThereIsNoCarAndAnErrorSaysWhy) {
  EnterGame();
  fw::FindObjectOfType<GameScene>()->vehicleSpawner = nullptr;
  Frames(1);
  EXPECT_EQ(Car(), nullptr);
  EXPECT_TRUE(harness->Logged("GameScene 'GameScene': no vehicleSpawner set; no car to drive"));
  const DriveResult drive = Drive("pickup");
  ASSERT_TRUE(drive);
  EXPECT_EQ(drive->text, "autodrive pickup: there is no driven car");
}

TEST_F(MissionSceneTest, OffersTheGameSlotToTheHostOnceASecondAfterTheStart) {
  Play();
  // Checked at about 0.9, 1.1 and 6.1 s: not yet, once, and not repeated.
  Wait(0.9);
  EXPECT_EQ(harness->SentCount("onReqOperate", "2"), 0u);
  Wait(0.2);
  EXPECT_EQ(harness->SentCount("onReqOperate", "2"), 1u);
  Wait(5);
  EXPECT_EQ(harness->SentCount("onReqOperate", "2"), 1u);
}

TEST_F(MissionSceneTest, APauseInTheFirstSecondHoldsTheSlotBack) {
  Play();
  // Half a second has run before the pause. The three paused seconds add nothing, so 0.4 s after
  // resuming makes about 0.9 and 0.2 s more about 1.1.
  Wait(0.5);
  Press("GamePanel/pauseBtn");
  Wait(3);
  EXPECT_EQ(harness->SentCount("onReqOperate", "2"), 0u);
  ASSERT_EQ(harness->Click("PausePanel/resumeBtn"), std::nullopt);
  Wait(0.4);
  EXPECT_EQ(harness->SentCount("onReqOperate", "2"), 0u);
  Wait(0.2);
  EXPECT_EQ(harness->SentCount("onReqOperate", "2"), 1u);
}

}  // namespace
}  // namespace fareway::testing
