// The date parser, for the refill moment the game reads back from the store and the
// runner's --clock: whatever it accepts formats to a text it reads back to the same
// moment.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "engine/core/clock.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const auto moment = fw::ParseDateTime(text);
  if (!moment) return 0;
  const std::string written = fw::FormatDateTime(*moment);
  const auto again = fw::ParseDateTime(written);
  if (!again || *again != *moment) {
    std::fprintf(stderr, "'%.*s' reads as '%s', which does not read back the same\n", static_cast<int>(size),
                 text.data(), written.c_str());
    std::abort();
  }
  // The refill's arithmetic: the time since that moment, in whole seconds.
  const double since = fw::SecondsBetween(*moment, fw::MakeDateTime(2026, 3, 1, 10));
  return static_cast<int64_t>(since) == INT64_MIN ? 1 : 0;
}
