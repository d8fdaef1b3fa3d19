// A history of players held in memory: their names and each one's training games.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "game/PlayerHistory.h"

namespace velnor::test {

class TMemoryPlayers : public IPlayerHistory {
 public:
  std::vector<std::string> players;
  std::map<std::string, std::vector<bool>> trainingGames;
  int trainingReadings = 0;  // calls of TrainingOutcomes; only ever on one thread at a time

  std::vector<std::string> Players() override { return players; }
  std::vector<bool> TrainingOutcomes(const std::string& player) override {
    ++trainingReadings;
    const auto found = trainingGames.find(player);
    return found == trainingGames.end() ? std::vector<bool>{} : found->second;
  }
};

}  // namespace velnor::test
