// The wall clock for the game history: the system's time now.
#pragma once

#include "results/Clock.h"

namespace velnor {

class TSystemClock : public IClock {
 public:
  std::chrono::system_clock::time_point Now() override { return std::chrono::system_clock::now(); }
};

}  // namespace velnor
