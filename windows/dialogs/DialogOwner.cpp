// The dialogs' owner and their place over it.
#include "windows/dialogs/DialogOwner.h"

#include <QApplication>
#include <QFont>
#include <QVariant>
#include <QPointer>
#include <QScreen>
#include <QWidget>

#include "windows/look/FormStyle.h"

namespace velnor {

namespace {

QPointer<QWidget>& Registered() {
  static QPointer<QWidget> window;
  return window;
}

}  // namespace

void SetMainWindow(QWidget* window) { Registered() = window; }

QWidget* MainWindow() { return Registered(); }

QWidget* DialogOwner() {
  QWidget* modal = QApplication::activeModalWidget();
  if (modal && modal->isVisible()) return modal;
  return MainWindow();
}

double DialogScale() {
  const QWidget* main = MainWindow();
  const double scale = main ? main->property("scaleFactor").toDouble() : 1;
  return scale > 0 ? scale : 1;
}

QFont ScaledFont(QFont font, double scale) {
  if (scale == 1) return font;
  if (font.pixelSize() > 0) {
    font.setPixelSize(qMax(1, qRound(font.pixelSize() * scale)));
  } else if (font.pointSizeF() > 0) {
    font.setPointSizeF(font.pointSizeF() * scale);
  }
  return font;
}

void PlaceOverOwner(QWidget& window) {
  const QWidget* owner = window.parentWidget() ? window.parentWidget()->window() : nullptr;
  if (!owner || !owner->isVisible()) {
    CentreOnScreen(window);
    return;
  }
  QScreen* screen = owner->screen() ? owner->screen() : QGuiApplication::primaryScreen();
  if (!screen) return;
  QRect frame = window.frameGeometry();
  frame.moveCenter(owner->frameGeometry().center());
  window.move(KeptOnScreen(frame, screen->availableGeometry()));
}

}  // namespace velnor
