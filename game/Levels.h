// The three difficulty levels: how long the pattern is shown, and the count that ends its showing.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

namespace velnor {

// The memorise count starts at 1 on Generate and the pattern is hidden when it reaches
// the level's limit, so the pattern is shown for limit - 1 seconds. The history and the
// statistics speak of a level by its seconds; the game and the progress bar by its limit.
struct TLevel {
  std::int32_t seconds;
  std::int32_t limit;
};

// Easy, medium and hard, in the order the menu lists them.
inline constexpr std::array<TLevel, 3> kLevels = {{{8, 9}, {6, 7}, {4, 5}}};
inline constexpr std::size_t kLevelCount = kLevels.size();

constexpr std::int32_t SecondsOfLimit(std::int32_t limit) { return limit - 1; }

}  // namespace velnor
