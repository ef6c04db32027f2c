// The local wall clock. The game asks it for "now" (energy refill, sign-in days);
// tests and the headless runner use a simulated clock that starts at a chosen
// moment and advances with real (unscaled) time.
#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <string_view>

namespace fw {

struct TimeState;

// A local date and time, without a zone, to the microsecond.
using LocalDateTime = std::chrono::local_time<std::chrono::microseconds>;

class Clock {
 public:
  virtual ~Clock() = default;
  virtual LocalDateTime Now() const = 0;
  // Moves the clock by a number of seconds (simulated clocks only; no-op otherwise).
  virtual void Advance(double /*seconds*/) {}
};

class SystemClock final : public Clock {
 public:
  LocalDateTime Now() const override;
};

class SimulatedClock final : public Clock {
 public:
  SimulatedClock(LocalDateTime start, const TimeState* time) : start_(start), time_(time) {}
  LocalDateTime Now() const override;
  // Moves the clock; it never leaves kMaxOffsetSeconds either side of its start (about
  // 126 years), so every moment it gives stays countable in nanoseconds.
  void Advance(double seconds) override;
  static constexpr double kMaxOffsetSeconds = 4e9;

 private:
  LocalDateTime start_;
  const TimeState* time_;
  double offsetSeconds_ = 0;
};

// "2026-03-01 10:00:03": what the game writes for a moment and reads back.
std::string FormatDateTime(LocalDateTime t);
// Accepts "YYYY-MM-DD HH:MM:SS" and "YYYY-MM-DDTHH:MM:SS"; nullopt for anything else.
std::optional<LocalDateTime> ParseDateTime(std::string_view text);
LocalDateTime MakeDateTime(int year, int month, int day, int hour = 0, int minute = 0, int second = 0);
double SecondsBetween(LocalDateTime from, LocalDateTime to);

}  // namespace fw
