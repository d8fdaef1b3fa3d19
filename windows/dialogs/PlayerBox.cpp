// The player's choice.
#include "windows/dialogs/PlayerBox.h"

#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>

#include "windows/dialogs/Unit3.h"

namespace velnor {

TPlayerBox::TPlayerBox(QWidget* parent)
    //: The caption of Игра → Игрок..., where the current player is chosen.
    : TCentredDialog(tr("Игрок"), QSize(200, 70), Qt::WindowFlags(), parent),
      cbPlayer_(new QComboBox(this)),
      Button1_(new QPushButton(tr("OK"), this)),
      Button2_(new QPushButton(tr("Отмена"), this)) {
  setObjectName(QStringLiteral("PlayerBox"));
  cbPlayer_->setObjectName(QStringLiteral("cbPlayer"));
  cbPlayer_->setEditable(true);
  // Typing a name chooses it, not the nearest one in the list.
  cbPlayer_->setCompleter(nullptr);
  cbPlayer_->setInsertPolicy(QComboBox::NoInsert);
  cbPlayer_->lineEdit()->setMaxLength(TInNM::kMaxNameLength);
  //: The field of Игра → Игрок...: whose games are kept from now on.
  cbPlayer_->setAccessibleName(tr("Имя игрока"));
  //: Shown in the empty field of Игра → Игрок...: games are kept without a player.
  cbPlayer_->lineEdit()->setPlaceholderText(tr("Без имени"));
  cbPlayer_->setGeometry(16, 8, 168, 21);
  Button1_->setObjectName(QStringLiteral("Button1"));
  Button1_->setGeometry(16, 37, 75, 25);
  Button1_->setDefault(true);
  Button2_->setObjectName(QStringLiteral("Button2"));
  Button2_->setGeometry(109, 37, 75, 25);
  setTabOrder(cbPlayer_, Button1_);
  setTabOrder(Button1_, Button2_);
  connect(Button1_, &QPushButton::clicked, this, &QDialog::accept);
  connect(Button2_, &QPushButton::clicked, this, &QDialog::reject);
}

void TPlayerBox::SetPlayers(const QStringList& players, const QString& current) {
  cbPlayer_->clear();
  cbPlayer_->addItems(players);
  cbPlayer_->setCurrentIndex(players.indexOf(current));
  cbPlayer_->setEditText(current);
  cbPlayer_->lineEdit()->selectAll();
  cbPlayer_->setFocus(Qt::OtherFocusReason);
}

QString TPlayerBox::Player() const { return cbPlayer_->currentText().trimmed(); }

void TPlayerBox::keyPressEvent(QKeyEvent* event) {
  // Here there is a button that keeps things as they were, so Escape may be it.
  if (event->matches(QKeySequence::Cancel)) {
    reject();
    return;
  }
  TCentredDialog::keyPressEvent(event);
}

}  // namespace velnor
