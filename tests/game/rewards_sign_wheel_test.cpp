// The daily sign-in and the prize wheel, on a hub whose host leaves every video to
// the test: which day is today (stored dates, months and years, midnight with the
// panel open, days past the run), make-up answers that come late or find the day
// signed, and the wheel's rest angle and its locks.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "core/brawn_manager.h"
#include "core/ui_manager.h"
#include "engine/core/game_object.h"
#include "ui/menus/tips_panel.h"
#include "ui/rewards/sign_panel.h"
#include "ui/rewards/turn_panel.h"
#include "support/game_harness.h"

namespace fareway {
namespace {

// Runs both panels in a real game booted to the hub from a small profile: the stored first day,
// the clock and the coins. A test boots, opens a panel from its hub button, acts by pressing or by
// answering a video, lets game time pass and then checks balances, stored records and what is
// shown. The sign-in tests turn on the distance between the stored day and the clock, the wheel
// tests on the angle and the buttons around a spin. Boot can be called repeatedly within a test,
// and panel pointers belong to the game that was running when they were fetched.
bool SignWheelShown(testing::GameHarness& game, const std::string& target) {
  const fw::GameObject* o = game.Find(target);
  // An object that cannot be found counts as not shown, and so does one whose parent is switched
  // off.
  return o && o->ActiveInHierarchy();
}

// A reference that no longer leads to a button counts as locked.
bool SignWheelInteractable(const fw::Ref<fw::Button>& button) { return button.Get() && button->interactable; }

struct SignWheelProfile {
  std::string checkDay;  // empty: no run yet
  // Members left out at the end of a list keep their defaults, so {"2026-02-27"} runs at ten in
  // the morning of 1 March 2026 with no coins.
  fw::LocalDateTime clock = fw::MakeDateTime(2026, 3, 1, 10, 0, 0);
  int coins = 0;
};

class SignWheelTest : public ::testing::Test {
 protected:
  void Boot(const SignWheelProfile& p = {}) {
    options.manualHost = true;
    options.clock = p.clock;
    // Assigned as a whole, so a second Boot in the same test does not keep the sign-in keys that
    // the first one appended.
    options.store = {{"FirstTestValue", 1},
                     {"TestBrawns", 10},
                     {"TestBrawnsTime", std::string("2026-03-01 10:00:00")},
                     {"TestLevels", 1},
                     {"TestCoins", p.coins},
                     {"DrevanPackGetState", 1}};
    if (!p.checkDay.empty()) {
      // A run begun on checkDay with day 1 signed.
      options.store.push_back({"checkDay", p.checkDay});
      options.store.push_back({"checkDayCount", 1});
      // Records count from 0 while days count from 1: day n is CheckInRecord(n - 1). A 2 means
      // signed and a 1 means not signed.
      options.store.push_back({"CheckInRecord0", 2});
      for (int i = 1; i < 7; ++i) options.store.push_back({"CheckInRecord" + std::to_string(i), 1});
    }
    // Needed before the next line, because make_unique builds the new harness first and the
    // assignment would drop the old one only afterwards.
    game.reset();  // one running game at a time
    game = std::make_unique<testing::GameHarness>(options);
    ASSERT_TRUE(game->BootToMenuAnsweringPictures());
  }

  template <class P>
  P* Open(const std::string& hubButton, bool clearEvents = true) {
    // EXPECT and not ASSERT, because a fatal assertion cannot be used in a function that returns a
    // value. Callers check the returned pointer, which is null when the panel is missing or of
    // another type.
    EXPECT_EQ(game->Click("MainPanel/" + hubButton), std::nullopt);
    game->Wait(0.4);
    // Pass false to keep what opening the panel itself logs or sends.
    if (clearEvents) game->ClearEvents();
    return dynamic_cast<P*>(UIManager::Instance().FindPanel(hubButton == "signBtn" ? "SignPanel" : "TurnPanel"));
  }

  void VideoSucceeds() {
    game->Host("callMsg", "success");
    game->Frames(1);
  }

  int Coins() { return BrawnManager::Instance().Coins(); }

  testing::HarnessOptions options;
  std::unique_ptr<testing::GameHarness> game;
};

// --- the sign-in ---

struct SignWheelTodayCase {
  const char* name;
  SignWheelProfile profile;
  // Counted from 0: 0 is day 1, 6 is day 7, 7 lies past the run and a negative value lies before
  // its first day.
  int diffDay;
  bool loggedError;
};

TEST_F(SignWheelTest, TodayIsCountedInWholeCalendarDaysFromTheStoredFirstDay) {
  // Dates count, not hours: from 23:59:59 on 27 February to 10:00 on 1 March is about 34 hours but
  // 2 days. The run of 1 February is 28 days old and is held at 7. A date that cannot be read
  // starts over at 0 and logs an error.
  const std::vector<SignWheelTodayCase> cases = {
      {"date", {"2026-02-27"}, 2, false},
      {"date-time, late in the evening", {"2026-02-27 23:59:59"}, 2, false},
      {"one minute after midnight", {"2026-02-28", fw::MakeDateTime(2026, 3, 1, 0, 1, 0)}, 1, false},
      {"across a year", {"2025-12-30", fw::MakeDateTime(2026, 1, 2, 9, 0, 0)}, 3, false},
      {"past the run", {"2026-02-01"}, 7, false},
      {"clock set back", {"2026-03-04"}, -3, false},
      {"the short local form", {"01/03/26"}, 0, true},
  };
  for (const SignWheelTodayCase& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_NO_FATAL_FAILURE(Boot(c.profile));
    // Drops what booting logged, and the panel is then opened without clearing, so the error check
    // covers the opening alone.
    game->ClearEvents();
    SignPanel* panel = Open<SignPanel>("signBtn", false);
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->diffDay, c.diffDay);
    EXPECT_EQ(game->LoggedError(), c.loggedError);
    if (c.loggedError) {
      EXPECT_EQ(game->Store().GetString("checkDay"), "2026-03-01") << "today is written back";
    }
    for (int day = 1; day <= 7; ++day) {
      const std::string n = std::to_string(day);
      // With diffDay at 2, day 3 gets the sign button and the other unsigned days the make-up
      // button. At 7 or -3 no day matches, so days 2 to 7 all offer a make-up. Day 1 is signed in
      // the profile and shows neither.
      const bool today = day - 1 == c.diffDay;
      EXPECT_EQ(SignWheelShown(*game, "SignPanel/day" + n + "Sign"), today && day > 1) << day;
      EXPECT_EQ(SignWheelShown(*game, "SignPanel/day" + n + "MakeUp"), !today && day > 1) << day;
      EXPECT_EQ(SignWheelShown(*game, "SignPanel/day" + n + "Signed"), day == 1) << day;
    }
  }
}

TEST_F(SignWheelTest, ASignPressWithNoDayOfTheRunTodayPaysNothing) {
  for (const char* start : {"2026-02-01", "2026-03-04"}) {
    SCOPED_TRACE(start);
    ASSERT_NO_FATAL_FAILURE(Boot({start}));
    SignPanel* panel = Open<SignPanel>("signBtn");
    ASSERT_NE(panel, nullptr);
    // No sign button is shown in either case, so the panel is called directly.
    panel->Sign(1);
    game->Frames(2);
    EXPECT_EQ(Coins(), 0);
    EXPECT_EQ(game->Store().GetInt("checkDayCount"), 1);
    // Before the first day the press says the day is signed; past the run it is silent.
    EXPECT_EQ(game->SentCount("ADShowAlert", "Signed in!"), std::string(start) == "2026-03-04" ? 1u : 0u);
    EXPECT_FALSE(game->LoggedError());
  }
}

TEST_F(SignWheelTest, APressAfterMidnightSignsTheNewDayNotYesterday) {
  ASSERT_NO_FATAL_FAILURE(Boot({"2026-02-28", fw::MakeDateTime(2026, 3, 1, 23, 59, 50)}));
  ASSERT_NE(Open<SignPanel>("signBtn"), nullptr);
  ASSERT_TRUE(SignWheelShown(*game, "SignPanel/day2Sign"));
  // 23:59:50 plus 15 seconds is 00:00:05 on 2 March, which moves today from day 2 to day 3 of the
  // run begun on 28 February.
  game->Wait(15);  // the panel stays open past midnight
  // The panel still shows day 2's button from before midnight. The press must work out today anew,
  // so it pays day 3 and leaves record 1 unsigned.
  ASSERT_EQ(game->Click("SignPanel/day2Sign"), std::nullopt);
  EXPECT_EQ(Coins(), 600) << "day 3 is today";
  EXPECT_EQ(game->Store().GetInt("CheckInRecord2"), 2);
  EXPECT_EQ(game->Store().GetInt("CheckInRecord1"), 1);
  EXPECT_EQ(game->Store().GetString("checkDay"), "2026-02-28");
  EXPECT_TRUE(SignWheelShown(*game, "SignPanel/day2MakeUp"));
}

TEST_F(SignWheelTest, AMakeUpAnsweredAfterThePanelClosedPaysTheDayAskedFor) {
  ASSERT_NO_FATAL_FAILURE(Boot({"2026-02-28"}));
  ASSERT_NE(Open<SignPanel>("signBtn"), nullptr);
  // Today is day 2, so day 4 can only be had by a make-up. Its number has to outlive the panel,
  // since the answer comes after closing.
  ASSERT_EQ(game->Click("SignPanel/day4MakeUp"), std::nullopt);
  EXPECT_EQ(game->SentCount("TestADShowVideo", "sign"), 1u);
  ASSERT_EQ(game->Click("SignPanel/closeBtn"), std::nullopt);
  game->Wait(0.6);
  ASSERT_EQ(UIManager::Instance().FindPanel("SignPanel"), nullptr);
  VideoSucceeds();
  EXPECT_EQ(Coins(), 700);
  EXPECT_EQ(game->Store().GetInt("CheckInRecord3"), 2);
  EXPECT_EQ(game->Store().GetInt("checkDayCount"), 1) << "a make-up is no free sign-in";
  EXPECT_NE(UIManager::Instance().FindPanel("TipsPanel"), nullptr);
  EXPECT_FALSE(game->LoggedError());
}

TEST_F(SignWheelTest, AMakeUpOfADaySignedMeanwhilePaysNothing) {
  ASSERT_NO_FATAL_FAILURE(Boot({"2026-02-28"}));
  ASSERT_NE(Open<SignPanel>("signBtn"), nullptr);
  ASSERT_EQ(game->Click("SignPanel/day3MakeUp"), std::nullopt);
  // The record is changed behind the pending video, so the answer must look at the store again and
  // not rely on what held at the press.
  game->Store().SetInt("CheckInRecord2", 2);  // signed some other way before the answer
  VideoSucceeds();
  EXPECT_EQ(Coins(), 0);
  EXPECT_EQ(UIManager::Instance().FindPanel("TipsPanel"), nullptr);
}

// --- the wheel ---

TEST_F(SignWheelTest, TheWheelRestsOnTheSectorItPaysFromAnyAngle) {
  // Twenty-four spins at 500 coins cost 12000, so the balance lasts even if no coins are won.
  ASSERT_NO_FATAL_FAILURE(Boot({"", {}, 100000}));
  TurnPanel* panel = Open<TurnPanel>("turnBtn");
  ASSERT_NE(panel, nullptr);
  fw::Transform* wheel = panel->turnTable->GetTransform();
  // Pairs of coins and energy by sector, counted from 1: sector 3 is prizes[2] and pays 200 coins,
  // sector 4 pays 2 energy.
  const int prizes[8][2] = {{100, 0}, {0, 1}, {200, 0}, {0, 2}, {300, 0}, {0, 3}, {400, 0}, {0, 4}};
  std::vector<bool> seen(9, false);
  for (float z0 : {0.0f, 12.5f, 45.0f, 90.0f, 137.0f, 180.0f, 224.9f, 270.0f, 315.0f, 359.5f, 1.0f, 200.0f}) {
    for (int round = 0; round < 2; ++round) {
      SCOPED_TRACE(z0);
      // Sets the wheel to a chosen angle before the spin; the angle left by the previous spin must
      // not matter, nor must one between two sectors.
      wheel->SetLocalEulerAngles({0, 0, z0});
      const int coins = Coins();
      const int brawns = BrawnManager::Instance().Brawns();
      ASSERT_EQ(game->Click("TurnPanel/coinDrawBtn"), std::nullopt);
      game->Wait(4.1);
      const int k = panel->dwId;
      seen[k] = true;
      const float rest = std::fmod(wheel->LocalEulerAngles().z + 360.0f, 360.0f);
      // Sectors are 45 degrees apart with sector 1 at 0, so sector 3 rests at 90. The smaller way
      // round is compared, so 359.995 counts as 0.005 away from 0.
      const float want = 45.0f * static_cast<float>(k - 1);
      EXPECT_LT(std::min(std::abs(rest - want), 360.0f - std::abs(rest - want)), 0.01f) << "sector " << k;
      EXPECT_TRUE(game->Logged("奖牌ID:" + std::to_string(k)));
      // The price and the prize both count: starting at 100000, sector 3 leaves 100000 - 500 + 200
      // = 99700.
      EXPECT_EQ(Coins(), coins - 500 + prizes[k - 1][0]);
      EXPECT_EQ(BrawnManager::Instance().Brawns(), brawns + prizes[k - 1][1]);
      ASSERT_EQ(game->Click("TipsPanel/getBtn"), std::nullopt);
      game->Wait(0.6);
      // Keeps the next spin's log check from being met by a line of this one.
      game->ClearEvents();
    }
  }
  EXPECT_EQ(std::count(seen.begin() + 1, seen.end(), true), 8) << "every sector came up";
}

TEST_F(SignWheelTest, TheWheelUnlocksWhenItsNoticeGoesWithoutItsFollowUp) {
  // Exactly the price of one spin.
  ASSERT_NO_FATAL_FAILURE(Boot({"", {}, 500}));
  TurnPanel* panel = Open<TurnPanel>("turnBtn");
  ASSERT_NE(panel, nullptr);
  ASSERT_EQ(game->Click("TurnPanel/coinDrawBtn"), std::nullopt);
  game->Wait(4.1);
  auto* tips = dynamic_cast<TipsPanel*>(UIManager::Instance().FindPanel("TipsPanel"));
  ASSERT_NE(tips, nullptr);
  // Puts an empty follow-up in place of the wheel's own, so the wheel gets no call when the notice
  // is collected.
  tips->UpdateContext(1, 5, [] {});  // a newer notice takes the follow-up
  ASSERT_EQ(game->Click("TipsPanel/getBtn"), std::nullopt);
  // The press alone does not unlock: the buttons stay locked until the notice has really gone.
  EXPECT_FALSE(SignWheelInteractable(panel->closeBtn));
  game->Wait(0.6);
  ASSERT_EQ(UIManager::Instance().FindPanel("TipsPanel"), nullptr);
  EXPECT_TRUE(SignWheelInteractable(panel->closeBtn));
  EXPECT_TRUE(SignWheelInteractable(panel->coinDrawBtn));
  EXPECT_TRUE(SignWheelInteractable(panel->adDrawBtn));
}

TEST_F(SignWheelTest, AWheelVideoAnsweredAfterClosingSpinsNothing) {
  ASSERT_NO_FATAL_FAILURE(Boot());
  TurnPanel* panel = Open<TurnPanel>("turnBtn");
  ASSERT_NE(panel, nullptr);
  ASSERT_EQ(game->Click("TurnPanel/adDrawBtn"), std::nullopt);
  // Opening cleared the events, so this exact list also shows that one press sends one request.
  EXPECT_EQ(game->Sent(), (std::vector<std::pair<std::string, std::string>>{{"TestADShowVideo", "Draws"}}));
  EXPECT_FALSE(SignWheelInteractable(panel->coinDrawBtn));
  EXPECT_FALSE(SignWheelInteractable(panel->adDrawBtn));
  ASSERT_EQ(game->Click("TurnPanel/closeBtn"), std::nullopt) << "close works while the video is asked for";
  game->Wait(0.6);
  ASSERT_EQ(UIManager::Instance().FindPanel("TurnPanel"), nullptr);
  VideoSucceeds();
  // Longer than the 4.1 seconds the other tests allow a spin, so a prize from a spin started by
  // the late answer would show in the balances below.
  game->Wait(5);
  EXPECT_EQ(Coins(), 0);
  EXPECT_EQ(BrawnManager::Instance().Brawns(), 10);
  EXPECT_EQ(UIManager::Instance().FindPanel("TipsPanel"), nullptr);
  EXPECT_FALSE(game->LoggedError());
}

}  // namespace
}  // namespace fareway
