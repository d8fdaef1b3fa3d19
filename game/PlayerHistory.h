// What the window asks of the history about players: their names, and a player's training games.
#pragma once

#include <string>
#include <vector>

namespace velnor {

// Both may be slow (a large file, a lock held by another game) and may throw
// EHistoryError. TrainingOutcomes is called off the window's thread, each call on its own.
class IPlayerHistory {
 public:
  virtual ~IPlayerHistory() = default;
  // Every player's name in the history, each once, in byte order.
  virtual std::vector<std::string> Players() = 0;
  // That player's training games, perfect or not, oldest first: their staircase replayed.
  virtual std::vector<bool> TrainingOutcomes(const std::string& player) = 0;
};

}  // namespace velnor
