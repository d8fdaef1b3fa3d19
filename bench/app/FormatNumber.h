// Numbers as the benchmark table shows them.
#pragma once

#include <cstdio>
#include <string>

namespace velnor::bench {

// The value with a fixed count of decimals: Fixed(1.234, 1) is "1.2".
inline std::string Fixed(double value, int decimals) {
  char text[64];
  std::snprintf(text, sizeof text, "%.*f", decimals, value);
  return text;
}

}  // namespace velnor::bench
