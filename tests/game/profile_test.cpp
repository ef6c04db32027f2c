// The player profile against its store: sentinels, write-through, the capped and
// uncapped energy additions, and the timed refill rule.
#include <gtest/gtest.h>

#include "core/brawn_manager.h"
#include "engine/core/clock.h"
#include "engine/core/log.h"
#include "engine/scene/runtime.h"
#include "engine/store/store.h"

namespace fareway {
namespace {

class ProfileTest : public ::testing::Test {
 protected:
  fw::Runtime runtime;
  fw::Store& store = runtime.GetStore();
  BrawnManager& profile = BrawnManager::Instance();
  const fw::LocalDateTime noon = fw::MakeDateTime(2026, 3, 1, 12, 0, 0);
};

TEST_F(ProfileTest, EmptyStoreReadsZeroCoinsZeroEnergyAndLevelZero) {
  EXPECT_EQ(profile.Coins(), 0);
  EXPECT_EQ(profile.Brawns(), 0);
  EXPECT_EQ(profile.Levels(), 0);
  EXPECT_EQ(profile.GetBrawnsTime(), "");
  EXPECT_FLOAT_EQ(profile.MusicValue(), 0.0f);
  EXPECT_FALSE(store.HasUnsavedChanges());
}

TEST_F(ProfileTest, EveryChangeIsWrittenAndSaved) {
  profile.SetCoins(30);
  profile.DelCoins(50);
  profile.SetBrawns(9);
  profile.NextLevel();
  profile.SetGetBrawnsTime("2026-03-01 12:00:00");
  EXPECT_FALSE(store.HasUnsavedChanges());
  EXPECT_EQ(store.GetInt("TestCoins"), -20) << "no balance check";
  EXPECT_EQ(store.GetInt("TestBrawns"), 9);
  EXPECT_EQ(store.GetInt("TestLevels"), 1) << "0 on a fresh store, plus one";
  EXPECT_EQ(store.GetString("TestBrawnsTime"), "2026-03-01 12:00:00");
}

TEST_F(ProfileTest, ReadsThroughTheSentinelsOnEveryAccess) {
  store.SetInt("TestCoins", 25);
  store.SetInt("TestLevels", 4);
  EXPECT_EQ(profile.Coins(), 25);
  EXPECT_EQ(profile.Levels(), 4);
  store.SetInt("TestCoins", 40);  // a cached non-sentinel value is kept
  EXPECT_EQ(profile.Coins(), 25);
  store.SetFloat("GameMusicValue", 0.5f);  // volumes are never cached
  EXPECT_FLOAT_EQ(profile.MusicValue(), 0.5f);
}

struct EnergyCase {
  const char* name;
  int start;
  int add;
  bool capped;
  int expected;
};

class ProfileEnergyTest : public ProfileTest, public ::testing::WithParamInterface<EnergyCase> {};

TEST_P(ProfileEnergyTest, CappedAdditionIsDroppedWholeUncappedHasNoLimit) {
  const EnergyCase& c = GetParam();
  profile.SetBrawns(c.start);
  if (c.capped) {
    profile.AddBrawnByTime(c.add);
  } else {
    profile.AddBrawns(c.add);
  }
  EXPECT_EQ(profile.Brawns(), c.expected);
  EXPECT_EQ(store.GetInt("TestBrawns"), c.expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, ProfileEnergyTest,
                         ::testing::Values(EnergyCase{"NineAndOneMakeTen", 9, 1, true, 10},
                                           EnergyCase{"NineAndTwoStayNine", 9, 2, true, 9},
                                           EnergyCase{"TenAndOneStayTen", 10, 1, true, 10},
                                           EnergyCase{"RewardsPassTheCap", 10, 5, false, 15}),
                         [](const auto& info) { return std::string(info.param.name); });

struct RefillCase {
  const char* name;
  int energy;
  double secondsAway;
  int expected;
  bool clockRestarts;
};

class ProfileRefillTest : public ProfileTest, public ::testing::WithParamInterface<RefillCase> {};

TEST_P(ProfileRefillTest, OnePointPerFullFiveMinutesAway) {
  const RefillCase& c = GetParam();
  profile.SetBrawns(c.energy);
  profile.SetGetBrawnsTime(fw::FormatDateTime(noon));
  const auto now = noon + std::chrono::milliseconds(static_cast<int64_t>(c.secondsAway * 1000));
  profile.RefillByTime(now);
  EXPECT_EQ(profile.Brawns(), c.expected);
  EXPECT_EQ(profile.GetBrawnsTime(), fw::FormatDateTime(c.clockRestarts ? now : noon));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ProfileRefillTest,
    ::testing::Values(RefillCase{"TwelveMinutesGiveTwoAndLoseTheRest", 4, 720, 6, true},
                      RefillCase{"ExactlyFiveMinutesGiveNothing", 4, 300, 4, false},
                      RefillCase{"JustOverFiveMinutesGiveOne", 4, 300.5, 5, true},
                      RefillCase{"TwoHoursWouldPassTheCapSoNothing", 5, 7200, 5, true},
                      RefillCase{"FullEnergyStillRestartsTheClock", 10, 301, 10, true},
                      RefillCase{"ClockSetBackGivesNothing", 4, -125, 4, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ProfileTest, UnreadableRefillMomentRestartsTheClockNow) {
  auto sink = std::make_shared<fw::MemoryLogSink>();
  runtime.GetLog().AddSink(sink);
  store.SetString("TestBrawnsTime", "3/1/2026 12:00:00 PM");
  profile.SetBrawns(4);
  profile.RefillByTime(noon);
  EXPECT_EQ(profile.GetBrawnsTime(), "2026-03-01 12:00:00");
  EXPECT_EQ(profile.Brawns(), 4);
  EXPECT_TRUE(sink->ContainsPart("Unreadable refill moment '3/1/2026 12:00:00 PM'"));
}

}  // namespace
}  // namespace fareway
