// The keyboard-walked character: its speed, the one-frame burst of Left Shift, and
// the ground probe ahead of it.
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/game_object.h"
#include "engine/scene/runtime.h"
#include "engine/input/input.h"
#include "engine/physics/character_controller.h"
#include "engine/physics/collider.h"
#include "game/player_control.h"

namespace fareway {
namespace {

// Each test lays down a ground box if it wants one, then has Make build the walker and run a first
// frame, and after that presses keys and compares positions between frames. Ground has to come
// before Make, because the control already acts in Make's own frame. Forward is negative z here,
// so distance walked is the earlier z minus the later one.
constexpr double kFrame = 1.0 / 60.0;

class PlayerControlTest : public ::testing::Test {
 protected:
  void Make(const fw::Vector3& at) {
    walker = fw::GameObject::Create("Walker");
    walker->GetTransform()->SetPosition(at);
    walker->AddComponent<fw::CharacterController>();
    player = walker->AddComponent<PlayerControl>();
    // The control starts and moves in this one frame; the probe test runs no other, and by its end
    // the walker has gone from height 3 to about 0.
    runtime.RunFrames(1, kFrame);
  }
  void Ground(const fw::Vector3& centre, const fw::Vector3& size) {
    fw::GameObject* g = fw::GameObject::Create("Ground");
    g->GetTransform()->SetPosition(centre);
    g->AddComponent<fw::BoxCollider>()->size = size;
  }
  fw::Vector3 Position() const { return walker->GetTransform()->Position(); }

  fw::Runtime runtime;
  fw::GameObject* walker = nullptr;
  PlayerControl* player = nullptr;
};

TEST_F(PlayerControlTest, WalksAtItsSpeedAlongItsForward) {
  // A box one unit high centred at -0.5 has its top face at height 0, where the walker stands.
  Ground({0, -0.5f, 0}, {200, 1, 200});
  Make({0, 0, 0});
  EXPECT_EQ(player->walk, 10) << "the walking speed is the configured speed";
  fw::GetInput().SetKey(fw::Key::W, true);
  const fw::Vector3 from = Position();
  runtime.RunFrames(60, kFrame);
  EXPECT_NEAR(from.z - Position().z, 10, 0.3);
  EXPECT_NEAR(Position().y, 0, 0.06);
}

TEST_F(PlayerControlTest, LeftShiftGivesOneFasterFrame) {
  Ground({0, -0.5f, 0}, {200, 1, 200});
  Make({0, 0, 0});
  fw::Input& input = fw::GetInput();
  input.SetKey(fw::Key::W, true);
  runtime.RunFrames(2, kFrame);
  float z = Position().z;
  input.SetKey(fw::Key::LeftShift, true);
  runtime.RunFrames(1, kFrame);
  const float burst = z - Position().z;
  z = Position().z;
  runtime.RunFrames(1, kFrame);  // Shift still held, but it went down a frame ago
  const float after = z - Position().z;
  // At 15 units a second one frame covers 0.25, at 10 about 0.167, so a tolerance of 0.01 keeps
  // the two apart.
  EXPECT_NEAR(burst, 15 * kFrame, 0.01);
  EXPECT_NEAR(after, 10 * kFrame, 0.01);
  EXPECT_EQ(player->speed, 10);
}

TEST_F(PlayerControlTest, WithNothingBelowItsProbeItIsMovedTowardHeightZero) {
  Make({0, 3, 0});  // no ground anywhere
  EXPECT_NEAR(Position().y, 0, 0.05);
  EXPECT_EQ(player->ray.direction, fw::Vector3(0, -1, 0));
  EXPECT_EQ(player->rayOrigin, fw::Vector3(0, 3, -2)) << "two units ahead, where it stood";
}

}  // namespace
}  // namespace fareway
