// The benchmarks' one clock for elapsed time: CLOCK_MONOTONIC, the same in every process.
#pragma once

#include <ctime>

namespace velnor::bench {

// Nanoseconds since an arbitrary point (the boot), comparable between a parent and its child:
// the start-up launcher takes it before the fork, the probe in the child at the first paint.
inline long long MonotonicNs() {
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  return static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec;
}

inline double MonotonicUs() { return static_cast<double>(MonotonicNs()) / 1000.0; }

}  // namespace velnor::bench
