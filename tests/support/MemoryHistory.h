// A game history that keeps the played games in memory.
#pragma once

#include <vector>

#include "game/GameHistory.h"

namespace velnor::test {

class TMemoryHistory : public IGameHistory {
 public:
  std::vector<TPlayedGame> games;
  void RecordGame(const TPlayedGame& game) noexcept override { games.push_back(game); }
};

}  // namespace velnor::test
