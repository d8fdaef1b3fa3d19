// The history's players and training games, read through THistoryStore.
#include "windows/history/HistoryPlayers.h"

#include "results/HistoryStore.h"

namespace velnor {

std::vector<std::string> THistoryPlayers::Players() {
  THistoryStore store(THistoryStore::DefaultFile(), clock_);
  return store.Players();
}

std::vector<bool> THistoryPlayers::TrainingOutcomes(const std::string& player) {
  THistoryStore store(THistoryStore::DefaultFile(), clock_);
  return store.TrainingOutcomes(player);
}

}  // namespace velnor
