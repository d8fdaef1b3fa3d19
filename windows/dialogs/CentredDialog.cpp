// Fixed-size dialogs centred over the main window.
#include "windows/dialogs/CentredDialog.h"

#include <QKeyEvent>

#include "windows/dialogs/DialogOwner.h"
#include "windows/main/BevelPanel.h"
#include "windows/look/FormStyle.h"
#include "windows/settings/Language.h"
#include "windows/dialogs/WindowPlace.h"

namespace velnor {

TCentredDialog::TCentredDialog(const QString& caption, QSize clientSize, Qt::WindowFlags captionButtons, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | captionButtons) {
  setWindowTitle(caption);
  setFont(FormFont());
  setFixedSize(clientSize);
}

void TCentredDialog::showEvent(QShowEvent* event) {
  InstallQtTranslation();  // a text field's context menu is Qt's
  if (const double scale = DialogScale(); scale != scale_) FollowScale(scale);
  QDialog::showEvent(event);
  PlaceOverOwner(*this);
}

namespace {

// The controls a dialog places itself: its children, and those of its panels, but not the
// parts of a control that lays its own out (a field's, a button's).
void CollectPlaced(QWidget& parent, std::vector<QWidget*>& placed) {
  for (QObject* child : parent.children()) {
    auto* widget = qobject_cast<QWidget*>(child);
    if (!widget || widget->isWindow()) continue;
    placed.push_back(widget);
    if (qobject_cast<TBevelPanel*>(widget)) CollectPlaced(*widget, placed);
  }
}

QRect Scaled(QRect r, double scale) {
  return QRect(qRound(r.x() * scale), qRound(r.y() * scale), qRound(r.width() * scale), qRound(r.height() * scale));
}

}  // namespace

void TCentredDialog::FollowScale(double scale) {
  if (written_.empty()) {
    writtenSize_ = size();
    std::vector<QWidget*> placed;
    CollectPlaced(*this, placed);
    written_.push_back({this, QRect(), font()});
    for (QWidget* control : placed) written_.push_back({control, control->geometry(), control->font()});
  }
  scale_ = scale;
  for (const TWritten& w : written_) {
    // Only fonts set on the control itself; the rest follow the window's.
    if (w.control == this || w.control->testAttribute(Qt::WA_SetFont)) w.control->setFont(ScaledFont(w.font, scale));
    if (w.control != this) w.control->setGeometry(Scaled(w.geometry, scale));
  }
  setFixedSize(qRound(writtenSize_.width() * scale), qRound(writtenSize_.height() * scale));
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
