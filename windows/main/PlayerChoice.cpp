// Choosing the game's player and keeping the choice.
#include "windows/main/PlayerChoice.h"

#include <QDialog>
#include <QString>
#include <QStringList>

#include "game/Game.h"
#include "game/PlayerHistory.h"
#include "results/HistoryError.h"
#include "results/PlayerName.h"
#include "windows/dialogs/GameDialogs.h"
#include "windows/dialogs/MessageBox.h"
#include "windows/dialogs/PlayerBox.h"
#include "windows/history/HistorySwitch.h"
#include "windows/history/PlayerTraining.h"
#include "windows/settings/KeptChoices.h"
#include "windows/settings/Settings.h"

namespace velnor {

// Compares the game's player with the one before, so the caller copies the old player first and
// calls this after setting the new one. The same player again neither writes the setting nor reads
// the training.
void TPlayerChoice::Changed(const std::optional<std::string>& before) {
  const std::optional<std::string>& player = game_.Player();
  if (player == before) return;
  kept_.Kept(TSettings::SetText(TOptionId::Player, player ? QString::fromStdString(*player) : QString()));
  if (game_.Training()) training_.Read();
}

void TPlayerChoice::Choose() {
  QStringList players;
  // The history is not read while it is off; the current player can be kept or replaced.
  if (history_.Enabled()) {
    history_.WaitUntilWritten();
    // A failed read is told, and the box still opens with the names gathered so far.
    try {
      for (const std::string& player : training_.Players().Players()) players << QString::fromStdString(player);
    } catch (const EHistoryError& error) {
      //: %1 is why the history could not be read.
      TMessageBox::ShowMessage(tr("Имена игроков не удалось прочитать из истории (%1).")
                                   .arg(QString::fromUtf8(error.what())));
    }
  }
  const QString current = game_.Player() ? QString::fromStdString(*game_.Player()) : QString();
  // A current player missing from the list goes first: C with A and B gives C, A, B, while B
  // leaves A, B.
  if (!current.isEmpty() && !players.contains(current)) players.prepend(current);
  TPlayerBox& box = dialogs_.Players();
  box.SetPlayers(players, current);
  if (box.exec() != QDialog::Accepted) return;
  const std::string chosen = PlayerName(box.Player().toStdString());
  // A copy, not a reference, which could change along with SetPlayer and hide the change from
  // Changed.
  const std::optional<std::string> before = game_.Player();
  // A name that PlayerName leaves empty means the game has no player.
  game_.SetPlayer(chosen.empty() ? std::nullopt : std::optional<std::string>(chosen));
  Changed(before);
}

}  // namespace velnor
