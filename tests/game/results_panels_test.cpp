// The win, lose and pause panels over the game scene: the level unlock on a win,
// what another attempt costs and where it goes, the refusals without energy, the
// way home, and the game clock.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/brawn_manager.h"
#include "core/ui_manager.h"
#include "engine/core/game_object.h"
#include "engine/scene/runtime.h"
#include "engine/core/time.h"
#include "engine/scene/scene_manager.h"
#include "game/lost_panel.h"
#include "game/pause_panel.h"
#include "game/win_panel.h"
#include "support/game_harness.h"

namespace fareway {
namespace {

using testing::GameHarness;
using testing::HarnessOptions;

// A player with `levels` unlocked and `energy` points, driving level `level`.
class ResultsTest : public ::testing::Test {
 protected:
  // Brings the game to a running level with chosen progress. The store is filled before the
  // harness is built, so the boot already reads these values. Nothing is charged for the start
  // here, which means the energy passed in is exactly what the panel's buttons find.
  void Play(int level, int levels, int energy) {
    HarnessOptions options;
    options.store = {{"DrevanPackGetState", 1}, {"FirstTestValue", 1}, {"TestLevels", levels},
                     {"TestBrawns", energy}, {"TestBrawnsTime", "2026-03-01 10:00:00"}};
    harness = std::make_unique<GameHarness>(options);
    harness->BootToMenu();
    // What the level list does once it has charged for the start.
    BrawnManager::Instance().tempLevelId = level;
    harness->Runtime().Scenes().LoadScene("LoadScene");
    ASSERT_TRUE(harness->WaitForScene("GameScene"));
    harness->Frames(2);
    // Boot and loading send events of their own. Clearing them and then taking the mark leaves
    // later counts with what the test itself sets off.
    harness->ClearEvents();
    mark = harness->Events().size();
  }

  // Shown as the mission shows it: the timer's checks made the panel hidden first.
  template <class T>
  T* Show() {
    UIManager& ui = UIManager::Instance();
    ui.GetPanel<T>();
    T* panel = ui.ShowPanel<T>();
    harness->Wait(0.5);  // the entrance
    return panel;
  }
  // Lets the parameterised tests pick a panel by text, as the template needs its type at compile
  // time. Every name other than the first two leads to the pause panel, so a new panel needs its
  // own line here.
  BasePanel* ShowByName(const std::string& name) {
    if (name == "WinPanel") return Show<WinPanel>();
    if (name == "LostPanel") return Show<LostPanel>();
    return Show<PausePanel>();
  }

  // Looks at events from the mark onwards, so a sound played while the level was loading is not
  // counted.
  size_t SoundCount(const std::string& clip) const {
    size_t n = 0;
    const auto& events = harness->Events();
    for (size_t i = mark; i < events.size(); ++i)
      if (events[i]["ev"] == "sound" && events[i]["clip"] == clip) ++n;
    return n;
  }
  // Counts loads and not just the current scene, which is how a double tap that loads the same
  // scene twice can be noticed.
  size_t SceneLoads(const std::string& scene) const {
    size_t n = 0;
    const auto& events = harness->Events();
    for (size_t i = mark; i < events.size(); ++i)
      if (events[i]["ev"] == "scene" && events[i]["name"] == scene) ++n;
    return n;
  }
  // The default of -99 keeps a missing key apart from a stored 0, which is a real value for energy
  // and levels.
  int StoredInt(const std::string& key) const { return harness->Store().GetInt(key, -99); }
  const std::string& Scene() const { return harness->Runtime().Scenes().ActiveScene().name; }

  // Empty until Play fills it, so Play has to be the first call in each test.
  std::unique_ptr<GameHarness> harness;
  size_t mark = 0;
};

struct UnlockCase {
  int level;
  int levels;
  int levelsAfter;
};

class WinUnlockTest : public ResultsTest, public ::testing::WithParamInterface<UnlockCase> {};

// The count goes up by one when the level won is at or past it: level 3 of 3 gives 4, and so does
// level 4 of 3, while level 2 of 3 stays at 3. On a fresh profile, level 1 of 0 gives 1. Store and
// profile are both checked so that they cannot drift apart.
TEST_P(WinUnlockTest, OpeningTheWinPanelUnlocksOnlyPastTheHighestLevel) {
  const UnlockCase c = GetParam();
  Play(c.level, c.levels, 5);
  Show<WinPanel>();
  EXPECT_EQ(StoredInt("TestLevels"), c.levelsAfter);
  EXPECT_EQ(BrawnManager::Instance().Levels(), c.levelsAfter);
  EXPECT_EQ(SoundCount("Sounds/Win"), 1u);
  EXPECT_EQ(harness->SentCount("TestADShowNative", "103"), 1u);
  EXPECT_EQ(harness->SentCount("onReqOperate", "4"), 1u);
  EXPECT_EQ(fw::Time::TimeScale(), 1.0f) << "the game runs on under a result";
}

INSTANTIATE_TEST_SUITE_P(Levels, WinUnlockTest,
                         ::testing::Values(UnlockCase{3, 3, 4}, UnlockCase{2, 3, 3}, UnlockCase{4, 3, 4},
                                           UnlockCase{1, 0, 1}),
                         [](const auto& info) {
                           return "Level" + std::to_string(info.param.level) + "Of" + std::to_string(info.param.levels);
                         });

struct NextCase {
  int level;
  int levels;
  // The level expected in tempLevelId after the tap, which is also the one the game scene logs
  // when it starts.
  int next;
};

class WinNextTest : public ResultsTest, public ::testing::WithParamInterface<NextCase> {};

// Once all thirty levels are unlocked (the count, not the level just won) Next starts over.
TEST_P(WinNextTest, NextCostsOneEnergyAndLoadsTheFollowingLevel) {
  const NextCase c = GetParam();
  Play(c.level, c.levels, 5);
  // Opening the panel comes first for a reason: it may raise the unlocked count, and Next decides
  // from the raised count.
  Show<WinPanel>();
  ASSERT_EQ(harness->Click("WinPanel/nextBtn"), std::nullopt);
  // One point is taken from the five given to Play, at the tap and before the next scene loads.
  EXPECT_EQ(StoredInt("TestBrawns"), 4);
  EXPECT_EQ(BrawnManager::Instance().tempLevelId, c.next);
  EXPECT_EQ(harness->SentCount("ADShowNative", "108"), 1u);
  EXPECT_EQ(SoundCount("Sounds/Button"), 1u);
  ASSERT_TRUE(harness->WaitForScene("LoadScene", 1));
  ASSERT_TRUE(harness->WaitForScene("GameScene"));
  // The log line comes from the newly loaded game, so it shows that the chosen level was really
  // started and not just noted.
  EXPECT_TRUE(harness->Logged("关卡:" + std::to_string(c.next)));
}

// The two rows with 29 unlocked mark the edge. Winning level 29 raises the count to 30, so Next
// goes to level 1; winning level 28 leaves it at 29, so Next goes on to 29. With 30 already
// unlocked, even level 5 leads back to 1.
INSTANTIATE_TEST_SUITE_P(Levels, WinNextTest,
                         ::testing::Values(NextCase{4, 5, 5}, NextCase{1, 9, 2}, NextCase{9, 9, 10},
                                           NextCase{4, 10, 5}, NextCase{12, 15, 13}, NextCase{28, 29, 29},
                                           NextCase{29, 29, 1}, NextCase{5, 30, 1}),
                         [](const auto& info) {
                           return "Level" + std::to_string(info.param.level) + "Of" + std::to_string(info.param.levels);
                         });

struct PanelButton {
  const char* panel;
  const char* button;
};

// Builds the test name with an underscore, because googletest accepts only letters, digits and
// underscores there; the slash used in the click path would be rejected.
std::string Name(const ::testing::TestParamInfo<PanelButton>& info) {
  return std::string(info.param.panel) + "_" + info.param.button;
}

class NoEnergyTest : public ResultsTest, public ::testing::WithParamInterface<PanelButton> {};

// With no energy the button turns into an offer: the level, the scene and the stored 0 stay as
// they were, and BrawnPanel opens later in the sibling order than the result.
TEST_P(NoEnergyTest, AnotherAttemptWithoutEnergyOpensTheEnergyOfferAndChargesNothing) {
  Play(3, 5, 0);
  BasePanel* result = ShowByName(GetParam().panel);
  ASSERT_EQ(harness->Click(std::string(GetParam().panel) + "/" + GetParam().button), std::nullopt);
  // Gives a wrongly started scene load time to happen, so that the checks for no change mean
  // something.
  harness->Wait(1);

  EXPECT_EQ(StoredInt("TestBrawns"), 0);
  EXPECT_EQ(BrawnManager::Instance().tempLevelId, 3);
  EXPECT_EQ(Scene(), "GameScene");
  // Has to pass before the result pointer is used: if the panel had been removed, the test stops
  // here instead of reading a dead object.
  ASSERT_NE(UIManager::Instance().FindPanel(GetParam().panel), nullptr);
  EXPECT_TRUE(result->GetGameObject()->ActiveSelf()) << "the result stays open";
  BasePanel* offer = UIManager::Instance().FindPanel("BrawnPanel");
  ASSERT_NE(offer, nullptr);
  EXPECT_GT(offer->GetGameObject()->GetSiblingIndex(), result->GetGameObject()->GetSiblingIndex());
  // A refused restart leaves the clock alone: still stopped behind the pause panel.
  EXPECT_EQ(fw::Time::TimeScale(), std::string(GetParam().panel) == "PausePanel" ? 0.0f : 1.0f);
}

// Lists the buttons that cost energy. The home buttons are left out because going home is free and
// works without any.
INSTANTIATE_TEST_SUITE_P(Buttons, NoEnergyTest,
                         ::testing::Values(PanelButton{"WinPanel", "nextBtn"}, PanelButton{"WinPanel", "restartBtn"},
                                           PanelButton{"LostPanel", "restartBtn"},
                                           PanelButton{"PausePanel", "restartBtn"}),
                         Name);

class PanelTest : public ResultsTest, public ::testing::WithParamInterface<const char*> {};

// Three points become two and tempLevelId stays 2, whichever panel the restart comes from.
TEST_P(PanelTest, RestartCostsOneEnergyAndReplaysTheSameLevel) {
  Play(2, 5, 3);
  ShowByName(GetParam());
  ASSERT_EQ(harness->Click(std::string(GetParam()) + "/restartBtn"), std::nullopt);
  // Checked straight after the click, before a scene change could reset it. It matters for the
  // pause panel, which opens with the scale at 0.
  EXPECT_EQ(fw::Time::TimeScale(), 1.0f);
  EXPECT_EQ(StoredInt("TestBrawns"), 2);
  EXPECT_EQ(harness->SentCount("ADShowNative", "108"), 1u);
  EXPECT_EQ(SoundCount("Sounds/Button"), 1u);
  ASSERT_TRUE(harness->WaitForScene("LoadScene", 1));
  ASSERT_TRUE(harness->WaitForScene("GameScene"));
  EXPECT_TRUE(harness->Logged("关卡:2"));
  EXPECT_EQ(BrawnManager::Instance().tempLevelId, 2);
  EXPECT_EQ(UIManager::Instance().FindPanel(GetParam()), nullptr) << "the loading scene hid it";
  // Checked again in the new scene, as a scale still at 0 would leave the replayed level standing
  // still.
  EXPECT_EQ(fw::Time::TimeScale(), 1.0f);
}

// Covers the same three panels as the restart, but the energy stays at 3 and the way leads through
// LoadHomeScene to the menu.
TEST_P(PanelTest, GoHomeIsFreeAndLeavesTheGameAtNormalSpeed) {
  Play(2, 5, 3);
  ShowByName(GetParam());
  ASSERT_EQ(harness->Click(std::string(GetParam()) + "/homeBtn"), std::nullopt);
  EXPECT_EQ(fw::Time::TimeScale(), 1.0f);
  EXPECT_EQ(harness->SentCount("ADShowNative", "106"), 1u);
  ASSERT_TRUE(harness->WaitForScene("LoadHomeScene", 1));
  ASSERT_TRUE(harness->WaitForScene("MenuScene"));
  // Lets the menu run for a second, so that a late change to the scale, such as one from the
  // closing panel, would be caught.
  harness->Wait(1);
  EXPECT_EQ(fw::Time::TimeScale(), 1.0f);
  EXPECT_EQ(StoredInt("TestBrawns"), 3);
  EXPECT_EQ(UIManager::Instance().FindPanel(GetParam()), nullptr);
}

// The pause panel is the one that starts from a stopped clock; the other two show that the same
// buttons behave alike with the clock running.
INSTANTIATE_TEST_SUITE_P(Panels, PanelTest, ::testing::Values("WinPanel", "LostPanel", "PausePanel"),
                         [](const auto& info) { return std::string(info.param); });

struct DoubleTap {
  const char* panel;
  const char* first;
  const char* second;  // in the very next frame
};

class DoubleTapTest : public ResultsTest, public ::testing::WithParamInterface<DoubleTap> {};

// The first tap takes the way out; the second, on the same or another button, starts
// and charges nothing. The new ride's panels take a start again.
TEST_P(DoubleTapTest, ASecondTapInTheNextFrameChargesAndLoadsNothing) {
  const DoubleTap c = GetParam();
  Play(2, 5, 3);
  ShowByName(c.panel);
  ASSERT_EQ(harness->Click(std::string(c.panel) + "/" + c.first), std::nullopt);
  harness->Frames(1);
  // The click itself must still succeed, so the panel is there to be tapped and the second tap
  // really reaches a button. What is tested is that the tap has no effect.
  ASSERT_EQ(harness->Click(std::string(c.panel) + "/" + c.second), std::nullopt);
  ASSERT_TRUE(harness->WaitForScene("GameScene"));
  harness->Frames(2);
  // Starting from 3, one charge leaves 2; if both taps were charged, it would be 1.
  EXPECT_EQ(StoredInt("TestBrawns"), 2);
  EXPECT_EQ(SceneLoads("LoadScene"), 1u);
  // Matters for the rows whose second tap is homeBtn: the first choice stands and the player is
  // not sent to the menu.
  EXPECT_EQ(SceneLoads("LoadHomeScene"), 0u);

  // The block on further taps must end with the old ride. The same kind of panel is opened again
  // and its restart takes the energy from 2 to 1.
  ShowByName(c.panel);
  ASSERT_EQ(harness->Click(std::string(c.panel) + "/restartBtn"), std::nullopt);
  ASSERT_TRUE(harness->WaitForScene("LoadScene", 1));
  EXPECT_EQ(StoredInt("TestBrawns"), 1);
}

// Covers the same button twice as well as two different ones, since a guard kept per button would
// pass the first kind and fail the second.
INSTANTIATE_TEST_SUITE_P(Buttons, DoubleTapTest,
                         ::testing::Values(DoubleTap{"WinPanel", "nextBtn", "nextBtn"},
                                           DoubleTap{"WinPanel", "restartBtn", "restartBtn"},
                                           DoubleTap{"WinPanel", "restartBtn", "nextBtn"},
                                           DoubleTap{"WinPanel", "nextBtn", "homeBtn"},
                                           DoubleTap{"LostPanel", "restartBtn", "restartBtn"},
                                           DoubleTap{"PausePanel", "restartBtn", "restartBtn"},
                                           DoubleTap{"PausePanel", "restartBtn", "homeBtn"}),
                         [](const auto& info) {
                           return std::string(info.param.panel) + "_" + info.param.first + "_" + info.param.second;
                         });

TEST_F(ResultsTest, PauseStopsTheGameAndResumeStartsItAgain) {
  Play(1, 1, 3);
  Show<PausePanel>();
  EXPECT_EQ(fw::Time::TimeScale(), 0.0f);
  EXPECT_EQ(harness->SentCount("ADShowNative", "101"), 1u);
  EXPECT_EQ(harness->SentCount("TestADInterstitial", ""), 1u);
  // Compared for exact equality after a real second of waiting: at scale 0 not even a fraction of
  // a frame may be added.
  const double gameTime = fw::Time::GameTime();
  harness->Wait(1);
  EXPECT_EQ(fw::Time::GameTime(), gameTime);

  ASSERT_EQ(harness->Click("PausePanel/resumeBtn"), std::nullopt);
  EXPECT_EQ(fw::Time::TimeScale(), 1.0f);
  EXPECT_EQ(harness->SentCount("ADShowNative", "108"), 1u);
  EXPECT_EQ(SoundCount("Sounds/Button"), 1u);
  // The panel needs time to leave, so it is looked up after the wait and not straight after the
  // click.
  harness->Wait(0.6);
  EXPECT_EQ(UIManager::Instance().FindPanel("PausePanel"), nullptr);
  EXPECT_EQ(Scene(), "GameScene");
  // Resuming costs nothing, unlike a restart from the same panel.
  EXPECT_EQ(StoredInt("TestBrawns"), 3);
}

// Uses level 1 of 1, where a win would raise the count to 2, so the unchanged 1 shows that the
// unlock belongs to the win panel.
TEST_F(ResultsTest, TheLosePanelSoundsAndOffersItsPlacements) {
  Play(1, 1, 3);
  Show<LostPanel>();
  EXPECT_EQ(SoundCount("Sounds/Lost"), 1u);
  EXPECT_EQ(harness->SentCount("TestADShowNative", "104"), 1u);
  EXPECT_EQ(harness->SentCount("onReqOperate", "5"), 1u);
  EXPECT_EQ(StoredInt("TestLevels"), 1) << "a loss unlocks nothing";
}

}  // namespace
}  // namespace fareway
