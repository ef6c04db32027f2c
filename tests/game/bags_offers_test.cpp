// The host's two offers: the lucky bag (tap to fill the bar) and the bag rain
// (catch the falling bags). Both stop the game while open, run on real time, ask
// for exactly one video and pay a random prize from its answer alone.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "core/brawn_manager.h"
#include "core/ui_manager.h"
#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/ui/button.h"
#include "game/pause_panel.h"
#include "support/game_harness.h"
#include "ui/bags/bag_offer.h"
#include "ui/bags/fd_panel.h"
#include "ui/bags/fdy_panel.h"

namespace fareway {
namespace {

using testing::Shown;
using testing::Text;

// Each test opens an offer with a host message, plays it through button clicks or direct onClick
// calls, and then counts what the game sent to the host. A reward is paid only when the test
// itself sends callMsg, so asking for the video and paying can be checked apart. The panels share
// one time scale, which is why most checks end by reading it. Panels are looked up by name through
// UIManager, and a returned pointer is good only while that panel exists. The prize draw is
// sampled at the end, outside the fixture, with its own harness.
class BagsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    testing::HarnessOptions options;
    options.manualHost = true;
    options.store = {{"FirstTestValue", 1}, {"DrevanPackGetState", 1}, {"TestBrawns", 5},
                     {"TestBrawnsTime", std::string("2026-03-01 10:00:00")}};
    game.reset();  // a table case starts over: one runtime at a time
    game = std::make_unique<testing::GameHarness>(options);
    ASSERT_TRUE(game->BootToMenuAnsweringPictures());
    // Drops what the boot recorded, so the exact counts in the tests cover only their own actions.
    game->ClearEvents();
  }

  // Gives null when no panel of that name and type is open, so callers assert on the result. Half
  // a second passes before it returns, which counts towards any timing measured afterwards.
  FDPanel* LuckyBag() {
    game->Host("callAcceptOperate", "Random props");
    game->Wait(0.5);
    return dynamic_cast<FDPanel*>(UIManager::Instance().FindPanel("FDPanel"));
  }

  // With start false the panel stays on its opening form and no rain begins. The click is checked
  // with EXPECT because a fatal ASSERT cannot be used in a function that returns a value.
  FDYPanel* BagRain(bool start = true) {
    game->Host("callAcceptOperate", "Lucky bag rain");
    game->Wait(0.5);
    auto* panel = dynamic_cast<FDYPanel*>(UIManager::Instance().FindPanel("FDYPanel"));
    if (panel && start) {
      EXPECT_EQ(game->Click("FDYPanel/openBtn"), std::nullopt);
      game->Frames(1);
    }
    return panel;
  }

  // The taps follow each other with no wait, so the bar has no time to drain between them. A
  // failed ASSERT leaves only this helper; the calling test carries on, marked as failed.
  void Tap(int times) {
    for (int i = 0; i < times; ++i) ASSERT_EQ(game->Click("FDPanel/openBtn"), std::nullopt);
  }

  // The bags on the shared canvas.
  std::vector<fw::GameObject*> Bags() {
    std::vector<fw::GameObject*> out;
    // A destroyed object can still be among the children until its removal, so pending ones are
    // skipped to count only live bags.
    for (const auto& child : UIManager::Instance().Canvas()->GetGameObject()->Children())
      if (child->Name() == "FDBtn" && !child->IsDestroyPending()) out.push_back(child.get());
    return out;
  }

  // A finger on a falling bag (the runner's click needs it on screen; the catch is the same).
  void Catch() {
    auto bags = Bags();
    ASSERT_FALSE(bags.empty());
    bags.front()->GetComponent<fw::Button>()->onClick.Invoke();
  }

  // Folds both currencies into one number, so a test need not know which prize was drawn: 400
  // coins move it by 400000, 3 brawns by 3.
  int Wealth() { return BrawnManager::Instance().Coins() * 1000 + BrawnManager::Instance().Brawns(); }

  std::unique_ptr<testing::GameHarness> game;
};

TEST_F(BagsTest, AFullBarAsksOneVideoClosesAndItsAnswerPaysOnce) {
  FDPanel* panel = LuckyBag();
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(fw::Time::TimeScale(), 0);
  EXPECT_GE(panel->btnMax, 3);
  EXPECT_LE(panel->btnMax, 7);
  const int before = Wealth();

  // With btnMax at 5 this makes 7 clicks, yet 5 vibrations and one video request are expected.
  Tap(panel->btnMax + 2);  // the taps after the full bar are ignored
  EXPECT_EQ(game->SentCount("ADShowVideo", "Random props"), 1u);
  // btnMax must be read before the wait below, because the panel is gone once its exit has run.
  EXPECT_EQ(game->SentCount("onVibrateShort", ""), static_cast<size_t>(panel->btnMax));
  EXPECT_EQ(fw::Time::TimeScale(), 1);
  game->Wait(0.6);
  EXPECT_EQ(UIManager::Instance().FindPanel("FDPanel"), nullptr);

  game->Host("callMsg", "success");
  game->Frames(1);
  EXPECT_TRUE(game->Logged("获得道具"));
  EXPECT_NE(Wealth(), before);
  EXPECT_TRUE(Shown(*game, "TipsPanel"));
  const int paid = Wealth();
  // The same answer again finds no reward waiting, so the wealth must stay as it was.
  game->Host("callMsg", "success");
  game->Frames(1);
  EXPECT_EQ(Wealth(), paid);
}

TEST_F(BagsTest, SlowTapsNeverFillTheBar) {
  FDPanel* panel = LuckyBag();
  ASSERT_NE(panel, nullptr);
  for (int i = 0; i < 3 * panel->btnMax; ++i) {
    ASSERT_EQ(game->Click("FDPanel/openBtn"), std::nullopt);
    game->Wait(1.1);  // the bar drains a tap a second
  }
  EXPECT_EQ(game->SentCount("ADShowVideo", "Random props"), 0u);
  // Less than one tap's share may remain: with btnMax at 5, under 0.2 after 15 slow taps.
  EXPECT_LT(panel->fdSlider->Value(), 1.0f / static_cast<float>(panel->btnMax));
}

TEST_F(BagsTest, ACloseButtonComesAfterFiveRealSecondsWhileTheGameStays) {
  struct Case {
    const char* operation;
    const char* panel;
  };
  for (const Case& c : {Case{"Random props", "FDPanel"}, Case{"Lucky bag rain", "FDYPanel"}}) {
    SCOPED_TRACE(c.panel);
    // The framework has already run SetUp once for this test; calling it again gives each case a
    // fresh game, with no panel or event left from the case before.
    SetUp();
    game->Host("callAcceptOperate", c.operation);
    // One frame instead of the helpers' half second keeps the timing tight: the button is checked
    // 4.8 s after this and again at 6.4 s, either side of the five seconds.
    game->Frames(1);
    const double gameTime = fw::Time::GameTime();
    const std::string close = std::string(c.panel) + "/closeBtn";
    game->Wait(4.8);
    // The button is hidden by a zero scale, so it can be found before it appears.
    EXPECT_EQ(game->Find(close)->GetTransform()->LocalScale().x, 0);
    game->Wait(1.6);
    EXPECT_FLOAT_EQ(game->Find(close)->GetTransform()->LocalScale().x, 1);
    EXPECT_EQ(fw::Time::GameTime(), gameTime);

    ASSERT_EQ(game->Click(close), std::nullopt);
    EXPECT_EQ(fw::Time::TimeScale(), 1);
    game->Wait(0.6);  // the exit fade runs on real time and ends
    EXPECT_EQ(UIManager::Instance().FindPanel(c.panel), nullptr);
    EXPECT_TRUE(fw::FindGameObjectsWithTag("FD").empty());
    EXPECT_TRUE(fw::FindGameObjectsWithTag("FDY").empty());
    EXPECT_EQ(game->SentCount("ADShowVideo", c.operation), 0u);
  }
}

// Whatever stopped the game first keeps it stopped until it too lets go.
TEST_F(BagsTest, OffersAndThePausePanelRestoreTheScaleTheyFound) {
  UIManager& ui = UIManager::Instance();
  ui.ShowPanel<PausePanel>();
  LuckyBag();
  ui.HidePanel<FDPanel>();
  game->Frames(1);
  EXPECT_EQ(fw::Time::TimeScale(), 0);  // still paused under the pause panel
  ui.HidePanel<PausePanel>();
  EXPECT_EQ(fw::Time::TimeScale(), 1);

  // Here the panels close in the order they opened. If each simply put back the scale it had
  // found, closing the pause panel would set 1 with the bag still open.
  ui.ShowPanel<PausePanel>();
  LuckyBag();
  ui.HidePanel<PausePanel>();
  EXPECT_EQ(fw::Time::TimeScale(), 0);  // the offer is still open
  BagRain(false);
  ui.HidePanel<FDPanel>();
  EXPECT_EQ(fw::Time::TimeScale(), 0);  // the rain is still open
  ui.HidePanel<FDYPanel>();
  EXPECT_EQ(fw::Time::TimeScale(), 1);
}

TEST_F(BagsTest, ALateRewardLeavesANewerLuckyBagOpen) {
  FDPanel* panel = LuckyBag();
  ASSERT_NE(panel, nullptr);
  Tap(panel->btnMax);
  // Lets the first bag finish its exit, so the lookup by name that follows can only find the
  // second one.
  game->Wait(0.6);
  FDPanel* newer = LuckyBag();
  ASSERT_NE(newer, nullptr);
  game->Host("callMsg", "success");
  game->Wait(0.6);
  EXPECT_EQ(UIManager::Instance().FindPanel("FDPanel"), newer);
  // A panel that is fading out can still be found by name, so being found does not prove that it
  // stays open.
  EXPECT_FALSE(newer->IsHiding());
  EXPECT_EQ(fw::Time::TimeScale(), 0);
}

TEST_F(BagsTest, TheRainCountsDownTwentyRealSecondsThenEndsWithNoBagLeft) {
  FDYPanel* panel = BagRain();
  ASSERT_NE(panel, nullptr);
  EXPECT_FALSE(Shown(*game, "FDYPanel/OpenForm"));
  EXPECT_TRUE(Shown(*game, "FDYPanel/FDYForm"));
  // Counted from the start click, the checks fall at about 0.5, 1.5, 18.5 and 20.1 s. The text
  // shows whole seconds left, rounded down: 19.5 reads as 19 and 18.5 as 18.
  game->Wait(0.5);
  EXPECT_EQ(Text(*game, "FDYPanel/timeText"), "19");
  EXPECT_FALSE(Bags().empty());
  game->Wait(1.0);
  EXPECT_EQ(Text(*game, "FDYPanel/timeText"), "18");
  game->Wait(17.0);
  EXPECT_FALSE(game->Logged("红包雨结束"));
  game->Wait(1.6);
  EXPECT_TRUE(game->Logged("红包雨结束"));
  EXPECT_EQ(fw::Time::TimeScale(), 1);
  game->Frames(1);
  EXPECT_TRUE(Bags().empty());
  game->Wait(0.6);
  EXPECT_EQ(UIManager::Instance().FindPanel("FDYPanel"), nullptr);
  EXPECT_EQ(game->SentCount("ADShowVideo", "Lucky bag rain"), 0u);
}

TEST_F(BagsTest, EnoughCatchesAskOneVideoAndClearTheBags) {
  FDYPanel* panel = BagRain();
  ASSERT_NE(panel, nullptr);
  const int needed = panel->btnMax;
  game->Wait(1.0);
  for (int i = 1; i <= needed; ++i) {
    // Catch asserts inside itself, which would not stop this loop; the wrapper ends the test when
    // there is no bag to catch.
    ASSERT_NO_FATAL_FAILURE(Catch());
    EXPECT_TRUE(game->Logged("福袋雨:" + std::to_string(i)));
    if (i < needed) game->Wait(0.45);  // the next bag comes
  }
  EXPECT_EQ(game->SentCount("ADShowVideo", "Lucky bag rain"), 1u);
  EXPECT_EQ(game->SentCount("onVibrateShort", ""), static_cast<size_t>(needed));
  EXPECT_TRUE(Bags().empty());
  game->Wait(0.6);  // nothing more falls during the exit
  EXPECT_TRUE(Bags().empty());
  EXPECT_EQ(UIManager::Instance().FindPanel("FDYPanel"), nullptr);

  // Taken after the panel has gone, so this also shows that the prize does not need the panel to
  // be alive.
  const int before = Wealth();
  game->Host("callMsg", "success");
  game->Frames(1);
  EXPECT_NE(Wealth(), before);
  EXPECT_TRUE(Shown(*game, "TipsPanel"));
}

TEST_F(BagsTest, StraightBagsLeaveTheListWhenTheyLand) {
  game->Host("callAcceptOperate", "Lucky bag rain");
  game->Wait(0.5);
  auto* panel = dynamic_cast<FDYPanel*>(UIManager::Instance().FindPanel("FDYPanel"));
  ASSERT_NE(panel, nullptr);
  RainAnime* rain = panel->rainAnime.Get();
  rain->DownType = false;
  // Equal limits take the chance out of the fall speed, so the number of bags in the air can be
  // predicted. Both settings must be made before the click that starts the rain.
  rain->minDownSpeed = rain->maxDownSpeed = 1.0f;
  ASSERT_EQ(game->Click("FDYPanel/formBtn"), std::nullopt);
  game->Wait(3.0);
  // One bag every 0.4 s, each a second in the air: two or three at a time.
  EXPECT_LE(rain->buttons.size(), 3u);
  // A landed bag must leave the list as well as the canvas; if it left only one of them, the two
  // counts would drift apart.
  EXPECT_EQ(rain->buttons.size(), Bags().size());
}

TEST_F(BagsTest, NoSpawnPointsMeanNoRainAndOneErrorLine) {
  game->Host("callAcceptOperate", "Lucky bag rain");
  game->Wait(0.5);
  auto* panel = dynamic_cast<FDYPanel*>(UIManager::Instance().FindPanel("FDYPanel"));
  ASSERT_NE(panel, nullptr);
  panel->rainAnime->italicPostions.clear();
  ASSERT_EQ(game->Click("FDYPanel/openBtn"), std::nullopt);
  game->Wait(3.0);
  EXPECT_TRUE(Bags().empty());
  // Three seconds would hold about seven spawns at 0.4 s each, so a count of one shows the error
  // is not repeated for every bag.
  EXPECT_EQ(game->LogCount("RainAnime: no italicPostions spawn points; no bag rain"), 1u);
}

// Prizes are told apart by their log line, so two sharing a line would leave fewer than seven
// keys. Each should come about 10000 times in 70000 draws, and 1000 either way is allowed, over
// ten standard deviations, so chance alone practically never fails it.
TEST(BagPrizes, EachOfTheSevenComesAsOften) {
  testing::GameHarness game;
  game.Boot();
  std::map<std::string, int> seen;
  const int draws = 70000;
  for (int i = 0; i < draws; ++i) ++seen[DrawBagPrize().logLine];
  ASSERT_EQ(seen.size(), 7u);
  for (const auto& [line, count] : seen) {
    SCOPED_TRACE(line);
    EXPECT_NEAR(count, draws / 7, draws / 7 / 10);
  }
  EXPECT_EQ(seen.count("奖励400金币"), 1u);
  EXPECT_EQ(seen.count("奖励3体力"), 1u);
}

}  // namespace
}  // namespace fareway
