// Waits for the first paint of any window.
#include "bench/app/FirstPaintWatch.h"

#include <QCoreApplication>
#include <QEvent>
#include <QTimer>
#include <QWidget>

namespace velnor::bench {

FirstPaintWatch::FirstPaintWatch(std::function<void()> done, QObject* parent)
    : QObject(parent), done_(std::move(done)) {
  QCoreApplication::instance()->installEventFilter(this);
}

bool FirstPaintWatch::eventFilter(QObject* watched, QEvent* event) {
  if (!seen_ && event->type() == QEvent::Paint && watched->isWidgetType()) {
    seen_ = true;
    QCoreApplication::instance()->removeEventFilter(this);
    // A zero timer runs after the paint pass that this event starts, flush included.
    QTimer::singleShot(0, this, [this] { done_(); });
  }
  return false;
}

}  // namespace velnor::bench
