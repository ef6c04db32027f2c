// How a mission ends: leaving the city loses it, only the car counts, and whichever
// result shows first stays — a bounds zone after the win, or a loss in the second
// and a half before the drop's win, changes nothing but the log.
#include <gtest/gtest.h>

#include <string>

#include "engine/physics/collider.h"
#include "engine/physics/rigid_body.h"
#include "game/limit_out.h"
#include "game/road_fixture.h"

namespace fareway::testing {
namespace {

class MissionResultTest : public RoadTest {
 protected:
  static fw::Vector3 BoundsZone() {
    fw::GameObject* zone = fw::FindObjectOfType<LimitOut>()->GetGameObject();
    return zone->GetTransform()->Position();
  }
};

TEST_F(MissionResultTest, DrivingPastTheEdgeOfTheCityLoses) {
  Play();
  // On the northern edge street, facing out of town.
  fw::Transform* car = Car()->GetTransform();
  car->SetPosition({2.5f, 0.05f, -112});
  car->SetRotation(fw::EulerDegrees({0, 0, 0}));
  Frames(2);
  const size_t mark = Mark();
  Press("GamePanel/accelBtn");
  Wait(8);
  EXPECT_TRUE(Shown("LostPanel"));
  EXPECT_EQ(harness->LogCount("游戏失败"), 1u);
  EXPECT_EQ(Count("sound", "clip", "Sounds/Lost", mark), 1u);
  EXPECT_EQ(harness->SentCount("onReqOperate", "5"), 1u);
  EXPECT_EQ(harness->SentCount("TestADShowNative", "104"), 1u);
}

struct Stray {
  const char* tag;
  bool loses;
};

class MissionBoundsTagTest : public MissionResultTest, public ::testing::WithParamInterface<Stray> {};

// Something of the car's shape and kind but the tag goes into the zone.
TEST_P(MissionBoundsTagTest, OnlyTheCarsUndersideCounts) {
  Play();
  fw::GameObject* other = fw::GameObject::Create("Stray");
  other->SetTag(GetParam().tag);
  other->AddComponent<fw::RigidBody>()->SetKinematic(true);
  other->AddComponent<fw::SphereCollider>()->isTrigger = true;
  other->GetTransform()->SetPosition(BoundsZone());
  Wait(1);
  EXPECT_EQ(Shown("LostPanel"), GetParam().loses);
  EXPECT_EQ(harness->Logged("游戏失败"), GetParam().loses);
}

INSTANTIATE_TEST_SUITE_P(Tags, MissionBoundsTagTest,
                         ::testing::Values(Stray{"Underside", true}, Stray{"People", false}, Stray{"Untagged", false},
                                           Stray{"WP", false}, Stray{"Walker", false}),
                         [](const auto& info) { return std::string(info.param.tag); });

TEST_F(MissionResultTest, ABoundsZoneAfterTheWinChangesNothingButTheLog) {
  Play();
  PickUp();
  Teleport("drop");
  Wait(ParkingManager::kWinDelay + 0.2);
  ASSERT_TRUE(Shown("WinPanel"));
  const size_t mark = Mark();
  Teleport("out");  // the car is still held at the stop; moved, it lands in the zone
  Wait(1);
  EXPECT_EQ(harness->LogCount("游戏失败"), 1u);
  EXPECT_TRUE(Shown("WinPanel"));
  EXPECT_FALSE(Shown("LostPanel"));
  EXPECT_EQ(Count("panel", "name", "LostPanel", mark), 0u);
}

struct LateLoss {
  const char* name;
  bool byTimer;  // else by driving out
};

class MissionLateLossTest : public MissionResultTest, public ::testing::WithParamInterface<LateLoss> {};

TEST_P(MissionLateLossTest, ALossWhileTheDropIsPendingStaysALoss) {
  Play();
  PickUp();
  Teleport("drop");
  Wait(0.5);
  if (GetParam().byTimer) {
    Timer()->time = 0;
  } else {
    Teleport("out");
  }
  Wait(ParkingManager::kWinDelay);
  EXPECT_TRUE(Shown("LostPanel"));
  EXPECT_FALSE(Shown("WinPanel"));
  EXPECT_EQ(harness->LogCount("游戏失败"), 1u);
  EXPECT_EQ(harness->LogCount("游戏胜利"), 1u) << "the drop still says it was won";
  EXPECT_EQ(harness->SentCount("TestADShowNative", "103"), 0u) << "no win placement";
}

INSTANTIATE_TEST_SUITE_P(Causes, MissionLateLossTest,
                         ::testing::Values(LateLoss{"Timer", true}, LateLoss{"Bounds", false}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace fareway::testing
