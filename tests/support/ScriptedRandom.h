// A random source for the game that plays a script of slots.
#pragma once

#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

#include "game/RandomSource.h"

namespace velnor::test {

// Plays back a list of slots, then starts again from its beginning.
class TScriptedRandom : public IRandomSource {
 public:
  explicit TScriptedRandom(std::vector<std::int32_t> slots = {0, 1, 2, 3, 4, 5}) : slots_(std::move(slots)) {}
  void SetSlots(std::vector<std::int32_t> slots) {
    slots_ = std::move(slots);
    next_ = 0;
  }
  void Reseed() override { ++reseeds; }
  std::int32_t NextSlot() override;
  int reseeds = 0;

 private:
  std::vector<std::int32_t> slots_;
  std::size_t next_ = 0;
};

}  // namespace velnor::test
