// The in-game panel's pedals, steering and pause, pressed and let go as a finger
// would: what the relay holds, what the car does, what sounds.
#include <gtest/gtest.h>

#include <glm/geometric.hpp>
#include <string>

#include "engine/core/time.h"
#include "game/road_fixture.h"

namespace fareway::testing {
namespace {

// Presses the panel's buttons and follows the effect from the input relay to the car's motion and
// the sounds played. Relay values are read straight after a press or release, while motion is read
// after frames have run. The relay is fetched anew from the current panel on each call, with no
// null check, so a test must bring up the game with Play() before reading it. Sounds are counted
// from a mark taken before the first press.
class DriveControlsTest : public RoadTest {
 protected:
  static fw::VehicleInputRelay* Relay() { return Panel()->gameScene->control.Get(); }
  static float Value(const std::string& input) {
    const fw::VehicleInputRelay* r = Relay();
    // Any name other than throttle or brake reads the steering.
    return input == "throttle" ? r->Throttle() : input == "brake" ? r->Brake() : r->Steer();
  }
};

// One row of the table: the button to press, the relay input it drives and the value expected
// while it is held. The button's name also becomes the test's name, so it must be unique and hold
// only letters, digits or underscores.
struct Control {
  const char* button;
  const char* input;
  float pressed;
};

class DriveControlTest : public DriveControlsTest, public ::testing::WithParamInterface<Control> {};

TEST_P(DriveControlTest, PressSetsTheRelayReleaseSetsZeroAndBothSound) {
  const Control c = GetParam();
  Play();
  const std::string target = std::string("GamePanel/") + c.button;
  const size_t mark = Mark();
  Press(target);
  EXPECT_EQ(Value(c.input), c.pressed);
  Frames(30);
  EXPECT_EQ(Value(c.input), c.pressed) << "stays while held";
  Release(target);
  EXPECT_EQ(Value(c.input), 0);
  // One sound for the press and one for the release, both after the mark.
  EXPECT_EQ(Count("sound", "clip", "Sounds/Button", mark), 2u);
}

INSTANTIATE_TEST_SUITE_P(Controls, DriveControlTest,
                         ::testing::Values(Control{"accelBtn", "throttle", 1}, Control{"brakeBtn", "brake", 1},
                                           Control{"leftBtn", "steer", -1}, Control{"rightBtn", "steer", 1}),
                         [](const auto& info) { return std::string(info.param.button); });

// The button pressed last decides the steering: with left held at -1, pressing right gives 1.
struct Crossed {
  const char* held;
  const char* pressed;
  float whilePressed;
};

class DriveSteerReleaseTest : public DriveControlsTest, public ::testing::WithParamInterface<Crossed> {};

// Releasing either steering button straightens the wheels, even with the other still held.
TEST_P(DriveSteerReleaseTest, ReleasingOneSteeringButtonSetsSteeringToZero) {
  const Crossed c = GetParam();
  Play();
  Press(std::string("GamePanel/") + c.held);
  Press(std::string("GamePanel/") + c.pressed);
  EXPECT_EQ(Relay()->Steer(), c.whilePressed);
  Release(std::string("GamePanel/") + c.pressed);
  EXPECT_EQ(Relay()->Steer(), 0);
  // Further frames show that the button still held does not put its own value back.
  Frames(10);
  EXPECT_EQ(Relay()->Steer(), 0);
}

INSTANTIATE_TEST_SUITE_P(Buttons, DriveSteerReleaseTest,
                         ::testing::Values(Crossed{"leftBtn", "rightBtn", 1}, Crossed{"rightBtn", "leftBtn", -1}),
                         [](const auto& info) { return std::string("Holding") + info.param.held; });

TEST_F(DriveControlsTest, ThePedalsAndSteeringDriveTheCar) {
  Play();
  Wait(1);  // settled on its wheels
  const fw::Vector3 start = Car()->GetTransform()->Position();
  Press("GamePanel/accelBtn");
  Wait(2);
  const fw::Vector3 moved = Car()->GetTransform()->Position();
  EXPECT_LT(moved.z, start.z - 5) << "off up the street (north is -z)";
  EXPECT_GT(Car()->ForwardSpeed(), 5);
  // The accelerator is still down here, so the car steers while it is driving.
  Press("GamePanel/rightBtn");
  Wait(0.6);
  EXPECT_GT(Car()->SteerAngle(), 10) << "wheels turned right";
  Release("GamePanel/rightBtn");
  Release("GamePanel/accelBtn");
  Press("GamePanel/brakeBtn");
  int frames = 0;
  // The frame limit ends the loop if the car never slows down; 180 frames are the 3 s allowed, at
  // 60 a second.
  while (Car()->ForwardSpeed() > 0.3f && frames < 180) {
    Frames(1);
    ++frames;
  }
  EXPECT_LT(frames, 180) << "the brake stops the car within 3 s";
  // The brake has not been let go, so this second runs with it held on a stopped car, and the
  // speed turns negative.
  Wait(1);
  EXPECT_LT(Car()->ForwardSpeed(), -0.5f) << "held at a standstill, the brake backs the car up";
  Release("GamePanel/brakeBtn");
}

TEST_F(DriveControlsTest, PauseOpensOnTheTouchAndStopsTheGame) {
  Play();
  const size_t mark = Mark();
  Press("GamePanel/pauseBtn");
  EXPECT_TRUE(Shown("PausePanel"));
  EXPECT_EQ(fw::Time::TimeScale(), 0);
  EXPECT_EQ(Count("sound", "clip", "Sounds/Button", mark), 1u);
  // The finger comes up over the pause panel now on top: the control is covered.
  fw::GameObject* pause = harness->Find("GamePanel/pauseBtn");
  // The release goes straight to the covered button. The sound count stays at one, where an
  // uncovered pedal would add a second sound on release.
  EXPECT_TRUE(fw::GetUi().Send(fw::PointerEventType::Up, pause));
  EXPECT_EQ(Count("sound", "clip", "Sounds/Button", mark), 1u);
}

TEST_F(DriveControlsTest, ThePanelComesAndGoesAtOnce) {
  // EnterGame is used here instead of Play so that the panel can be checked before any further
  // frames are run.
  EnterGame();
  GamePanel* panel = Panel();
  ASSERT_NE(panel, nullptr);
  EXPECT_TRUE(panel->GetGameObject()->ActiveSelf()) << "shown while the scene is built";
  Frames(1);
  ASSERT_EQ(harness->Click("GamePanel/pauseBtn"), std::nullopt);
  Frames(1);
  ASSERT_EQ(harness->Click("PausePanel/homeBtn"), std::nullopt);
  Frames(2);
  // The panel is looked up again and must still exist: hiding switches its object off at once, but
  // it is removed only after the fade.
  GamePanel* leaving = Panel();
  ASSERT_NE(leaving, nullptr);
  EXPECT_FALSE(leaving->GetGameObject()->ActiveSelf()) << "off the screen as soon as it is hidden";
  Wait(0.6);
  EXPECT_EQ(Panel(), nullptr) << "let go once its fade has run";
}

}  // namespace
}  // namespace fareway::testing
