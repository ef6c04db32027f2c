// Seeded random numbers. The same seed gives the same draws on every run, which the
// headless runner relies on.
#pragma once

#include <cstdint>
#include <random>

namespace fw {

class Random {
 public:
  explicit Random(uint64_t seed = 1) : engine_(seed) {}
  void Seed(uint64_t seed) { engine_.seed(seed); }

  int Range(int minInclusive, int maxExclusive);        // max <= min gives min
  int RangeInclusive(int minInclusive, int maxInclusive);
  float Range(float minInclusive, float maxInclusive);
  float Value();                                         // 0..1 inclusive

 private:
  uint64_t Below(uint64_t bound);  // uniform in [0, bound)
  std::mt19937_64 engine_;
};

// The current runtime's generator.
Random& Rand();

}  // namespace fw
