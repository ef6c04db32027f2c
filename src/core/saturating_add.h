// Coins, energy, levels and fares stop at the ends of the int32 range instead of
// wrapping round: a stored value at the limit (a tampered save, years of rewards)
// stays at the limit whatever is added to it.
#pragma once

#include <algorithm>
#include <cstdint>

namespace fareway {

constexpr int32_t SaturatingAdd(int32_t value, int64_t amount) {
  // Clamping the amount first keeps the sum itself inside int64.
  constexpr int64_t kReach = int64_t{1} << 33;
  const int64_t sum = int64_t{value} + std::clamp(amount, -kReach, kReach);
  return static_cast<int32_t>(std::clamp<int64_t>(sum, INT32_MIN, INT32_MAX));
}

}  // namespace fareway
