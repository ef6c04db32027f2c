// The classic flow's scene scripts on their own: which episode a button name
// selects, the garage and the light selector with lists they cannot use, earnings
// at the top of the range, and the ride's outcome taken by the episode instead of
// the result panels. The flow end to end is in tests/scenarios/classic_*.txt.
#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "classic/garage_manager.h"
#include "classic/level_selection_manager.h"
#include "classic/my_selection_script.h"
#include "core/ui_manager.h"
#include "engine/core/game_object.h"
#include "engine/store/store.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "game/limit_out.h"
#include "game/mission_result.h"
#include "support/game_harness.h"

namespace fareway {
namespace {

TEST(ClassicEpisodeNumberTest, TheTrailingNumberWhenItIsAnEpisodeElseTheOldRule) {
  struct Case {
    const char* name;
    int count;
    int previous;
    int selected;
  };
  const Case cases[] = {
      {"Episode20", 20, 7, 20},  // the last button selects its own episode, not 2
      {"Episode1", 20, 7, 1},
      {"Episode12", 20, 7, 12},  // not 2, not 1
      {"Episode9", 20, 7, 9},
      // Names that end in no episode of the list keep the old rule: the last n below
      // the count whose digits they hold, or the previous episode.
      {"Episode21", 20, 7, 2},
      {"Episode0", 20, 7, 7},
      {"Play", 20, 7, 7},
      {"", 20, 7, 7},
      {"Episode99999999999", 20, 7, 9},
      {"Episode3", 0, 7, 7},  // no buttons at all
  };
  for (const Case& c : cases)
    EXPECT_EQ(LevelSelectionManager::EpisodeNumber(c.name, c.count, c.previous), c.selected) << c.name;
}

class ClassicScriptTest : public ::testing::Test {
 protected:
  void SetUp() override { game.BootToMenu(); }

  // A vehicle list of `count` vehicles, the first one shown.
  fw::GameObject* List(int count) {
    fw::GameObject* list = fw::GameObject::Create("Autos");
    for (int i = 0; i < count; ++i) {
      fw::GameObject* vehicle = fw::GameObject::Create("AutoMobile" + std::to_string(i));
      vehicle->SetParent(list);
      vehicle->SetActive(i == 0);
    }
    return list;
  }
  template <class T>
  T* Control(const char* name) {
    return fw::GameObject::Create(name)->AddComponent<T>();
  }
  int32_t Stored(const char* key) { return game.Store().GetInt(key, 0); }

  testing::GameHarness game;
};

TEST_F(ClassicScriptTest, TheGarageRefusesWhatItsListDoesNotHold) {
  struct Case {
    int vehicles;  // -1: no list set
    int index;
  };
  for (const Case c : {Case{-1, 0}, Case{0, 0}, Case{2, 5}, Case{2, -3}}) {
    game.Store().SetInt("TotalEarning", 5000);
    game.ClearEvents();
    auto* garage = Control<Garage_Manager>("Garage");
    if (c.vehicles >= 0) garage->_Container = List(c.vehicles);
    garage->_Next = Control<fw::Button>("Next");
    garage->index = c.index;
    game.Frames(1);  // its start
    garage->_Buy_Auto();
    garage->N();
    garage->P();
    EXPECT_EQ(Stored("TotalEarning"), 5000) << c.vehicles << " " << c.index;
    EXPECT_EQ(garage->index, c.index) << "a step to no vehicle is not taken";
    EXPECT_TRUE(game.LoggedError()) << "the list without that vehicle is named in the log";
    fw::Destroy(garage->GetGameObject());
    game.Frames(1);
  }
}

// The buy button hides once a car is bought; the garage itself also refuses to sell
// an owned car again, whoever asks.
TEST_F(ClassicScriptTest, AnOwnedCarIsNeverChargedAgain) {
  game.Store().SetInt("TotalEarning", 2500);
  auto* garage = Control<Garage_Manager>("Garage");
  garage->_Container = List(2);
  game.Frames(1);  // the first visit: the second car costs 1000
  garage->_Buy_Auto();  // the first car is the player's from the start
  EXPECT_EQ(Stored("TotalEarning"), 2500);
  garage->index = 1;
  garage->_Buy_Auto();
  garage->_Buy_Auto();
  EXPECT_EQ(Stored("TotalEarning"), 1500);
  EXPECT_EQ(Stored("AutoMobile11"), 1);
}

TEST_F(ClassicScriptTest, EarningsStopAtTheTopOfTheRange) {
  game.Store().SetInt("TotalEarning", INT32_MAX - 100);
  auto* garage = Control<Garage_Manager>("Garage");
  garage->_Container = List(2);
  game.Frames(1);
  garage->WatchThis();
  EXPECT_EQ(Stored("TotalEarning"), INT32_MAX);
  garage->WatchThis();
  EXPECT_EQ(Stored("TotalEarning"), INT32_MAX);
}

TEST_F(ClassicScriptTest, TheLightSelectorStepsWithinItsListAndNeverLocksNext) {
  auto* selector = Control<MySelectionScript>("Selector");
  selector->Container = List(3);
  selector->AutoPrice = Control<fw::Text>("Price");
  fw::Button* next = Control<fw::Button>("Next");
  selector->_Next = next;
  selector->index = 1;
  game.Store().SetInt("CostAutoMobile1", 1000);
  game.Store().SetInt("AutoMobile00", 1);
  game.Frames(1);
  EXPECT_EQ(Stored("Select"), 1);

  selector->NextButton();
  selector->NextButton();  // past the end: stays on the last
  EXPECT_EQ(selector->index, 2);
  for (int i = 0; i < 3; ++i) selector->PreviousButton();
  EXPECT_EQ(selector->index, 0);
  EXPECT_EQ(game.LogCount("test"), 3u);
  EXPECT_TRUE(selector->Container->GetChild(0)->ActiveSelf());
  EXPECT_FALSE(selector->Container->GetChild(2)->ActiveSelf());

  next->interactable = false;
  selector->Buy_Or_NotBough();  // the first vehicle is owned
  EXPECT_TRUE(next->interactable);
  selector->NextButton();
  selector->Buy_Or_NotBough();  // the second is not: Next stays as it was
  EXPECT_TRUE(next->interactable);
  EXPECT_EQ(selector->AutoPrice->text, "1000");
}

TEST_F(ClassicScriptTest, AnOutcomeTakerGetsTheFirstResultAndThePanelsStayOut) {
  std::vector<bool> taken;
  auto* owner = Control<LimitOut>("Episode");
  TakeRideOutcome(owner, [&taken](bool won) { taken.push_back(won); });
  EXPECT_FALSE(ResultShown());
  ReportWin();
  ReportLoss(LossReason::TimeUp);
  ReportWin();
  EXPECT_EQ(taken, std::vector<bool>{true});
  EXPECT_TRUE(ResultShown());
  EXPECT_EQ(UIManager::Instance().FindPanel("WinPanel"), nullptr);
  EXPECT_EQ(UIManager::Instance().FindPanel("LostPanel"), nullptr);
  EXPECT_EQ(game.LogCount("游戏胜利"), 2u) << "the log still says what happened";

  // Once the episode is gone, the game's own result panels are back.
  fw::Destroy(owner->GetGameObject());
  game.Frames(1);
  EXPECT_FALSE(ResultShown());
  ReportLoss(LossReason::TimeUp);
  EXPECT_TRUE(testing::Shown(game, "LostPanel"));
  EXPECT_EQ(taken.size(), 1u);
}

}  // namespace
}  // namespace fareway
