// Makes a menu's items once: on demand, after the window's first paint, or as the menu opens.
#include "windows/main/DeferredMenu.h"

#include <QEvent>
#include <QMenu>
#include <QTimer>
#include <QWidget>

namespace velnor {

TDeferredMenu::TDeferredMenu(QMenu& menu, std::function<void()> fill, QObject* parent)
    : QObject(parent), menu_(menu), fill_(std::move(fill)) {
  // Opened before its items were made (within a moment of the first paint): made now.
  connect(&menu_, &QMenu::aboutToShow, this, &TDeferredMenu::Fill);
}

void TDeferredMenu::Fill() {
  if (!fill_) return;
  if (window_) window_->removeEventFilter(this);
  window_ = nullptr;
  disconnect(&menu_, &QMenu::aboutToShow, this, &TDeferredMenu::Fill);
  const std::function<void()> fill = std::move(fill_);
  fill_ = nullptr;
  fill();
}

void TDeferredMenu::FillAfterFirstPaint(QWidget& window) {
  window_ = &window;
  window.installEventFilter(this);
}

bool TDeferredMenu::eventFilter(QObject* watched, QEvent* event) {
  // The first paint has begun: a zero timer runs once it is done, flushed to the screen.
  if (watched == window_ && event->type() == QEvent::Paint) {
    window_->removeEventFilter(this);
    window_ = nullptr;
    QTimer::singleShot(0, this, &TDeferredMenu::Fill);
  }
  return false;
}

}  // namespace velnor
