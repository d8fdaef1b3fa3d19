// What the game hands on after every check: one played game, for a history kept beside Record.txt.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace velnor {

// One checked game as the game saw it. Level is the level's number of seconds (8, 6
// or 4); longerShowing says the pattern was shown for twice as long (TGame's
// SetLongerShowing); the name is there only when the name entry was shown.
struct TPlayedGame {
  std::int32_t level = 8;
  int score = 0;
  std::int32_t seconds = 0;
  std::optional<std::string> name;
  bool longerShowing = false;
};

class IGameHistory {
 public:
  virtual ~IGameHistory() = default;
  // Keeps one game. Never throws: a history that cannot be written deals with its
  // failure itself, so that it never costs the game or its Record.txt record.
  virtual void RecordGame(const TPlayedGame& game) noexcept = 0;
};

}  // namespace velnor
