// The clock-seeded random source.
#include "game/RandomSource.h"

#include <chrono>

namespace velnor {

// Seeds the engine from the low and high 32 bits of the clock's tick count, then draws slots from
// it, both ends included.
void TClockRandom::Reseed() {
  const auto ticks = std::chrono::high_resolution_clock::now().time_since_epoch().count();
  std::seed_seq seed{static_cast<std::uint32_t>(ticks), static_cast<std::uint32_t>(ticks >> 32)};
  engine_.seed(seed);
}

std::int32_t TClockRandom::NextSlot() {
  return std::uniform_int_distribution<std::int32_t>(0, 5)(engine_);
}

}  // namespace velnor
