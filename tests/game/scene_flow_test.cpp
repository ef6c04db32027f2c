// From launch to the menu and through the loading scenes: which panels they clear,
// the level line, the clock scale they restore.
#include <gtest/gtest.h>

#include "core/brawn_manager.h"
#include "core/ui_manager.h"
#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/scene/scene_manager.h"
#include "support/game_harness.h"

namespace fareway {
namespace {

// The store is empty, which makes this a first launch. Each scene has its own time limit, so a
// launch that hangs fails at the step where it stopped.
TEST(SceneFlowTest, FirstLaunchReachesTheHubWithThePackOnTop) {
  testing::GameHarness game;
  game.Boot();
  ASSERT_TRUE(game.WaitForScene("StartScene", 1));
  ASSERT_TRUE(game.WaitForScene("MenuScene", 4));
  game.Frames(2);
  UIManager& ui = UIManager::Instance();
  ASSERT_NE(ui.FindPanel("MainPanel"), nullptr);
  ASSERT_NE(ui.FindPanel("PackPanel"), nullptr);
  // A later sibling is drawn over an earlier one, so the higher index means the pack covers the
  // hub.
  EXPECT_GT(ui.FindPanel("PackPanel")->GetGameObject()->GetSiblingIndex(),
            ui.FindPanel("MainPanel")->GetGameObject()->GetSiblingIndex());
  game.Wait(0.6);
  EXPECT_EQ(game.SentCount("onReqOperate", "1"), 1u);
}

TEST(SceneFlowTest, ClaimedPackLeavesTheHubAlone) {
  testing::GameHarness game{testing::HarnessOptions{.store = {{"DrevanPackGetState", 1}}}};
  game.BootToMenu();
  EXPECT_EQ(UIManager::Instance().FindPanel("PackPanel"), nullptr);
}

TEST(SceneFlowTest, LoadingSceneLogsTheLevelAndOpensTheGame) {
  testing::GameHarness game{testing::HarnessOptions{.store = {{"DrevanPackGetState", 1}}}};
  game.BootToMenu();
  BrawnManager::Instance().tempLevelId = 7;
  // Set before the load so that the check for 1 below proves the loading scene restored the clock.
  // Without it the scale would be 1 anyway.
  game.Runtime().SetTimeScale(0);  // as if the game had been paused
  game.Runtime().Scenes().LoadScene("LoadScene");
  ASSERT_TRUE(game.WaitForScene("LoadScene", 1));
  game.Frames(1);
  EXPECT_FLOAT_EQ(fw::Time::TimeScale(), 1.0f);
  EXPECT_NE(UIManager::Instance().FindPanel("LoadPanel"), nullptr);
  // The level line must come after the loading scene's first frame and by the time the game opens;
  // the two checks on either side of the wait pin that down.
  EXPECT_FALSE(game.Logged("关卡:7"));
  ASSERT_TRUE(game.WaitForScene("GameScene", 5));
  EXPECT_TRUE(game.Logged("关卡:7"));
}

TEST(SceneFlowTest, LoadingHomeClearsTheHubAndComesBackToIt) {
  testing::GameHarness game{testing::HarnessOptions{.store = {{"DrevanPackGetState", 1}}}};
  game.BootToMenu();
  UIManager& ui = UIManager::Instance();
  // Adds a second panel to the hub's, so the test shows that loading clears more than the main
  // one.
  ui.GetPanel("LevelPanel");
  game.Runtime().Scenes().LoadScene("LoadHomeScene");
  ASSERT_TRUE(game.WaitForScene("LoadHomeScene", 1));
  game.Wait(0.6);
  EXPECT_EQ(ui.FindPanel("MainPanel"), nullptr) << "the hub of the last screen is gone";
  EXPECT_EQ(ui.FindPanel("LevelPanel"), nullptr);
  ASSERT_TRUE(game.WaitForScene("MenuScene", 5));
  game.Frames(2);
  EXPECT_NE(ui.FindPanel("MainPanel"), nullptr);
}

TEST(SceneFlowTest, GarageComesThroughItsLoadingSceneAndOffersItsSlotHalfASecondLater) {
  testing::GameHarness game{testing::HarnessOptions{.store = {{"DrevanPackGetState", 1}}}};
  game.BootToMenu();
  game.Runtime().Scenes().LoadScene("LoadGarageScene");
  ASSERT_TRUE(game.WaitForScene("GarageScene", 5));
  game.Frames(1);
  UIManager& ui = UIManager::Instance();
  EXPECT_NE(ui.FindPanel("GaragePanel"), nullptr);
  EXPECT_EQ(ui.FindPanel("MainPanel"), nullptr);
  // Together the two waits place the request between about 0.45 s and 0.55 s after the garage
  // appears: still unsent at the first check, sent once at the second.
  game.Wait(0.45);
  EXPECT_EQ(game.SentCount("onReqOperate", "3"), 0u);
  game.Wait(0.1);
  EXPECT_EQ(game.SentCount("onReqOperate", "3"), 1u);
  // Events were never cleared in this test, so this counts since launch and would notice a repeat
  // on the way to the garage.
  EXPECT_EQ(game.SentCount("onReqOperate", "1"), 1u) << "the menu's slot only once, at the menu";
}

}  // namespace
}  // namespace fareway
