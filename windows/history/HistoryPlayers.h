// THistoryPlayers: the players and their training games as the history file holds them.
#pragma once

#include "game/PlayerHistory.h"
#include "results/SystemClock.h"

namespace velnor {

// Each call opens the history (THistoryStore::DefaultFile) for itself, so that calls on
// different threads share nothing; a missing file is an empty history.
class THistoryPlayers : public IPlayerHistory {
 public:
  std::vector<std::string> Players() override;
  std::vector<bool> TrainingOutcomes(const std::string& player) override;

 private:
  TSystemClock clock_;
};

}  // namespace velnor
