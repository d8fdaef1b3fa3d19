// Fixed-size dialogs centred over the main window.
#include "windows/dialogs/CentredDialog.h"

#include <QKeyEvent>

#include "windows/dialogs/DialogOwner.h"
#include "windows/look/FormStyle.h"
#include "windows/settings/Language.h"

namespace velnor {

TCentredDialog::TCentredDialog(const QString& caption, QSize clientSize, Qt::WindowFlags captionButtons, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | captionButtons) {
  setWindowTitle(caption);
  setFont(FormFont());
  setFixedSize(clientSize);
}

void TCentredDialog::showEvent(QShowEvent* event) {
  InstallQtTranslation();  // a text field's context menu is Qt's
  QDialog::showEvent(event);
  PlaceOverOwner(*this);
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
