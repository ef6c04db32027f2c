// The window's keys as the engine names them, and keyboard driving through the
// scene's input relay next to the on-screen pedals.
#include <gtest/gtest.h>

#include <SDL.h>

#include "engine/core/game_object.h"
#include "engine/scene/runtime.h"
#include "engine/desktop/key_map.h"
#include "engine/desktop/relay_driver.h"
#include "engine/vehicle/vehicle_input_relay.h"

namespace fw {
namespace {

TEST(KeyMap, SdlKeysGetTheEngineNames) {
  const std::pair<SDL_Keycode, Key> cases[] = {
      {SDLK_a, Key::A},           {SDLK_r, Key::R},          {SDLK_z, Key::Z},
      {SDLK_0, Key::Alpha0},      {SDLK_9, Key::Alpha9},     {SDLK_F1, Key::F1},
      {SDLK_F11, Key::F11},       {SDLK_SPACE, Key::Space},  {SDLK_ESCAPE, Key::Escape},
      {SDLK_AC_BACK, Key::Escape}, {SDLK_RETURN, Key::Return}, {SDLK_KP_ENTER, Key::Return},
      {SDLK_UP, Key::UpArrow},    {SDLK_LEFT, Key::LeftArrow}, {SDLK_LSHIFT, Key::LeftShift},
      {SDLK_RALT, Key::RightAlt}, {SDLK_CAPSLOCK, Key::None}, {SDLK_KP_5, Key::None},
  };
  for (const auto& [sdl, key] : cases) EXPECT_EQ(KeyFromSdl(sdl), key) << SDL_GetKeyName(sdl);
}

class RelayDriverTest : public ::testing::Test {
 protected:
  RelayDriverTest() { relay = GameObject::Create("Controls")->AddComponent<VehicleInputRelay>(); }
  void Frame() {
    driver.Apply(runtime.GetInput());
    runtime.Step(1.0 / 60);
  }
  Runtime runtime;
  VehicleInputRelay* relay = nullptr;
  RelayDriver driver;
};

TEST_F(RelayDriverTest, ArrowsAndWasdDriveSpaceBrakes) {
  Input& input = runtime.GetInput();
  input.SetKey(Key::W, true);
  input.SetKey(Key::LeftArrow, true);
  Frame();
  EXPECT_FLOAT_EQ(relay->Throttle(), 1);
  EXPECT_FLOAT_EQ(relay->Brake(), 0);
  EXPECT_FLOAT_EQ(relay->Steer(), -1);
  input.SetKey(Key::W, false);
  input.SetKey(Key::LeftArrow, false);
  input.SetKey(Key::Space, true);
  Frame();
  EXPECT_FLOAT_EQ(relay->Throttle(), 0);
  EXPECT_FLOAT_EQ(relay->Brake(), 1);
  EXPECT_FLOAT_EQ(relay->Steer(), 0);
  input.SetKey(Key::Space, false);
  input.SetKey(Key::DownArrow, true);
  Frame();
  EXPECT_FLOAT_EQ(relay->Brake(), 1);
}

TEST_F(RelayDriverTest, AGamepadStickSteersByDegree) {
  runtime.GetInput().SetAnalogAxis("Horizontal", 0.4f);
  runtime.GetInput().SetAnalogAxis("Vertical", 0.6f);
  Frame();
  EXPECT_FLOAT_EQ(relay->Steer(), 0.4f);
  EXPECT_FLOAT_EQ(relay->Throttle(), 0.6f);
}

TEST_F(RelayDriverTest, UntouchedKeysLeaveTheOnScreenPedalsAlone) {
  Frame();
  relay->SetThrottle(1);  // a finger on the pedal
  relay->SetSteer(0.5f);
  Frame();
  Frame();
  EXPECT_FLOAT_EQ(relay->Throttle(), 1);
  EXPECT_FLOAT_EQ(relay->Steer(), 0.5f);
  // A key changes what it controls, and only that.
  runtime.GetInput().SetKey(Key::D, true);
  Frame();
  EXPECT_FLOAT_EQ(relay->Steer(), 1);
  EXPECT_FLOAT_EQ(relay->Throttle(), 1);
}

}  // namespace
}  // namespace fw
