// The player profile against its store: sentinels, write-through, the capped and
// uncapped energy additions, the timed refill rule, and values at the int32 limits.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "core/brawn_manager.h"
#include "engine/core/clock.h"
#include "engine/core/log.h"
#include "engine/scene/runtime.h"
#include "engine/store/store.h"

namespace fareway {
namespace {

// Changes the player profile through its methods and compares the result with the store beneath
// it. Each test gets its own runtime, whose store is shared by the test and the profile, so a
// value can be planted directly or read back past the profile. The parameterised cases set a
// starting value, make one change and check the outcome against a table. The order matters: a
// value planted in the store has to be there before the profile first reads it, since a read may
// be cached.
class ProfileTest : public ::testing::Test {
 protected:
  fw::Runtime runtime;
  fw::Store& store = runtime.GetStore();
  BrawnManager& profile = BrawnManager::Instance();
  // A fixed moment passed in as the current time, so the refill results do not depend on when the
  // tests run.
  const fw::LocalDateTime noon = fw::MakeDateTime(2026, 3, 1, 12, 0, 0);
};

TEST_F(ProfileTest, EmptyStoreReadsZeroCoinsZeroEnergyAndLevelZero) {
  EXPECT_EQ(profile.Coins(), 0);
  EXPECT_EQ(profile.Brawns(), 0);
  EXPECT_EQ(profile.Levels(), 0);
  EXPECT_EQ(profile.GetBrawnsTime(), "");
  EXPECT_FLOAT_EQ(profile.MusicValue(), 0.0f);
  // Reading defaults must not count as a change, or just looking at a fresh profile would leave
  // the store waiting to be saved.
  EXPECT_FALSE(store.HasUnsavedChanges());
}

TEST_F(ProfileTest, EveryChangeIsWrittenAndSaved) {
  profile.SetCoins(30);
  // Taking 50 from 30 leaves -20, the value expected in the store below.
  profile.DelCoins(50);
  profile.SetBrawns(9);
  profile.NextLevel();
  profile.SetGetBrawnsTime("2026-03-01 12:00:00");
  // No save is called here, so a clean store means that the setters saved by themselves.
  EXPECT_FALSE(store.HasUnsavedChanges());
  EXPECT_EQ(store.GetInt("TestCoins"), -20) << "no balance check";
  EXPECT_EQ(store.GetInt("TestBrawns"), 9);
  EXPECT_EQ(store.GetInt("TestLevels"), 1) << "0 on a fresh store, plus one";
  EXPECT_EQ(store.GetString("TestBrawnsTime"), "2026-03-01 12:00:00");
}

TEST_F(ProfileTest, ReadsThroughTheSentinelsOnEveryAccess) {
  store.SetInt("TestCoins", 25);
  store.SetInt("TestLevels", 4);
  // This first read finds the planted 25 and keeps it. That is why the 40 written behind the
  // profile afterwards is not seen.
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
  // With capped set this goes through AddBrawnByTime, otherwise through AddBrawns.
  int add;
  bool capped;
  int expected;
};

class ProfileEnergyTest : public ProfileTest, public ::testing::WithParamInterface<EnergyCase> {};

// The timed addition is all or nothing at 10 points: 9 + 1 = 10 is accepted, but 9 + 2 = 11 is
// refused and leaves 9 instead of being cut to 10. A reward has no such limit, so 10 + 5 gives 15.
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
  // True when the stored refill moment moves to the current time, false when it stays at noon.
  bool clockRestarts;
};

class ProfileRefillTest : public ProfileTest, public ::testing::WithParamInterface<RefillCase> {};

TEST_P(ProfileRefillTest, OnePointPerFullFiveMinutesAway) {
  const RefillCase& c = GetParam();
  profile.SetBrawns(c.energy);
  profile.SetGetBrawnsTime(fw::FormatDateTime(noon));
  // Goes through milliseconds so that the half second in 300.5 survives; whole seconds would turn
  // that case into the 300-second one.
  const auto now = noon + std::chrono::milliseconds(static_cast<int64_t>(c.secondsAway * 1000));
  profile.RefillByTime(now);
  EXPECT_EQ(profile.Brawns(), c.expected);
  // Both sides are compared as formatted text, the form in which the moment is stored.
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

class UnreadableRefillTest : public ProfileTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(UnreadableRefillTest, RestartsTheClockNowWithAnErrorLine) {
  auto sink = std::make_shared<fw::MemoryLogSink>();
  // The sink is attached before the refill, since it can hold only lines logged after it joins.
  runtime.GetLog().AddSink(sink);
  store.SetString("TestBrawnsTime", GetParam());
  profile.SetBrawns(4);
  // Without a readable start there is no time away to work out, so no points are given. The moment
  // passed in becomes the new start, and the next refill has a valid text to read.
  profile.RefillByTime(noon);
  EXPECT_EQ(profile.GetBrawnsTime(), "2026-03-01 12:00:00");
  EXPECT_EQ(store.GetString("TestBrawnsTime"), "2026-03-01 12:00:00");
  EXPECT_EQ(profile.Brawns(), 4);
  EXPECT_TRUE(sink->ContainsPart(std::string("Unreadable refill moment '") + GetParam() + "'"));
}

// Another culture's text, and fields of the right width that carry a sign.
INSTANTIATE_TEST_SUITE_P(Texts, UnreadableRefillTest,
                         ::testing::Values("3/1/2026 12:00:00 PM", "2026-03-01 09:-9:-9", "2026-03-01 -9:00:00",
                                           "2026-03--1 10:00:00", "-026-03-01 10:00:00"));

struct SaturationCase {
  const char* name;
  const char* key;
  int32_t stored;
  // Takes the profile as an argument, so each row can call a different method through a lambda
  // that captures nothing.
  void (*change)(BrawnManager&);
  int32_t expected;
};

class ProfileSaturationTest : public ProfileTest, public ::testing::WithParamInterface<SaturationCase> {};

// A stored value at an end of the int32 range stays there instead of wrapping round.
TEST_P(ProfileSaturationTest, ArithmeticStopsAtTheEndsOfTheRange) {
  const SaturationCase& c = GetParam();
  // Planted in the store and not set through the profile, so the change begins from the stored
  // extreme by way of the profile's own read.
  store.SetInt(c.key, c.stored);
  // The refill moment is long past: years of points are due at once.
  store.SetString("TestBrawnsTime", "2020-01-01 00:00:00");
  c.change(profile);
  EXPECT_EQ(store.GetInt(c.key), c.expected);
}

// Each row would leave the int32 range in plain arithmetic. Taking away INT32_MIN is the subtle
// one: its negation does not fit in an int32, and 5 minus it is above the maximum, so the result
// is INT32_MAX. The timed refill has roughly 648,000 points due by March 2026, and the energy
// still stays at the top.
INSTANTIATE_TEST_SUITE_P(
    Cases, ProfileSaturationTest,
    ::testing::Values(
        SaturationCase{"CoinsAtTheTop", "TestCoins", INT32_MAX, [](BrawnManager& p) { p.AddCoins(2000); }, INT32_MAX},
        SaturationCase{"CoinsAtTheBottom", "TestCoins", INT32_MIN + 1, [](BrawnManager& p) { p.DelCoins(50); },
                       INT32_MIN},
        SaturationCase{"TakingTheLowestNumberOfCoins", "TestCoins", 5, [](BrawnManager& p) { p.DelCoins(INT32_MIN); },
                       INT32_MAX},
        SaturationCase{"EnergyRewardAtTheTop", "TestBrawns", INT32_MAX, [](BrawnManager& p) { p.AddBrawns(20); },
                       INT32_MAX},
        SaturationCase{"TimedRefillAtTheTop", "TestBrawns", INT32_MAX,
                       [](BrawnManager& p) { p.RefillByTime(fw::MakeDateTime(2026, 3, 1, 12, 0, 0)); }, INT32_MAX},
        SaturationCase{"LevelAtTheTop", "TestLevels", INT32_MAX, [](BrawnManager& p) { p.NextLevel(); }, INT32_MAX}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace fareway
