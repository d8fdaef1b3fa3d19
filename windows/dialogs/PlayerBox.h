// TPlayerBox: Игра → "Игрок...", the current player chosen from the history's or typed anew.
#pragma once

#include <QStringList>

#include "windows/dialogs/CentredDialog.h"

class QComboBox;
class QPushButton;

namespace velnor {

// "Игрок": an editable list of the players (cbPlayer), "OK" (Button1) and "Отмена"
// (Button2). OK or Enter accepts what the field holds, Отмена or Escape keeps the player
// as they were. A name takes at most kMaxNameLength characters, as in the name entry.
class TPlayerBox : public TCentredDialog {
  Q_OBJECT

 public:
  explicit TPlayerBox(QWidget* parent = nullptr);

  // The names to choose from, and the current player's (empty for none) in the field.
  void SetPlayers(const QStringList& players, const QString& current);
  // What the field holds, without spaces around it; empty for no name.
  QString Player() const;

 protected:
  void keyPressEvent(QKeyEvent* event) override;

 private:
  QComboBox* cbPlayer_;
  QPushButton* Button1_;
  QPushButton* Button2_;
};

}  // namespace velnor
