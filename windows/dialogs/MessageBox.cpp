// Message and error boxes.
#include "windows/dialogs/MessageBox.h"

#include <QCoreApplication>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QLabel>
#include <QLayout>
#include <QScreen>

#include "windows/look/FormStyle.h"
#include "windows/settings/Language.h"
#include "windows/dialogs/WindowPlace.h"

namespace velnor {

TMessageBox::TMessageBox(QMessageBox::Icon icon, const QString& text, TLongLines longLines, QWidget* parent)
    : QMessageBox(parent) {
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
  InstallQtTranslation();  // the buttons' and the context menu's texts are Qt's
  // At the game's scale, as every dialog: the text and the buttons grow with the font.
  if (const double scale = DialogScale(); scale != 1) setFont(ScaledFont(font(), scale));
  setIcon(icon);
  setWindowTitle(QCoreApplication::applicationName());
  setTextFormat(Qt::PlainText);
  setStandardButtons(QMessageBox::Ok);
  QStringList lines = text.split(QLatin1Char('\r'));
  if (longLines == TLongLines::Cut) {
    const int room = LineRoom();
    const QFontMetrics metrics(font());
    for (QString& line : lines) line = metrics.elidedText(line, Qt::ElideRight, room);
  }
  setText(lines.join(QLatin1Char('\n')));
}

int TMessageBox::LineRoom() {
  // A message box wraps its text once it would be wider than half the screen or 500
  // pixels. What the box needs beside its text (margins, icon) is measured on a line
  // wide enough to decide the box's width.
  const QScreen* screen = this->screen() ? this->screen() : QGuiApplication::primaryScreen();
  const int limit = qMin((screen ? screen->availableGeometry().width() : 1024) / 2, 500);
  auto* label = findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
  if (!label) return limit / 2;
  setText(QString(limit / 2, QLatin1Char('x')));
  layout()->activate();
  const int beside = layout()->totalMinimumSize().width() - label->minimumSizeHint().width();
  return qMax(limit - beside - 1, 1);
}

void TMessageBox::ShowMessage(const QString& text) {
  TMessageBox box(QMessageBox::NoIcon, text);
  box.exec();
}

void TMessageBox::ShowLines(const QString& text) {
  TMessageBox box(QMessageBox::NoIcon, text, TLongLines::Cut);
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
  // The box settles its size while it is being shown, so it is placed afterwards.
  QMessageBox::showEvent(event);
  PlaceOverOwner(*this);
}

}  // namespace velnor
