// The video-reward panels: free coins, free energy, the level unlock and the
// new-player pack. A reward is paid only in the video's success answer, exactly
// once, also when the answer comes after the panel was closed; a failure only
// alerts. Most tests answer the video themselves (the host answers nothing).
#include <gtest/gtest.h>

#include <string>

#include "core/brawn_manager.h"
#include "core/ui_manager.h"
#include "engine/core/game_object.h"
#include "engine/scene/resources.h"
#include "engine/ui/sprite.h"
#include "ui/menus/main_panel.h"
#include "ui/menus/tips_panel.h"
#include "ui/rewards/unlock_panel.h"
#include "ui/shops/garage_panel.h"
#include "support/game_harness.h"

namespace fareway {
namespace {

using testing::Shown;
using testing::Text;

using Cmd = std::pair<std::string, std::string>;

// The hub of a returning player, with a host that answers pictures and channel
// requests but leaves every video to the test.
class RewardsTest : public ::testing::Test {
 protected:
  // Fills the options before SetUp builds the harness from them. The pack is stored as already
  // claimed, so its panel does not cover the hub when the menu opens. TestCoins is left out on
  // purpose: coins start at 0, and a test can tell from the missing key that nothing was paid.
  explicit RewardsTest(int brawns = 10) {
    options.manualHost = true;
    options.store = {{"FirstTestValue", 1},
                     {"TestBrawns", brawns},
                     {"TestBrawnsTime", std::string("2026-03-01 10:00:00")},
                     {"TestLevels", 1},
                     {"DrevanPackGetState", 1}};
  }

  // The harness is built here and not in the constructor because ASSERT macros return from the
  // function, which a constructor does not allow. A derived fixture has also finished changing the
  // options by now.
  void SetUp() override {
    game = std::make_unique<testing::GameHarness>(options);
    ASSERT_TRUE(game->BootToMenuAnsweringPictures());
  }

  // Opens a reward panel from the hub and waits out its entrance.
  void Open(const std::string& hubButton) {
    // Click returns an error or nullopt, so nullopt means the tap was accepted. A failed ASSERT
    // leaves only this helper, which is why callers wrap Open in ASSERT_NO_FATAL_FAILURE.
    ASSERT_EQ(game->Click("MainPanel/" + hubButton), std::nullopt);
    game->Wait(0.4);
    // Drops what booting and opening the panel sent, so that Sent() and SentCount() afterwards
    // cover only what the test itself causes.
    game->ClearEvents();
  }

  // Hands the game the success answer a real video would give, then runs one frame before the test
  // looks at the result. It can be called with no video waiting; TwoTapsBeforeTheAnswerPayOnce
  // relies on that.
  void VideoSucceeds() {
    game->Host("callMsg", "success");
    game->Frames(1);
  }
  void VideoFails() {
    game->Host("callFail", "closed");
    game->Frames(1);
  }

  testing::HarnessOptions options;
  std::unique_ptr<testing::GameHarness> game;
  UIManager& ui() { return UIManager::Instance(); }
};

TEST_F(RewardsTest, ACoinVideoPaysTwoThousandOnceAndRefreshesBothLabels) {
  ASSERT_NO_FATAL_FAILURE(Open("coinsBtn"));
  ASSERT_EQ(game->Click("GetCoinsPanel/freeBtn"), std::nullopt);
  // Compares the whole list, so any second message sent by the tap would fail here too, not just a
  // missing request.
  EXPECT_EQ(game->Sent(), (std::vector<Cmd>{{"TestADShowVideo", "Coins"}}));
  VideoSucceeds();

  // The same 2000 is checked in three places, the manager, the store and the hub's label, because
  // a payment that misses one of them would show a wrong balance now or after a restart.
  EXPECT_EQ(BrawnManager::Instance().Coins(), 2000);
  EXPECT_EQ(game->Store().GetInt("TestCoins"), 2000);
  EXPECT_EQ(Text(*game, "MainPanel/coins"), "2000");
  // The garage was never opened here: its panel is made hidden for the refresh.
  auto* garage = dynamic_cast<GaragePanel*>(ui().FindPanel("GaragePanel"));
  ASSERT_NE(garage, nullptr);
  EXPECT_FALSE(garage->GetGameObject()->ActiveSelf());
  EXPECT_EQ(garage->coins->text, "2000");
  EXPECT_EQ(game->SentCount("ADShowAlert", "Congratulations on successfully get 2000 coins!"), 1u);
  // The panel is still on its way out right after the answer; it is looked up only after its
  // closing has had time to finish.
  game->Wait(0.6);
  EXPECT_EQ(ui().FindPanel("GetCoinsPanel"), nullptr);
  EXPECT_FALSE(game->LoggedError());
}

TEST_F(RewardsTest, TwoTapsBeforeTheAnswerPayOnce) {
  ASSERT_NO_FATAL_FAILURE(Open("coinsBtn"));
  ASSERT_EQ(game->Click("GetCoinsPanel/freeBtn"), std::nullopt);
  ASSERT_EQ(game->Click("GetCoinsPanel/freeBtn"), std::nullopt);
  // Both taps reach the host, so the single payment does not come from blocking the second tap. It
  // comes from the first answer using up what was waiting: 0 + 2000 = 2000, where paying for each
  // answer would give 4000.
  EXPECT_EQ(game->SentCount("TestADShowVideo", "Coins"), 2u);
  VideoSucceeds();
  VideoSucceeds();  // nothing is waiting any more
  EXPECT_EQ(BrawnManager::Instance().Coins(), 2000);
  EXPECT_EQ(game->SentCount("ADShowAlert", "Congratulations on successfully get 2000 coins!"), 1u);
}

TEST_F(RewardsTest, AFailedCoinVideoOnlyAlerts) {
  ASSERT_NO_FATAL_FAILURE(Open("coinsBtn"));
  ASSERT_EQ(game->Click("GetCoinsPanel/freeBtn"), std::nullopt);
  VideoFails();
  EXPECT_EQ(BrawnManager::Instance().Coins(), 0);
  // Stricter than a balance of 0: a failure must not write the coin key at all, not even with its
  // old value.
  EXPECT_FALSE(game->Store().HasKey("TestCoins"));
  EXPECT_EQ(game->SentCount("ADShowAlert", "Failed to collect coins!"), 1u);
  // The same time in which the panel disappears after a success, so a panel still shown now was
  // really left open.
  game->Wait(0.6);
  EXPECT_TRUE(Shown(*game, "GetCoinsPanel/freeBtn")) << "the panel stays open";
}

TEST_F(RewardsTest, AnAnswerAfterThePanelClosedStillPaysOnce) {
  ASSERT_NO_FATAL_FAILURE(Open("coinsBtn"));
  ASSERT_EQ(game->Click("GetCoinsPanel/freeBtn"), std::nullopt);
  ASSERT_EQ(game->Click("GetCoinsPanel/noBtn"), std::nullopt);
  game->Wait(0.6);
  // The point of the test depends on this: the answer must arrive when the panel is gone
  // altogether, not while it is still closing.
  ASSERT_EQ(ui().FindPanel("GetCoinsPanel"), nullptr);
  VideoSucceeds();
  EXPECT_EQ(BrawnManager::Instance().Coins(), 2000);
  EXPECT_EQ(Text(*game, "MainPanel/coins"), "2000");
  EXPECT_EQ(game->SentCount("ADShowAlert", "Congratulations on successfully get 2000 coins!"), 1u);
  EXPECT_FALSE(game->LoggedError());
}

TEST_F(RewardsTest, TheCoinRewardReachesAHubThatIsNotOpen) {
  ASSERT_EQ(game->Click("MainPanel/playOneBtn"), std::nullopt);
  ASSERT_TRUE(game->WaitForScene("LoadGarageScene", 1));
  game->Frames(2);
  // The pictures for the garage are answered by hand here, between the loading scene and the
  // garage scene.
  game->Host("callImgArr", "2_NVO_");
  ASSERT_TRUE(game->WaitForScene("GarageScene", 5));
  game->Wait(0.6);
  ASSERT_EQ(ui().FindPanel("MainPanel"), nullptr);

  // Open() cannot be used because it taps a button of the hub, which does not exist in the garage
  // scene. The panel is shown by name instead.
  ui().ShowPanel("GetCoinsPanel");
  game->Wait(0.4);
  ASSERT_EQ(game->Click("GetCoinsPanel/freeBtn"), std::nullopt);
  VideoSucceeds();
  auto* hub = dynamic_cast<MainPanel*>(ui().FindPanel("MainPanel"));
  ASSERT_NE(hub, nullptr);
  EXPECT_FALSE(hub->GetGameObject()->ActiveSelf()) << "made hidden for the refresh";
  EXPECT_EQ(hub->coins->text, "2000");
  EXPECT_EQ(dynamic_cast<GaragePanel*>(ui().FindPanel("GaragePanel"))->coins->text, "2000");
}

class RewardsEnergyTest : public RewardsTest {
 protected:
  // Starts above the 10 that the hub shows as the full amount, so that a cap at 10 could not go
  // unnoticed.
  RewardsEnergyTest() : RewardsTest(15) {}
};

TEST_F(RewardsEnergyTest, AnEnergyVideoAddsTenWithoutACap) {
  ASSERT_NO_FATAL_FAILURE(Open("brawnBtn"));
  ASSERT_EQ(game->Click("BrawnPanel/freeBtn"), std::nullopt);
  EXPECT_EQ(game->Sent(), (std::vector<Cmd>{{"TestADShowVideo", "Brawns"}}));
  VideoSucceeds();
  // 15 stored plus 10 from the video gives 25. A reward limited to the full amount would leave 10
  // or 15 here, and the label below must show the excess as 25/10.
  EXPECT_EQ(game->Store().GetInt("TestBrawns"), 25);
  EXPECT_EQ(Text(*game, "MainPanel/brawns"), "25/10");
  EXPECT_EQ(game->SentCount("ADShowAlert", "Congratulations on successfully get 10 brawns!"), 1u);
  game->Wait(0.6);
  EXPECT_EQ(ui().FindPanel("BrawnPanel"), nullptr);
}

TEST_F(RewardsTest, AFailedEnergyVideoOnlyAlerts) {
  ASSERT_NO_FATAL_FAILURE(Open("brawnBtn"));
  ASSERT_EQ(game->Click("BrawnPanel/freeBtn"), std::nullopt);
  VideoFails();
  EXPECT_EQ(game->Store().GetInt("TestBrawns"), 10);
  EXPECT_EQ(game->SentCount("ADShowAlert", "Failed to collect brawns!"), 1u);
  EXPECT_NE(ui().FindPanel("BrawnPanel"), nullptr);
}

TEST_F(RewardsTest, TheUnlockVideoOpensTheNextLevel) {
  ui().ShowPanel<UnlockPanel>();
  game->Wait(0.4);
  // Remembers where the tap's own events begin, since this test opens the panel without Open() and
  // so has not cleared the earlier ones.
  const size_t from = game->Events().size();
  ASSERT_EQ(game->Click("UnlockPanel/unLockBtn"), std::nullopt);
  // This button sounds before it asks.
  const auto& events = game->Events();
  // The list's size stands for "not found". If no sound was played, sound keeps that value and
  // cannot be less than video, so the comparison fails. A missing video request would slip through
  // the comparison and is caught by the SentCount check after it.
  size_t sound = events.size(), video = events.size();
  for (size_t i = from; i < events.size(); ++i) {
    // Keeps the first sound only, while the next line keeps the last video request; the comparison
    // needs just one sound ahead of the request.
    if (events[i]["ev"] == "sound" && sound == events.size()) sound = i;
    if (events[i]["ev"] == "send" && events[i]["name"] == "TestADShowVideo") video = i;
  }
  EXPECT_LT(sound, video);
  EXPECT_EQ(game->SentCount("TestADShowVideo", "unLock"), 1u);

  VideoSucceeds();
  // One level was open at the start, so the reward makes it 1 + 1 = 2.
  EXPECT_EQ(game->Store().GetInt("TestLevels"), 2);
  EXPECT_NE(ui().FindPanel("LevelPanel"), nullptr) << "its lock marks were refreshed";
  EXPECT_EQ(game->SentCount("ADShowAlert", "Congratulations on successfully unlocking the next level!"), 1u);
  game->Wait(0.6);
  EXPECT_EQ(ui().FindPanel("UnlockPanel"), nullptr);
}

TEST_F(RewardsTest, AFailedUnlockVideoOnlyAlerts) {
  ui().ShowPanel<UnlockPanel>();
  game->Wait(0.4);
  ASSERT_EQ(game->Click("UnlockPanel/unLockBtn"), std::nullopt);
  VideoFails();
  EXPECT_EQ(game->Store().GetInt("TestLevels"), 1);
  EXPECT_EQ(game->SentCount("ADShowAlert", "Unlock level failed!"), 1u);
}

// The pack, with the built-in host answering videos as configured.
testing::HarnessOptions NewPlayer(HostVideoAnswer video = HostVideoAnswer::Success) {
  // The store stays empty, which is what makes the player new and brings up the pack. The options
  // are returned by value so that a test can still adjust them, as the late answer test does with
  // the delay.
  testing::HarnessOptions options;
  options.hostConfig.video = video;
  return options;
}

TEST(RewardsPackTest, ThePackIsClaimedOnceAndStaysClaimedAfterARestart) {
  // Lives outside the block so that it outlasts the first harness. That harness is destroyed at
  // the block's end, before the second one starts from the saved entries, just as a restart would.
  std::vector<std::pair<std::string, fw::StoreValue>> saved;
  {
    testing::GameHarness game{NewPlayer()};
    game.BootToMenu();
    game.Wait(0.4);
    ASSERT_TRUE(Shown(game, "PackPanel/getPackBtn")) << "a new player sees the claim button";
    game.ClearEvents();
    ASSERT_EQ(game.Click("PackPanel/getPackBtn"), std::nullopt);
    EXPECT_TRUE(game.Logged("获得礼包"));
    EXPECT_EQ(game.SentCount("TestADShowVideo", "GetPackItem"), 1u);
    game.Wait(0.6);  // the host's video

    EXPECT_EQ(game.Store().GetInt("DrevanPackGetState"), 1);
    EXPECT_EQ(game.Store().GetInt("TestCoins"), 2000);
    EXPECT_EQ(game.Store().GetInt("TestBrawns"), 30);
    EXPECT_FALSE(Shown(game, "PackPanel/getPackBtn"));
    EXPECT_NE(UIManager::Instance().FindPanel("PackPanel"), nullptr) << "the player closes it";
    auto* tips = UIManager::Instance().GetPanel<TipsPanel>();
    EXPECT_EQ(tips->countText->text, "新手礼包");
    EXPECT_EQ(tips->image->sprite, fw::LoadResource<fw::Sprite>("Textures/UI/Pack"));
    // The store already holds 2000 at this moment, but the label still shows the old amount. It
    // changes to 2000 only after the tap on the notice's button below.
    EXPECT_EQ(Text(game, "MainPanel/coins"), "0") << "the notice's button refreshes the hub";

    game.Wait(0.4);
    ASSERT_EQ(game.Click("TipsPanel/getBtn"), std::nullopt);
    EXPECT_EQ(Text(game, "MainPanel/coins"), "2000");
    EXPECT_EQ(Text(game, "MainPanel/brawns"), "30/10");
    EXPECT_EQ(game.SentCount("ADShowAlert", "Failed to obtain Package!"), 0u);
    // Copies every entry, not only the claim, so that the second run starts from the full profile
    // the first one left.
    for (const auto& [key, value] : game.Store().Entries()) saved.emplace_back(key, value);
  }
  testing::GameHarness again{testing::HarnessOptions{.store = saved}};
  again.BootToMenu();
  EXPECT_EQ(UIManager::Instance().FindPanel("PackPanel"), nullptr) << "no offer for a claimed pack";
  again.Wait(1.0);
  // The hub can still open the panel after the claim; what must be missing is the button that
  // would grant the pack again.
  ASSERT_EQ(again.Click("MainPanel/packBtn"), std::nullopt);
  again.Wait(0.4);
  EXPECT_NE(again.Find("PackPanel"), nullptr);
  EXPECT_FALSE(Shown(again, "PackPanel/getPackBtn"));
}

TEST(RewardsPackTest, AFailedPackVideoLeavesTheButton) {
  testing::GameHarness game{NewPlayer(HostVideoAnswer::Fail)};
  game.BootToMenu();
  game.Wait(0.4);
  ASSERT_EQ(game.Click("PackPanel/getPackBtn"), std::nullopt);
  game.Wait(0.6);
  EXPECT_EQ(game.SentCount("ADShowAlert", "Failed to obtain Package!"), 1u);
  // No claim is written on a failure, so the offer remains open and the player can try the video
  // again.
  EXPECT_FALSE(game.Store().HasKey("DrevanPackGetState"));
  EXPECT_TRUE(Shown(game, "PackPanel/getPackBtn"));
  EXPECT_EQ(UIManager::Instance().FindPanel("TipsPanel"), nullptr);
}

TEST(RewardsPackTest, ThePackAnsweredAfterItsPanelClosedIsStillGranted) {
  testing::HarnessOptions options = NewPlayer();
  // Long enough for the panel to be closed and gone first. With a short delay the answer could
  // come while the panel still exists, and the test would prove nothing.
  options.hostConfig.videoDelay = 2.0;
  testing::GameHarness game{options};
  game.BootToMenu();
  game.Wait(0.4);
  ASSERT_EQ(game.Click("PackPanel/getPackBtn"), std::nullopt);
  ASSERT_EQ(game.Click("PackPanel/closeBtn"), std::nullopt);
  game.Wait(0.6);
  ASSERT_EQ(UIManager::Instance().FindPanel("PackPanel"), nullptr);
  // 0.6 s have passed since the taps, and 0.6 + 1.6 = 2.2 s is just past the 2.0 s delay, so the
  // answer has come by now.
  game.Wait(1.6);
  EXPECT_EQ(game.Store().GetInt("DrevanPackGetState"), 1);
  EXPECT_EQ(game.Store().GetInt("TestCoins"), 2000);
  EXPECT_EQ(game.Store().GetInt("TestBrawns"), 30);
  auto* tips = UIManager::Instance().GetPanel<TipsPanel>();
  EXPECT_TRUE(tips->GetGameObject()->ActiveSelf());
  EXPECT_EQ(tips->countText->text, "新手礼包");
  EXPECT_FALSE(game.LoggedError());
}

}  // namespace
}  // namespace fareway
