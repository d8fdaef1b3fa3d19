// A random source for the game that plays a script of slots.
#include "tests/support/ScriptedRandom.h"

namespace velnor::test {

std::int32_t TScriptedRandom::NextSlot() {
  const std::int32_t slot = slots_[next_];
  next_ = (next_ + 1) % slots_.size();
  return slot;
}

}  // namespace velnor::test
