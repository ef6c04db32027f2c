/*
 * Gives the local date and time, either from the system or from a simulated clock that follows the
 * engine's unscaled time, and converts such moments to and from text. Text holds whole seconds, so
 * a moment that is formatted and parsed again can come back up to a second earlier.
 */
#include "engine/core/clock.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <ctime>

#include <fmt/format.h>

#include "engine/core/time.h"

namespace fw {

using namespace std::chrono;

LocalDateTime SystemClock::Now() const {
  const auto now = system_clock::now();
  const std::time_t secs = system_clock::to_time_t(now);
  std::tm local{};
  localtime_r(&secs, &local);
  const auto sinceEpoch = duration_cast<microseconds>(now.time_since_epoch());
  // tm_gmtoff is the offset east of UTC at this very instant, daylight saving included: 12:00 UTC
  // with 7200 gives 14:00.
  return LocalDateTime(sinceEpoch + seconds(local.tm_gmtoff));
}

void SimulatedClock::Advance(double seconds) {
  // A NaN would pass through clamp and stay in the offset for good.
  if (!std::isfinite(seconds)) return;
  offsetSeconds_ = std::clamp(offsetSeconds_ + seconds, -kMaxOffsetSeconds, kMaxOffsetSeconds);
}

LocalDateTime SimulatedClock::Now() const {
  // Clamped again because the engine time comes on top of the offset. At the 4e9 limit the count
  // is 4e15 microseconds, which fits in int64. Without a time state only Advance moves the clock.
  const double elapsed =
      std::clamp((time_ ? time_->unscaledTime : 0.0) + offsetSeconds_, -kMaxOffsetSeconds, kMaxOffsetSeconds);
  return start_ + microseconds(static_cast<int64_t>(std::llround(elapsed * 1e6)));
}

LocalDateTime MakeDateTime(int year, int month, int day, int hour, int minute, int second) {
  // Nothing is checked here. A day past the month's end rolls over, so 30 February 2026 becomes 2
  // March; the month must be 1 to 12.
  const local_days d{std::chrono::year(year) / month / day};
  return LocalDateTime(d) + hours(hour) + minutes(minute) + seconds(second);
}

std::string FormatDateTime(LocalDateTime t) {
  // floor rounds down even before 1970, so one second before the epoch reads 1969-12-31 23:59:59
  // and not a negative time.
  const auto day = floor<days>(t);
  const year_month_day ymd{day};
  const hh_mm_ss hms{floor<seconds>(t - day)};
  return fmt::format("{:04}-{:02}-{:02} {:02}:{:02}:{:02}", static_cast<int>(ymd.year()),
                     static_cast<unsigned>(ymd.month()), static_cast<unsigned>(ymd.day()),
                     hms.hours().count(), hms.minutes().count(), hms.seconds().count());
}

std::optional<LocalDateTime> ParseDateTime(std::string_view text) {
  // Exactly YYYY-MM-DD?HH:MM:SS with ? one of ' ' or 'T'.
  if (text.size() != 19 || text[4] != '-' || text[7] != '-' || (text[10] != ' ' && text[10] != 'T') ||
      text[13] != ':' || text[16] != ':')
    return std::nullopt;
  // Digits only: from_chars alone would take a sign ("09:-9:-9").
  auto number = [&](size_t pos, size_t len, int& out) {
    const std::string_view field = text.substr(pos, len);
    if (!std::ranges::all_of(field, [](char c) { return c >= '0' && c <= '9'; })) return false;
    std::from_chars(field.data(), field.data() + field.size(), out);
    return true;
  };
  int y, mo, d, h, mi, s;
  if (!number(0, 4, y) || !number(5, 2, mo) || !number(8, 2, d) || !number(11, 2, h) ||
      !number(14, 2, mi) || !number(17, 2, s))
    return std::nullopt;
  const year_month_day ymd{std::chrono::year(y) / mo / d};
  // ok() knows month lengths and leap years, so 2026-02-30 is rejected here before MakeDateTime
  // could roll it over.
  if (!ymd.ok() || h > 23 || mi > 59 || s > 59) return std::nullopt;
  return MakeDateTime(y, mo, d, h, mi, s);
}

double SecondsBetween(LocalDateTime from, LocalDateTime to) {
  return duration<double>(to - from).count();
}

}  // namespace fw
