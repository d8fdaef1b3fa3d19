// The shared font, and where windows go on the screen.
#include "windows/FormStyle.h"

#include <QFontDatabase>
#include <QGuiApplication>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QStyleOptionButton>
#include <QWidget>
#include <QWindow>
#include <algorithm>

namespace velnor {

QFont FormFont(int pixelHeight) {
  QFont font = QFontDatabase::systemFont(QFontDatabase::GeneralFont);
  font.setStyleHint(QFont::SansSerif);  // as InstallApplicationFont gives the menus
  font.setPixelSize(pixelHeight);
  return font;
}

void InstallApplicationFont() { QGuiApplication::setFont(FormFont()); }

QFont NarrowedToFit(QFont font, const QString& text, int room) {
  constexpr int kNarrowest = 70;  // percent; narrower lettering stops being legible
  const int width = QFontMetrics(font).horizontalAdvance(text);
  if (width <= std::max(room, 0)) return font;  // fits, or has no width to narrow
  // Every stretch measured loads a font of its own, so start from the one the widths'
  // proportion gives (rounded down to 5 %) and go narrower only if hinting disagrees.
  for (int stretch = std::max(kNarrowest, 100 * room / width / 5 * 5);; stretch -= 5) {
    font.setStretch(stretch);
    if (stretch <= kNarrowest || QFontMetrics(font).horizontalAdvance(text) <= room) return font;
  }
}

void FitCaption(QPushButton& button) {
  QStyleOptionButton option;
  option.initFrom(&button);
  option.text = button.text();
  const int room = button.style()->subElementRect(QStyle::SE_PushButtonContents, &option, &button).width();
  button.setFont(NarrowedToFit(button.font(), button.text(), room));
}

void CentreOnScreen(QWidget& window) {
  QScreen* screen = window.screen() ? window.screen() : QGuiApplication::primaryScreen();
  if (!screen) return;
  QRect frame = window.frameGeometry();
  frame.moveCenter(screen->availableGeometry().center());
  window.move(frame.topLeft());
}

QPoint KeptOnScreen(const QRect& frame, const QRect& available) {
  auto along = [](int start, int length, int areaStart, int areaLength) {
    if (length >= areaLength) return areaStart;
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
  return screen->availableGeometry().size().shrunkBy(FrameMargins(window)).expandedTo(QSize(1, 1));
}

void PlaceOnScreen(QWidget& window, QPoint topLeft) {
  const QMargins frame = FrameMargins(window);
  const QRect wanted(topLeft, window.size().grownBy(frame));
  QScreen* screen = QGuiApplication::screenAt(wanted.center());
  if (!screen) screen = window.screen() ? window.screen() : QGuiApplication::primaryScreen();
  if (!screen) return;
  window.move(KeptOnScreen(wanted, screen->availableGeometry()));
}

}  // namespace velnor
