// Message and error boxes.
#include "windows/MessageBox.h"

#include <QCoreApplication>

#include "windows/FormStyle.h"

namespace velnor {

TMessageBox::TMessageBox(QMessageBox::Icon icon, const QString& text) {
  setIcon(icon);
  setWindowTitle(QCoreApplication::applicationName());
  setTextFormat(Qt::PlainText);
  QString lines = text;
  lines.replace(QLatin1Char('\r'), QLatin1Char('\n'));
  setText(lines);
  setStandardButtons(QMessageBox::Ok);
}

void TMessageBox::ShowMessage(const QString& text) {
  TMessageBox box(QMessageBox::NoIcon, text);
  box.exec();
}

void TMessageBox::ShowError(const QString& errorText) {
  TMessageBox box(QMessageBox::Critical, ErrorText(errorText));
  box.exec();
}

QString TMessageBox::ErrorText(const QString& errorText) {
  if (!errorText.isEmpty() && errorText.back().isLetterOrNumber()) return errorText + QLatin1Char('.');
  return errorText;
}

void TMessageBox::showEvent(QShowEvent* event) {
  // The box settles its size while it is being shown, so it is centred afterwards.
  QMessageBox::showEvent(event);
  CentreOnScreen(*this);
}

}  // namespace velnor
