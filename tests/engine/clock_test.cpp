// The simulated clock the headless runner moves: it stays within a range whose moments
// every time calculation of the game can count, whatever it is told.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/core/clock.h"
#include "engine/core/time.h"

namespace fw {
namespace {

TEST(SimulatedClockTest, MovesStopAtItsRangeAndNonNumbersAreIgnored) {
  TimeState time;
  const LocalDateTime start = MakeDateTime(2026, 3, 1, 10);
  SimulatedClock clock(start, &time);
  clock.Advance(86400);
  EXPECT_EQ(FormatDateTime(clock.Now()), "2026-03-02 10:00:00");
  clock.Advance(std::numeric_limits<double>::quiet_NaN());
  clock.Advance(std::numeric_limits<double>::infinity());
  EXPECT_EQ(FormatDateTime(clock.Now()), "2026-03-02 10:00:00");

  clock.Advance(1e90);
  EXPECT_DOUBLE_EQ(SecondsBetween(start, clock.Now()), SimulatedClock::kMaxOffsetSeconds);
  clock.Advance(-1e90);
  EXPECT_DOUBLE_EQ(SecondsBetween(start, clock.Now()), -SimulatedClock::kMaxOffsetSeconds);
  // From the far end it comes back by the same steps.
  clock.Advance(SimulatedClock::kMaxOffsetSeconds);
  EXPECT_EQ(clock.Now(), start);
}

}  // namespace
}  // namespace fw
