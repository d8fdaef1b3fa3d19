// The history's players and training games, read through THistoryStore.
#include "windows/history/HistoryPlayers.h"

#include "results/HistoryStore.h"

namespace velnor {

std::vector<std::string> THistoryPlayers::Players() {
  // The names typed after perfect games: the players a history of schema 3 knows.
  THistoryStore store(THistoryStore::DefaultFile(), clock_);
  return store.Names();
}

std::vector<bool> THistoryPlayers::TrainingOutcomes(const std::string&) {
  // A history of schema 3 keeps no training games (THistoryRecorder leaves them out):
  // every player's staircase starts afresh.
  return {};
}

}  // namespace velnor
