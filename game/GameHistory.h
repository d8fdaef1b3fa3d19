// What the game hands on after every check: one played game, for a history kept beside Record.txt.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace velnor {

// How a game's showing time was chosen: one of the three levels, or the training
// staircase (TStaircase), which adapts it to the player.
enum class TGameMode { Level, Training };

// One checked game as the game saw it. Level is the level's number of seconds (8, 6
// or 4; 0 for a training game, which has none); longerShowing says the pattern was
// shown for twice as long (TGame's SetLongerShowing); the name is there only when the
// name entry was shown, the player whenever the game knows who plays. ShownMs is how
// long the pattern was shown, the longer showing included; timeMs the arranging time,
// from the pieces' appearing to the check.
struct TPlayedGame {
  std::int32_t level = 8;
  int score = 0;
  std::int32_t seconds = 0;
  std::optional<std::string> name;
  bool longerShowing = false;
  std::optional<std::string> player{};
  TGameMode mode = TGameMode::Level;
  std::int64_t shownMs = 0;
  std::int64_t timeMs = 0;
};

class IGameHistory {
 public:
  virtual ~IGameHistory() = default;
  // Keeps one game. Never throws: a history that cannot be written deals with its
  // failure itself, so that it never costs the game or its Record.txt record.
  virtual void RecordGame(const TPlayedGame& game) noexcept = 0;
};

}  // namespace velnor
