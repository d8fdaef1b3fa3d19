// The windows' places on the screen, and dialogs' over their owners.
#include "windows/dialogs/WindowPlace.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <QWindow>
#include <algorithm>

namespace velnor {

// Works out positions for whole window frames, title bar and borders included, because
// QWidget::move() sets the frame's corner for a top-level window. Placing at a point or over an
// owner first builds the wanted frame, then passes it through KeptOnScreen before moving. Where no
// screen is found, the window stays where it is.
void CentreOnScreen(QWidget& window) {
  QScreen* screen = window.screen() ? window.screen() : QGuiApplication::primaryScreen();
  if (!screen) return;
  QRect frame = window.frameGeometry();
  frame.moveCenter(screen->availableGeometry().center());
  window.move(frame.topLeft());
}

QPoint KeptOnScreen(const QRect& frame, const QRect& available) {
  auto along = [](int start, int length, int areaStart, int areaLength) {
    // Must come before the clamp, whose upper bound would otherwise fall below its lower one,
    // which std::clamp does not allow.
    if (length >= areaLength) return areaStart;
    // In an area starting at 0 and 1000 long, a frame 300 long wanted at 800 goes to 700, and one
    // at -20 to 0.
    return std::clamp(start, areaStart, areaStart + areaLength - length);
  };
  return {along(frame.left(), frame.width(), available.left(), available.width()),
          along(frame.top(), frame.height(), available.top(), available.height())};
}

QMargins FrameMargins(const QWidget& window) {
  QMargins frame = window.windowHandle() ? window.windowHandle()->frameMargins() : QMargins();
  if (frame.isNull() && !(window.windowFlags() & Qt::FramelessWindowHint)) {
    // An X11 window manager frames the window only once it is shown: until then reckon
    // with the frame Qt's own dialogs assume when they know none (10 wide, 40 high).
    frame = QMargins(5, 35, 5, 5);
  }
  return frame;
}

QSize RoomOnScreen(const QWidget& window) {
  const QWidget* owner = window.parentWidget() ? window.parentWidget()->window() : &window;
  const QScreen* screen = owner->screen() ? owner->screen() : QGuiApplication::primaryScreen();
  if (!screen) return QSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
  // With the assumed frame, a 1920 x 1040 area leaves 1910 x 1000.
  return screen->availableGeometry().size().shrunkBy(FrameMargins(window)).expandedTo(QSize(1, 1));
}

void PlaceOnScreen(QWidget& window, QPoint topLeft) {
  const QMargins frame = FrameMargins(window);
  const QRect wanted(topLeft, window.size().grownBy(frame));
  // The frame's middle picks the screen, so a frame straddling two goes wholly onto the one
  // holding its centre.
  QScreen* screen = QGuiApplication::screenAt(wanted.center());
  if (!screen) screen = window.screen() ? window.screen() : QGuiApplication::primaryScreen();
  if (!screen) return;
  window.move(KeptOnScreen(wanted, screen->availableGeometry()));
}

void PlaceOverOwner(QWidget& window) {
  const QWidget* owner = window.parentWidget() ? window.parentWidget()->window() : nullptr;
  // A hidden owner counts as none.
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
