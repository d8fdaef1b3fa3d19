// Fixed-size dialogs centred on the screen.
#include "windows/CentredDialog.h"

#include <QKeyEvent>

#include "windows/FormStyle.h"

namespace velnor {

TCentredDialog::TCentredDialog(const QString& caption, QSize clientSize, Qt::WindowFlags captionButtons)
    : QDialog(nullptr, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | captionButtons) {
  setWindowTitle(caption);
  setFont(FormFont());
  setFixedSize(clientSize);
}

void TCentredDialog::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  CentreOnScreen(*this);
}

void TCentredDialog::keyPressEvent(QKeyEvent* event) {
  // There is no cancel button, so Escape leaves the dialog open.
  if (event->matches(QKeySequence::Cancel)) {
    event->accept();
    return;
  }
  QDialog::keyPressEvent(event);
}

}  // namespace velnor
