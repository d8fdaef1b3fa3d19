// The current player's training staircase, read from the history off the window's thread.
#pragma once

#include <QCoreApplication>
#include <future>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace velnor {

class IPlayerHistory;
class TGame;
class THistorySwitch;

// Hands the game the staircase of its current player (TStaircase::Replay over their training
// games), read from the history on a thread of its own so that choosing Тренировка or a
// player never waits for the file. Nothing is read while the history is off, nor for a game
// without a player: the staircase then starts afresh. Also where the players' names are read.
class TPlayerTraining {
  Q_DECLARE_TR_FUNCTIONS(velnor::TPlayerTraining)

 public:
  TPlayerTraining(TGame& game, THistorySwitch& history);
  // Waits for a reading still running, which uses the players' history.
  ~TPlayerTraining();
  TPlayerTraining(const TPlayerTraining&) = delete;
  TPlayerTraining& operator=(const TPlayerTraining&) = delete;

  // Where the players and their training games are read: the history file unless a test
  // hands in its own, before the first reading.
  void SetPlayerHistory(IPlayerHistory* players) { players_ = players; }
  IPlayerHistory& Players();

  // Starts reading the game's current player's staircase, unless the game holds it already.
  void Read();
  // Hands the game the staircase being read, waiting for it if need be. A history that
  // cannot be read is said in a message, and the staircase starts afresh.
  void Take();

 private:
  TGame& game_;
  THistorySwitch& history_;
  IPlayerHistory* players_ = nullptr;
  std::unique_ptr<IPlayerHistory> ownPlayers_;  // the history file's, made on first use
  // Whose staircase the game holds; none read yet while empty.
  std::optional<std::optional<std::string>> player_;
  std::future<std::vector<bool>> reading_;
};

}  // namespace velnor
