// Filling a number into a text pattern.
#include "game/GameTexts.h"

#include <algorithm>
#include <cmath>

namespace velnor {

// Builds displayed text: the number overload passes its number on as a one-item argument list, and
// Tenths makes a time string that can serve as an argument.
std::string FillIn(std::string_view pattern, std::int32_t number) { return FillIn(pattern, {std::to_string(number)}); }

std::string FillIn(std::string_view pattern, const std::vector<std::string>& arguments) {
  std::string text;
  text.reserve(pattern.size() + 16);
  for (std::size_t at = 0; at < pattern.size(); ++at) {
    if (pattern[at] == '%' && at + 1 < pattern.size() && pattern[at + 1] >= '1' && pattern[at + 1] <= '9') {
      const auto index = static_cast<std::size_t>(pattern[at + 1] - '1');
      if (index < arguments.size()) {
        // Inserted text is not scanned again, so a "%2" inside an argument stays literal.
        text += arguments[index];
        ++at;
        continue;
      }
    }
    text += pattern[at];
  }
  return text;
}

std::string Tenths(double ms, std::string_view decimalSeparator) {
  // Rounding before the split lets a carry reach the seconds: 5960 gives 60 tenths, so 6 and 0.
  const std::int64_t tenths = std::llround(std::max(ms, 0.0) / 100);
  return std::to_string(tenths / 10) + std::string(decimalSeparator) + std::to_string(tenths % 10);
}

}  // namespace velnor
