// The dialogs' owner and the scale they follow.
#include "windows/dialogs/DialogOwner.h"

#include <QApplication>
#include <QFont>
#include <QVariant>
#include <QPointer>
#include <QWidget>

namespace velnor {

namespace {

// Keeps the registered main window in a QPointer, which turns null by itself when the window is
// destroyed. DialogOwner and DialogScale both read it through MainWindow and so have to allow for
// null.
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
  // A window without the scaleFactor property gives 0, which would shrink a dialog to nothing.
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

}  // namespace velnor
