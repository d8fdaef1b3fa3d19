// The name entry window.
#include "windows/dialogs/Unit3.h"

#include <QLineEdit>
#include <QPushButton>

#include "windows/main/EnterPressesButton.h"

namespace velnor {

TInNM::TInNM(QWidget* parent)
    : TCentredDialog(tr("Введите имя"), QSize(150, 66), Qt::WindowFlags(), parent),
      edName_(new QLineEdit(this)),
      Button1_(new QPushButton(tr("OK"), this)) {
  setObjectName(QStringLiteral("InNM"));
  edName_->setObjectName(QStringLiteral("edName"));
  edName_->setAccessibleName(tr("Имя"));
  edName_->setGeometry(16, 8, 121, 21);
  // A record is written in one write(); a short one cannot be torn by a kill midway. The
  // field counts UTF-16 units, two for a character beyond the first plane: room for
  // kMaxNameLength of those, and whole characters past kMaxNameLength are cut off here.
  edName_->setMaxLength(2 * kMaxNameLength);
  connect(edName_, &QLineEdit::textChanged, this, [this](const QString& text) {
    qsizetype units = 0;
    for (int characters = 0; units < text.size() && characters < kMaxNameLength; ++characters) {
      units += text.at(units).isHighSurrogate() && units + 1 < text.size() && text.at(units + 1).isLowSurrogate() ? 2 : 1;
    }
    if (units < text.size()) edName_->setText(text.left(units));
  });
  Button1_->setObjectName(QStringLiteral("Button1"));
  Button1_->setGeometry(16, 32, 75, 25);
  // Not a default button: Enter in the field must not close the window.
  Button1_->setAutoDefault(false);
  Button1_->setDefault(false);
  setTabOrder(edName_, Button1_);
  // Enter on the focused button presses it, as Space does; Enter in the field still does nothing.
  Button1_->installEventFilter(new TEnterPressesButton(this));
  connect(Button1_, &QPushButton::clicked, this, &TInNM::Button1Click);
}

QString TInNM::Name() const { return edName_->text(); }

void TInNM::Button1Click() { accept(); }

void TInNM::showEvent(QShowEvent* event) {
  // A dialog gives the focus back to the control that had it when it closed: OK, after a
  // name entered with Tab and Enter, where the next name typed would be lost. As a key's,
  // the focus change draws the field's focus frame.
  edName_->setFocus(Qt::TabFocusReason);
  edName_->selectAll();
  TCentredDialog::showEvent(event);
}

}  // namespace velnor
