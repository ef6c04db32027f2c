// Keys and a gamepad in a ride, through the engine's input as the window or a
// script feeds it: what the relay holds, who holds it when a finger is on the
// pedals too, and Esc as the pause button.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/time.h"
#include "engine/input/input.h"
#include "game/keyboard_driver.h"
#include "game/road_fixture.h"

namespace fareway::testing {
namespace {

struct Controls {
  float throttle, brake, steer;
};

class KeyboardDriverTest : public RoadTest {
 protected:
  static fw::Input& Keys() { return fw::GetInput(); }
  static fw::VehicleInputRelay* Relay() { return Panel()->gameScene->control.Get(); }
  static void ExpectRelay(Controls want, const std::string& when) {
    const fw::VehicleInputRelay* r = Relay();
    EXPECT_FLOAT_EQ(r->Throttle(), want.throttle) << when;
    EXPECT_FLOAT_EQ(r->Brake(), want.brake) << when;
    EXPECT_FLOAT_EQ(r->Steer(), want.steer) << when;
  }
  static bool KeysDrive() { return fw::FindObjectOfType<KeyboardDriver>()->KeysDrive(); }
  // Esc for one frame, as a press that goes down and up.
  void Escape() {
    Keys().SetKey(fw::Key::Escape, true);
    Frames(1);
    Keys().SetKey(fw::Key::Escape, false);
  }
};

struct KeyCase {
  const char* name;
  fw::Key key;           // Key::None: the gamepad's stick instead
  const char* axis;
  float analog;
  Controls relay;
};

class KeyDriveTest : public KeyboardDriverTest, public ::testing::WithParamInterface<KeyCase> {};

TEST_P(KeyDriveTest, HeldItDrivesLetGoEverythingIsZero) {
  const KeyCase c = GetParam();
  Play();
  if (c.key != fw::Key::None) Keys().SetKey(c.key, true);
  else Keys().SetAnalogAxis(c.axis, c.analog);
  Frames(2);
  ExpectRelay(c.relay, "held");
  if (c.key != fw::Key::None) Keys().SetKey(c.key, false);
  else Keys().SetAnalogAxis(c.axis, 0);
  Frames(1);
  ExpectRelay({0, 0, 0}, "let go");
  EXPECT_FALSE(KeysDrive());
}

INSTANTIATE_TEST_SUITE_P(
    Keys, KeyDriveTest,
    ::testing::Values(KeyCase{"W", fw::Key::W, "", 0, {1, 0, 0}}, KeyCase{"Up", fw::Key::UpArrow, "", 0, {1, 0, 0}},
                      KeyCase{"S", fw::Key::S, "", 0, {0, 1, 0}}, KeyCase{"Down", fw::Key::DownArrow, "", 0, {0, 1, 0}},
                      KeyCase{"Space", fw::Key::Space, "", 0, {0, 1, 0}}, KeyCase{"A", fw::Key::A, "", 0, {0, 0, -1}},
                      KeyCase{"Right", fw::Key::RightArrow, "", 0, {0, 0, 1}},
                      KeyCase{"StickForward", fw::Key::None, "Vertical", 0.6f, {0.6f, 0, 0}},
                      KeyCase{"StickBack", fw::Key::None, "Vertical", -0.5f, {0, 0.5f, 0}},
                      KeyCase{"StickLeft", fw::Key::None, "Horizontal", -0.4f, {0, 0, -0.4f}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(KeyboardDriverTest, KeysDriveTheCarUpTheStreet) {
  Play();
  Wait(1);  // settled on its wheels
  const float start = Car()->GetTransform()->Position().z;
  Keys().SetKey(fw::Key::W, true);
  Wait(2);
  EXPECT_LT(Car()->GetTransform()->Position().z, start - 5) << "north is -z";
  EXPECT_GT(Car()->ForwardSpeed(), 3);
  Keys().SetKey(fw::Key::W, false);
}

// The one-controller rule: a finger on a pedal takes the relay whole and keeps it
// while it holds; the keys take it back only once no finger is down.
TEST_F(KeyboardDriverTest, AFingerTakesTheRelayFromTheKeysUntilItLetsGo) {
  Play();
  Keys().SetKey(fw::Key::W, true);
  Keys().SetKey(fw::Key::A, true);
  Frames(1);
  ExpectRelay({1, 0, -1}, "keys");
  EXPECT_TRUE(KeysDrive());
  Press("GamePanel/brakeBtn");
  ExpectRelay({0, 1, 0}, "the finger's press, keys still held");
  Frames(10);
  ExpectRelay({0, 1, 0}, "the finger holds the brake");
  EXPECT_FALSE(KeysDrive());
  Release("GamePanel/brakeBtn");
  Frames(1);
  ExpectRelay({1, 0, -1}, "the finger gone, the keys again");
  Keys().SetKey(fw::Key::W, false);
  Keys().SetKey(fw::Key::A, false);
}

TEST_F(KeyboardDriverTest, KeysWhileAFingerHoldsChangeNothing) {
  Play();
  Frames(5);  // no key touched: the keys never write
  Press("GamePanel/accelBtn");
  Frames(5);
  ExpectRelay({1, 0, 0}, "the finger on the gas");
  Keys().SetKey(fw::Key::D, true);
  Keys().SetKey(fw::Key::Space, true);
  Frames(5);
  Keys().SetKey(fw::Key::D, false);
  Keys().SetKey(fw::Key::Space, false);
  Frames(5);
  ExpectRelay({1, 0, 0}, "keys pressed and let go under the finger");
  Release("GamePanel/accelBtn");
  Frames(1);
  ExpectRelay({0, 0, 0}, "all let go");
}

TEST_F(KeyboardDriverTest, EscapePausesAndAgainResumes) {
  Play();
  Escape();
  EXPECT_TRUE(Shown("PausePanel"));
  EXPECT_EQ(fw::Time::TimeScale(), 0);
  Wait(1);
  Escape();
  EXPECT_EQ(fw::Time::TimeScale(), 1);
  Wait(1);
  EXPECT_FALSE(Shown("PausePanel"));
}

TEST_F(KeyboardDriverTest, EscapeUnderTheLostPanelIsRefusedAsATapWouldBe) {
  Play();
  Timer()->time = 0;
  Frames(1);
  ASSERT_TRUE(Shown("LostPanel"));
  Escape();
  Frames(1);
  EXPECT_FALSE(Shown("PausePanel"));
  const std::string why = "Esc: 'pauseBtn' is covered by 'LostPanel'";
  bool told = false;
  for (const Json& e : harness->Events())
    told = told || (e["ev"] == "log" && e["text"].get<std::string>().rfind(why, 0) == 0);
  EXPECT_TRUE(told) << "the log says why Esc did nothing";
  EXPECT_FALSE(harness->LoggedError());
}

}  // namespace
}  // namespace fareway::testing
