// Filling a number into a text pattern.
#include "game/GameTexts.h"

namespace velnor {

std::string FillIn(std::string_view pattern, std::int32_t number) {
  constexpr std::string_view kMarker = "%1";
  const std::string digits = std::to_string(number);
  std::string text;
  text.reserve(pattern.size() + digits.size());
  for (std::size_t at = 0;;) {
    const std::size_t marker = pattern.find(kMarker, at);
    text.append(pattern.substr(at, marker - at));
    if (marker == std::string_view::npos) return text;
    text += digits;
    at = marker + kMarker.size();
  }
}

}  // namespace velnor
