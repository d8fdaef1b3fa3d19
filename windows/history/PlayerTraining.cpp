// Reading the current player's training games and handing the game their staircase.
#include "windows/history/PlayerTraining.h"

#include <QString>
#include <exception>

#include "game/Game.h"
#include "game/PlayerHistory.h"
#include "game/Staircase.h"
#include "windows/dialogs/MessageBox.h"
#include "windows/history/HistoryPlayers.h"
#include "windows/history/HistorySwitch.h"

namespace velnor {

TPlayerTraining::TPlayerTraining(TGame& game, THistorySwitch& history) : game_(game), history_(history) {}

TPlayerTraining::~TPlayerTraining() {
  if (reading_.valid()) reading_.wait();
}

IPlayerHistory& TPlayerTraining::Players() {
  if (!players_) {
    ownPlayers_ = std::make_unique<THistoryPlayers>();
    players_ = ownPlayers_.get();
  }
  return *players_;
}

void TPlayerTraining::Read() {
  const std::optional<std::string> player = game_.Player();
  if (player_ == player) return;
  Take();  // one reading at a time
  player_ = player;
  // Nothing of the history is read while it is off, and a game without a player has no
  // training games to find: this run's staircase starts afresh.
  if (!player || !history_.Enabled()) {
    game_.SetStaircase(TStaircase());
    return;
  }
  // The games just checked are among those read.
  history_.WaitUntilWritten();
  reading_ = std::async(std::launch::async, [&players = Players(), name = *player] {
    return players.TrainingOutcomes(name);
  });
}

void TPlayerTraining::Take() {
  if (!reading_.valid()) return;
  try {
    game_.SetStaircase(TStaircase::Replay(reading_.get()));
  } catch (const std::exception& error) {
    game_.SetStaircase(TStaircase());
    //: %1 is why the history could not be read.
    TMessageBox::ShowMessage(tr("Тренировки игрока не удалось прочитать из истории (%1). Показ начнётся с 8,0 с.")
                                 .arg(QString::fromUtf8(error.what())));
  }
}

}  // namespace velnor
