// A deterministic uniform random source for the game.
#pragma once

#include <cstdint>
#include <random>

#include "game/RandomSource.h"

namespace velnor::test {

// The same seed gives the same games.
class TSeededRandom : public IRandomSource {
 public:
  explicit TSeededRandom(std::uint32_t seed) : engine_(seed) {}
  void Reseed() override {}
  std::int32_t NextSlot() override { return std::uniform_int_distribution<std::int32_t>(0, 5)(engine_); }

 private:
  std::mt19937 engine_;
};

}  // namespace velnor::test
