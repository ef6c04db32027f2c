// The level list: which levels are locked, what starting one costs and where it
// goes, the refusal without energy, page turning, and the video unlock.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/brawn_manager.h"
#include "core/ui_manager.h"
#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/scene/scene_manager.h"
#include "engine/ui/button.h"
#include "game/level_panel.h"
#include "support/game_harness.h"

namespace fareway {
namespace {

using testing::GameHarness;
using testing::HarnessOptions;

// The resource holds one button per level the game has.
constexpr int kLevels = LevelPanel::kLevelCount;
// The paging test asserts this count and takes kPages - 1 = 2 as the page reached by turning back
// from page 0.
constexpr int kPages = 3;

using Presets = std::vector<std::pair<std::string, fw::StoreValue>>;

// A returning player with `levels` unlocked and `energy` points, on the level list
// the garage's start button opened.
class LevelListTest : public ::testing::Test {
 protected:
  // The assertions in here only leave Open itself, so each test wraps the call in
  // ASSERT_NO_FATAL_FAILURE; without that, a failed opening would go on to use a null panel.
  void Open(int levels, int energy) {
    HarnessOptions options;
    options.store = {{"DrevanPackGetState", 1}, {"FirstTestValue", 1}, {"TestLevels", levels},
                     {"TestBrawns", energy}, {"TestBrawnsTime", "2026-03-01 10:00:00"}};
    // The harness is built here and not in SetUp because the stored levels and energy differ per
    // test and have to be in the options before the game boots.
    harness = std::make_unique<GameHarness>(options);
    harness->BootToMenu();
    ASSERT_EQ(harness->Click("MainPanel/playOneBtn"), std::nullopt);
    ASSERT_TRUE(harness->WaitForScene("GarageScene"));
    harness->Wait(0.5);
    ASSERT_EQ(harness->Click("GaragePanel/startBtn"), std::nullopt);
    harness->Wait(0.5);
    // Looking the panel up by name first turns a list that did not open into nullptr, which the
    // next assertion reports.
    panel = UIManager::Instance().FindPanel("LevelPanel") ? UIManager::Instance().GetPanel<LevelPanel>() : nullptr;
    ASSERT_NE(panel, nullptr);
    // Opening the list sends its own placement, so that count is saved before the events are
    // cleared. The closing test reads it later.
    levelChooseAds = harness->SentCount("ADShowNative", "105");
    harness->ClearEvents();
    // SoundCount starts from this index, which leaves out the button sounds of the clicks that led
    // here.
    mark = harness->Events().size();
  }

  // Takes a zero-based index, so k = 2 is level 3. The button's second child is the lock marker,
  // and exactly one of "interactable" and "marker shown" may be true; a mismatch fails the test
  // but still returns the button's state.
  bool Unlocked(int k) const {
    fw::GameObject* button = panel->levelButtons[static_cast<size_t>(k)].Get();
    const bool interactable = button->GetComponent<fw::Button>()->interactable;
    const bool lockShown = button->GetChild(1)->ActiveSelf();
    EXPECT_NE(interactable, lockShown) << "level " << k + 1 << ": lock marker and button disagree";
    return interactable;
  }
  // Going through Unlocked means that each count also checks the lock marker of all the buttons.
  int UnlockedCount() const {
    int n = 0;
    for (int k = 0; k < kLevels; ++k) n += Unlocked(k) ? 1 : 0;
    return n;
  }
  // Returns the indices of all active pages, so comparing with a one-element list also proves that
  // the other pages are hidden.
  std::vector<int> ShownPages() const {
    std::vector<int> shown;
    for (size_t i = 0; i < panel->pages.size(); ++i)
      if (panel->pages[i]->ActiveSelf()) shown.push_back(static_cast<int>(i));
    return shown;
  }
  size_t SoundCount(const std::string& clip) const {
    size_t n = 0;
    const auto& events = harness->Events();
    for (size_t i = mark; i < events.size(); ++i)
      if (events[i]["ev"] == "sound" && events[i]["clip"] == clip) ++n;
    return n;
  }
  // The fallback of -99 keeps a missing key from passing as a real balance of 0.
  int StoredEnergy() const { return harness->Store().GetInt("TestBrawns", -99); }

  std::unique_ptr<GameHarness> harness;
  LevelPanel* panel = nullptr;
  size_t mark = 0;
  size_t levelChooseAds = 0;  // placements sent while the list opened
};

// The stored level count and the number of buttons that should be playable; they differ only when
// the store holds more levels than there are buttons.
struct LockCase {
  int levels;
  int unlocked;
};

class LevelLockTest : public LevelListTest, public ::testing::WithParamInterface<LockCase> {};

TEST_P(LevelLockTest, ExactlyTheUnlockedCountIsPlayable) {
  ASSERT_NO_FATAL_FAILURE(Open(GetParam().levels, 5));
  // This must be fatal, because UnlockedCount indexes from 0 to kLevels - 1.
  ASSERT_EQ(panel->levelButtons.size(), static_cast<size_t>(kLevels));
  EXPECT_EQ(UnlockedCount(), GetParam().unlocked);
  // The count alone would also accept the wrong buttons. With 3 unlocked, indices 0, 1 and 2 must
  // be the open ones, and the count then leaves the rest locked.
  for (int k = 0; k < GetParam().unlocked; ++k) EXPECT_TRUE(Unlocked(k)) << "level " << k + 1;
  EXPECT_FALSE(harness->LoggedError());
}

// One above the buttons is what winning the last level leaves.
INSTANTIATE_TEST_SUITE_P(Levels, LevelLockTest,
                         ::testing::Values(LockCase{0, 0}, LockCase{1, 1}, LockCase{3, 3}, LockCase{kLevels, kLevels},
                                           LockCase{kLevels + 1, kLevels}),
                         [](const auto& info) { return "Levels" + std::to_string(info.param.levels); });

TEST_F(LevelListTest, StartingALevelCostsOneEnergyAndLoadsThatLevel) {
  ASSERT_NO_FATAL_FAILURE(Open(3, 1));
  // The path counts from zero and the level id from one: button 2 starts level 3. The single
  // energy point is spent, so the store drops from 1 to 0.
  ASSERT_EQ(harness->Click("LevelPanel/levelButtons.2"), std::nullopt);
  EXPECT_EQ(StoredEnergy(), 0);
  EXPECT_EQ(BrawnManager::Instance().tempLevelId, 3);
  EXPECT_EQ(SoundCount("Sounds/Button"), 1u);
  ASSERT_TRUE(harness->WaitForScene("LoadScene", 1));
  ASSERT_TRUE(harness->WaitForScene("GameScene"));
  EXPECT_EQ(UIManager::Instance().FindPanel("LevelPanel"), nullptr) << "the list was hidden";
  EXPECT_EQ(UIManager::Instance().FindPanel("MainPanel"), nullptr);
  EXPECT_TRUE(harness->Logged("关卡:3"));
}

TEST_F(LevelListTest, WithoutEnergyALevelButtonOpensTheEnergyOfferAndChargesNothing) {
  ASSERT_NO_FATAL_FAILURE(Open(3, 0));
  ASSERT_EQ(harness->Click("LevelPanel/levelButtons.0"), std::nullopt);
  harness->Wait(0.5);
  EXPECT_EQ(StoredEnergy(), 0);
  EXPECT_EQ(BrawnManager::Instance().tempLevelId, 1);
  // The button sound belongs to a level that really starts, as the test above expects one; a
  // refusal stays silent.
  EXPECT_EQ(SoundCount("Sounds/Button"), 0u);
  BasePanel* offer = UIManager::Instance().FindPanel("BrawnPanel");
  ASSERT_NE(offer, nullptr);
  EXPECT_GT(offer->GetGameObject()->GetSiblingIndex(), panel->GetGameObject()->GetSiblingIndex());
  EXPECT_TRUE(panel->GetGameObject()->ActiveSelf()) << "the list stays open";
  // A scene load started by mistake would need time to show, so the scene is checked only after
  // another second.
  harness->Wait(1);
  EXPECT_EQ(harness->Runtime().Scenes().ActiveScene().name, "GarageScene");
}

// The lock marker covers a locked button, so a tap on it offers the video unlock.
TEST_F(LevelListTest, TappingALockedLevelOffersTheVideoUnlockAndStartsNothing) {
  ASSERT_NO_FATAL_FAILURE(Open(2, 5));
  ASSERT_EQ(harness->Click("LevelPanel/levelButtons.2"), std::nullopt);
  harness->Wait(0.5);
  EXPECT_NE(UIManager::Instance().FindPanel("UnlockPanel"), nullptr);
  EXPECT_EQ(StoredEnergy(), 5);
  // Button 2 is the first locked one when 2 levels are open. An id of 3 here would mean that the
  // tap had chosen the level.
  EXPECT_EQ(BrawnManager::Instance().tempLevelId, 1);
  EXPECT_EQ(harness->Runtime().Scenes().ActiveScene().name, "GarageScene");
}

TEST_F(LevelListTest, AVideoUnlockOpensTheNextButtonOnTheOpenList) {
  ASSERT_NO_FATAL_FAILURE(Open(2, 5));
  EXPECT_FALSE(Unlocked(2));
  // No video plays in this test. NextLevel raises the progress from 2 to 3, and SetUnLockingStatus
  // makes the list that is already open take up the new count.
  BrawnManager::Instance().NextLevel();
  panel->SetUnLockingStatus();
  EXPECT_TRUE(Unlocked(2));
  EXPECT_EQ(UnlockedCount(), 3);
  harness->Wait(0.5);
  ASSERT_EQ(harness->Click("LevelPanel/levelButtons.2"), std::nullopt);
  EXPECT_EQ(BrawnManager::Instance().tempLevelId, 3);
}

TEST_F(LevelListTest, PagesWrapAtBothEndsSilently) {
  ASSERT_NO_FATAL_FAILURE(Open(1, 5));
  ASSERT_EQ(panel->pages.size(), static_cast<size_t>(kPages));
  EXPECT_EQ(ShownPages(), std::vector<int>{0});
  // Back from page 0 wraps to 2 and forward from 2 wraps to 0; the third click is an ordinary step
  // to page 1.
  ASSERT_EQ(harness->Click("LevelPanel/prevPage"), std::nullopt);
  EXPECT_EQ(panel->pageIndex, kPages - 1);
  EXPECT_EQ(ShownPages(), std::vector<int>{kPages - 1});
  ASSERT_EQ(harness->Click("LevelPanel/nextPage"), std::nullopt);
  EXPECT_EQ(panel->pageIndex, 0);
  EXPECT_EQ(ShownPages(), std::vector<int>{0});
  ASSERT_EQ(harness->Click("LevelPanel/nextPage"), std::nullopt);
  EXPECT_EQ(ShownPages(), std::vector<int>{1});
  // One placement goes out per page turn, and there were three turns since Open cleared the
  // events.
  EXPECT_EQ(harness->SentCount("ADShowNative", "101"), 3u);
  EXPECT_EQ(SoundCount("Sounds/Button"), 0u);
}

TEST_F(LevelListTest, ASinglePageStaysOnShowBothWays) {
  ASSERT_NO_FATAL_FAILURE(Open(1, 5));
  // With one page, the page being left is also the page being shown. A turn that activated the new
  // page before hiding the old one would leave the list blank.
  panel->pages.resize(1);
  panel->PagePrev();
  EXPECT_EQ(panel->pageIndex, 0);
  EXPECT_TRUE(panel->pages[0]->ActiveSelf());
  panel->PageNext();
  EXPECT_EQ(panel->pageIndex, 0);
  EXPECT_TRUE(panel->pages[0]->ActiveSelf());
}

TEST_F(LevelListTest, ClosingHidesTheListSilentlyAndLeavesTheGarage) {
  ASSERT_NO_FATAL_FAILURE(Open(1, 5));
  EXPECT_EQ(levelChooseAds, 1u);
  ASSERT_EQ(harness->Click("LevelPanel/CloseBtn"), std::nullopt);
  EXPECT_EQ(harness->SentCount("ADShowNative", "106"), 1u);
  // The panel stays registered while it slides away, so the lookup by name has to wait for the
  // hide to finish.
  harness->Wait(0.6);
  EXPECT_EQ(UIManager::Instance().FindPanel("LevelPanel"), nullptr);
  EXPECT_NE(UIManager::Instance().FindPanel("GaragePanel"), nullptr);
  EXPECT_EQ(SoundCount("Sounds/Button"), 0u);
  EXPECT_EQ(StoredEnergy(), 5);
}

}  // namespace
}  // namespace fareway
