// A clock that says what it is told, moving on by a set step at each reading.
#pragma once

#include <chrono>

#include "results/Clock.h"

namespace velnor::test {

class TFixedClock : public IClock {
 public:
  // 2026-12-15T08:00:00Z
  static constexpr std::chrono::sys_seconds kStart{std::chrono::seconds{1797321600}};

  explicit TFixedClock(std::chrono::seconds step = std::chrono::seconds{0}) : step_(step) {}
  std::chrono::system_clock::time_point Now() override {
    const auto now = now_;
    now_ += step_;
    return now;
  }
  void Set(std::chrono::sys_seconds time) { now_ = time; }

 private:
  std::chrono::sys_seconds now_ = kStart;
  std::chrono::seconds step_;
};

}  // namespace velnor::test
