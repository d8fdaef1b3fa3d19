// The game's source of random slots, injected so that tests can fix the pattern.
#pragma once

#include <cstdint>
#include <random>

namespace velnor {

class IRandomSource {
 public:
  virtual ~IRandomSource() = default;
  // Called at the start of every shuffle.
  virtual void Reseed() = 0;
  // A uniformly drawn integer in 0..5.
  virtual std::int32_t NextSlot() = 0;
};

// The default source: a standard engine reseeded from the high-resolution clock at
// every shuffle. The clock gives a seed only, never the game's time: that comes from the
// window's ticks. It lives beside the interface so that the game needs no other part to run.
class TClockRandom : public IRandomSource {
 public:
  void Reseed() override;
  std::int32_t NextSlot() override;

 private:
  std::mt19937 engine_;
};

}  // namespace velnor
