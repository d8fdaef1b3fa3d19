// The game's player: chosen under Игра → Игрок..., kept between runs, their staircase read.
#pragma once

#include <QCoreApplication>
#include <optional>
#include <string>

namespace velnor {

class TGame;
class TGameDialogs;
class THistorySwitch;
class TKeptChoices;
class TPlayerTraining;

// Игра → Игрок... offers the history's players (none read while the history is off; one
// that cannot be read is said, and the current player is still offered), and the player
// chosen or typed (PlayerName's rule) becomes the game's. Every change of the game's
// player, by this choice or by the name typed after a perfect game, is kept in the
// settings ("play/player") and, while training, brings the new player's staircase.
class TPlayerChoice {
  Q_DECLARE_TR_FUNCTIONS(velnor::TPlayerChoice)

 public:
  TPlayerChoice(TGame& game, THistorySwitch& history, TPlayerTraining& training, TKeptChoices& kept,
                TGameDialogs& dialogs)
      : game_(game), history_(history), training_(training), kept_(kept), dialogs_(dialogs) {}

  // Игра → Игрок...
  void Choose();
  // After the game's player may have changed from before.
  void Changed(const std::optional<std::string>& before);

 private:
  TGame& game_;
  THistorySwitch& history_;
  TPlayerTraining& training_;
  TKeptChoices& kept_;
  TGameDialogs& dialogs_;
};

}  // namespace velnor
