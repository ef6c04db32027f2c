#include "engine/core/random.h"

#include "engine/core/world.h"

namespace fw {

uint64_t Random::Below(uint64_t bound) {
  // Rejection sampling: no modulo bias, and no library-defined distribution, so the
  // draws do not depend on the standard library in use.
  const uint64_t limit = UINT64_MAX - UINT64_MAX % bound;
  uint64_t x;
  do {
    x = engine_();
  } while (x >= limit);
  return x % bound;
}

int Random::Range(int minInclusive, int maxExclusive) {
  if (maxExclusive <= minInclusive) return minInclusive;
  const uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(maxExclusive) - minInclusive);
  return static_cast<int>(minInclusive + static_cast<int64_t>(Below(span)));
}

int Random::RangeInclusive(int minInclusive, int maxInclusive) {
  if (maxInclusive < minInclusive) return minInclusive;
  const uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(maxInclusive) - minInclusive) + 1;
  return static_cast<int>(minInclusive + static_cast<int64_t>(Below(span)));
}

float Random::Value() {
  // 24 random bits over 2^24: every float in 0..1 at that step, both ends included.
  return static_cast<float>(Below((1u << 24) + 1)) / static_cast<float>(1u << 24);
}

float Random::Range(float minInclusive, float maxInclusive) {
  return minInclusive + (maxInclusive - minInclusive) * Value();
}

Random& Rand() { return World::Current().GetRandom(); }

}  // namespace fw
