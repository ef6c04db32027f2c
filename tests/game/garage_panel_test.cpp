// The garage: what a fresh profile finds, paging round the cars, unlocking with
// coins, choosing the car to drive, and bad stored values.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/brawn_manager.h"
#include "core/ui_manager.h"
#include "engine/core/game_object.h"
#include "engine/scene/scene_manager.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "support/game_harness.h"

namespace fareway {
namespace {

using testing::GameHarness;
using testing::HarnessOptions;

// Boots the whole game on a seeded store, clicks from the menu into the garage and works the panel
// by its buttons, then checks the outcome in the scene, the panel's texts and the store. Every
// test calls Open first, since the harness is null until then. The call is wrapped in
// ASSERT_NO_FATAL_FAILURE because a failed assertion inside a helper only leaves that helper, not
// the test. ExpectUnlockedCarShown and ExpectLockedCarShown are the two complete states the panel
// may be in for the car on show.
constexpr int kCars = 4;
// Indexed by car number, so it needs kCars entries. The second price, 1500, is also what the
// unlock cases are built around.
const std::vector<int> kPrices = {0, 1500, 3000, 5000};

using Presets = std::vector<std::pair<std::string, fw::StoreValue>>;

// A returning player (no starter pack over the hub) who taps play and arrives in the
// garage, with the store holding `store` on top of that.
class GarageTest : public ::testing::Test {
 protected:
  void Open(Presets store = {}) {
    HarnessOptions options;
    options.store = {{"DrevanPackGetState", 1}};
    // The caller's values go in before the harness is built, so the game finds them in the store
    // as it boots.
    options.store.insert(options.store.end(), store.begin(), store.end());
    harness = std::make_unique<GameHarness>(options);
    harness->BootToMenu();
    ASSERT_EQ(harness->Click("MainPanel/playOneBtn"), std::nullopt);
    ASSERT_TRUE(harness->WaitForScene("GarageScene"));
    harness->Wait(0.5);  // the panel's entrance
    harness->ClearEvents();
  }

  void Tap(const std::string& target) {
    ASSERT_EQ(harness->Click(target), std::nullopt) << target;
    // One frame lets the panel act on the click before the test reads it.
    harness->Frames(1);
  }

  // A target that doesn't exist counts as hidden, the same as one switched off by itself or
  // through a parent.
  bool Visible(const std::string& target) const {
    fw::GameObject* go = harness->Find(target);
    return go && go->ActiveInHierarchy();
  }
  // The marker text keeps a missing object or component apart from a text that is really empty,
  // which is what an unlocked car's price must be.
  std::string TextOf(const std::string& target) const {
    fw::GameObject* go = harness->Find(target);
    fw::Text* text = go ? go->GetComponent<fw::Text>() : nullptr;
    return text ? text->text : "<no text>";
  }
  // The car on show in the scene: the one Train object that is active.
  std::vector<int> ShownCars() const {
    // Returns a list instead of a single number so that no car on show, or two at once, fails the
    // comparison too.
    std::vector<int> shown;
    for (int i = 0; i < kCars; ++i)
      if (Visible("/Trains/Train" + std::to_string(i))) shown.push_back(i);
    return shown;
  }
  // The default fallback, -99, is a value no test stores, so reading it back means the key was
  // never written.
  int StoredInt(const std::string& key, int fallback = -99) const { return harness->Store().GetInt(key, fallback); }
  // Counts only events from index `from` on; a test takes the list's size before a tap to leave
  // out earlier sounds.
  size_t SoundCount(const std::string& clip, size_t from) const {
    size_t n = 0;
    const auto& events = harness->Events();
    for (size_t i = from; i < events.size(); ++i)
      if (events[i]["ev"] == "sound" && events[i]["clip"] == clip) ++n;
    return n;
  }

  // Any error line since launch that names `part`.
  bool ErrorMentions(const std::string& part) const {
    // The event kind is tested first, so level and text are read only from log events.
    for (const auto& e : harness->Events())
      if (e["ev"] == "log" && e["level"] == "error" && e["text"].get<std::string>().find(part) != std::string::npos)
        return true;
    return false;
  }

  // The price has to be emptied as well as its object hidden, so a price from a car paged past
  // doesn't linger.
  void ExpectUnlockedCarShown(int car) {
    EXPECT_EQ(ShownCars(), std::vector<int>{car});
    EXPECT_TRUE(Visible("GaragePanel/startBtn"));
    EXPECT_FALSE(Visible("GaragePanel/unlockBtn"));
    EXPECT_FALSE(Visible("GaragePanel/trainPriceObj"));
    EXPECT_EQ(TextOf("GaragePanel/trainPrice"), "");
  }
  void ExpectLockedCarShown(int car) {
    EXPECT_EQ(ShownCars(), std::vector<int>{car});
    EXPECT_FALSE(Visible("GaragePanel/startBtn"));
    EXPECT_TRUE(Visible("GaragePanel/unlockBtn"));
    EXPECT_TRUE(Visible("GaragePanel/trainPriceObj"));
    // Car 1, for example, must read X1500.
    EXPECT_EQ(TextOf("GaragePanel/trainPrice"), "X" + std::to_string(kPrices[static_cast<size_t>(car)]));
  }

  std::unique_ptr<GameHarness> harness;
};

TEST_F(GarageTest, FreshProfileOwnsAndDrivesTheFirstCarAndSeesPricesOnTheOthers) {
  ASSERT_NO_FATAL_FAILURE(Open());
  // Nothing was seeded for the cars, so opening the garage must itself have stored car 0 as
  // unlocked (1) and as the current one.
  EXPECT_EQ(StoredInt("DrevanCarNum0"), 1);
  EXPECT_EQ(StoredInt("CurrentDrevanCarNum"), 0);
  EXPECT_EQ(TextOf("GaragePanel/coins"), "0");
  ExpectUnlockedCarShown(0);
  EXPECT_EQ(TextOf("GaragePanel/trainName"), "Pip");
  for (int car = 1; car < kCars; ++car) {
    Tap("GaragePanel/nextBtn");
    ExpectLockedCarShown(car);
  }
  EXPECT_FALSE(harness->LoggedError());
}

TEST_F(GarageTest, PagingWrapsAtBothEndsAndNeverChangesTheCurrentCar) {
  ASSERT_NO_FATAL_FAILURE(Open());
  // Back from car 0 lands on car 3, and forward from car 3 on car 0 again.
  Tap("GaragePanel/prevBtn");
  ExpectLockedCarShown(kCars - 1);
  Tap("GaragePanel/nextBtn");
  ExpectUnlockedCarShown(0);
  // One command for each of the two page taps.
  EXPECT_EQ(harness->SentCount("ADShowNative", "101"), 2u);
  EXPECT_EQ(StoredInt("CurrentDrevanCarNum"), 0);
}

// For a refused unlock coinsLeft equals coins, as nothing is spent.
struct UnlockCase {
  int coins;
  bool unlocks;
  int coinsLeft;
};

class GarageUnlockTest : public GarageTest, public ::testing::WithParamInterface<UnlockCase> {};

TEST_P(GarageUnlockTest, UnlockingTheSecondCar) {
  const UnlockCase c = GetParam();
  ASSERT_NO_FATAL_FAILURE(Open({{"TestCoins", c.coins}}));
  Tap("GaragePanel/nextBtn");
  // Taken after paging, so the sound of the next button isn't counted with the unlock's.
  const size_t mark = harness->Events().size();
  Tap("GaragePanel/unlockBtn");

  // The balance is kept both in the store and in BrawnManager, and the two must agree after a
  // purchase or a refusal.
  EXPECT_EQ(StoredInt("TestCoins"), c.coinsLeft);
  EXPECT_EQ(BrawnManager::Instance().Coins(), c.coinsLeft);
  // The button sounds twice: once as the unlock's first step, once as every button does.
  EXPECT_EQ(SoundCount("Sounds/Button", mark), 2u);
  if (c.unlocks) {
    EXPECT_EQ(StoredInt("DrevanCarNum1"), 1);
    ExpectUnlockedCarShown(1);
    EXPECT_EQ(TextOf("GaragePanel/coins"), std::to_string(c.coinsLeft));
    // The menu's own coin text must follow the purchase too, though the garage is in front.
    EXPECT_EQ(TextOf("MainPanel/coins"), std::to_string(c.coinsLeft));
    EXPECT_EQ(UIManager::Instance().FindPanel("GetCoinsPanel"), nullptr);
  } else {
    EXPECT_EQ(StoredInt("DrevanCarNum1"), -99) << "nothing is stored for a refused unlock";
    ExpectLockedCarShown(1);
    EXPECT_EQ(TextOf("GaragePanel/coins"), std::to_string(c.coins));
    EXPECT_NE(UIManager::Instance().FindPanel("GetCoinsPanel"), nullptr);
  }
  // Unlocking is not choosing.
  EXPECT_EQ(StoredInt("CurrentDrevanCarNum"), 0);
}

// The edges of the 1500 price: the exact sum leaves 0, one coin less is refused and keeps 1499,
// and 2000 leaves 500.
INSTANTIATE_TEST_SUITE_P(Coins, GarageUnlockTest,
                         ::testing::Values(UnlockCase{1500, true, 0}, UnlockCase{1499, false, 1499},
                                           UnlockCase{2000, true, 500}),
                         [](const auto& info) { return std::to_string(info.param.coins) + "Coins"; });

TEST_F(GarageTest, StartMakesTheShownCarCurrentAndOpensTheLevelListOverTheGarage) {
  ASSERT_NO_FATAL_FAILURE(Open({{"DrevanCarNum2", 1}}));
  // Car 1 is locked and is simply passed on the way to car 2, which the store marks as unlocked.
  Tap("GaragePanel/nextBtn");
  Tap("GaragePanel/nextBtn");
  ExpectUnlockedCarShown(2);
  Tap("GaragePanel/startBtn");
  EXPECT_EQ(StoredInt("CurrentDrevanCarNum"), 2);
  EXPECT_NE(UIManager::Instance().FindPanel("LevelPanel"), nullptr);
  EXPECT_NE(UIManager::Instance().FindPanel("GaragePanel"), nullptr);
}

TEST_F(GarageTest, OpensOnTheChosenCarAndBrowsingThenLeavingKeepsIt) {
  ASSERT_NO_FATAL_FAILURE(Open({{"DrevanCarNum0", 1}, {"DrevanCarNum3", 1}, {"CurrentDrevanCarNum", 3}}));
  ExpectUnlockedCarShown(3);
  // From car 3 this wraps to car 0, which is owned too, so the car on show differs from the chosen
  // one at the moment of leaving.
  Tap("GaragePanel/nextBtn");
  Tap("GaragePanel/backBtn");
  EXPECT_EQ(harness->SentCount("ADShowNative", "106"), 1u);
  ASSERT_TRUE(harness->WaitForScene("MenuScene"));
  EXPECT_EQ(StoredInt("CurrentDrevanCarNum"), 3);
}

class GarageBadStoreTest : public GarageTest, public ::testing::WithParamInterface<int> {};

// A current car outside the list shows the first car and makes it the one driven.
TEST_P(GarageBadStoreTest, CurrentCarOutsideTheListFallsBackToTheFirst) {
  // 4 is the first number past the end of the list, 7 lies well past it and -1 below it. The -3
  // gives car 1 a state that is neither 0 nor 1.
  ASSERT_NO_FATAL_FAILURE(Open({{"DrevanCarNum0", 1}, {"CurrentDrevanCarNum", GetParam()}, {"DrevanCarNum1", -3}}));
  ExpectUnlockedCarShown(0);
  EXPECT_EQ(StoredInt("CurrentDrevanCarNum"), 0);
  EXPECT_TRUE(ErrorMentions("CurrentDrevanCarNum " + std::to_string(GetParam())));
  // A car whose stored state is neither locked nor unlocked can be browsed past.
  for (int i = 0; i < kCars; ++i) Tap("GaragePanel/nextBtn");
  // Four taps are a full circle, 0 to 1, 2, 3 and back to 0, passing the car with the odd state.
  ExpectUnlockedCarShown(0);
  Tap("GaragePanel/startBtn");
  EXPECT_EQ(StoredInt("CurrentDrevanCarNum"), 0);
}

INSTANTIATE_TEST_SUITE_P(Values, GarageBadStoreTest, ::testing::Values(4, 7, -1), [](const auto& info) {
  // Test names can't hold a minus sign, so -1 becomes Minus1.
  return info.param < 0 ? "Minus" + std::to_string(-info.param) : std::to_string(info.param);
});

}  // namespace
}  // namespace fareway
