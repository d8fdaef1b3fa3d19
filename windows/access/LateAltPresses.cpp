// Drops the late copies of Alt presses made before a menu opened.
#include "windows/access/LateAltPresses.h"

#include <QApplication>
#include <QEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMenuBar>

namespace velnor {

namespace {

// Qt's bridge answers within 0.1 s or gives up and posts what it holds: a copy not come
// in 2 s is one the screen reader kept for itself.
constexpr qint64 kLongAgoMs = 2000;

bool IsAlt(const QEvent* event) { return static_cast<const QKeyEvent*>(event)->key() == Qt::Key_Alt; }

}  // namespace

TLateAltPresses::TLateAltPresses(QMenuBar& menuBar, QObject* parent) : QObject(parent), menuBar_(menuBar) {
  clock_.start();
  qApp->installEventFilter(this);
}

void TLateAltPresses::ForgetOld() {
  const qint64 now = clock_.elapsed();
  while (!awaited_.empty() && now - awaited_.front().at > kLongAgoMs) awaited_.pop_front();
}

void TLateAltPresses::MenuOpened() {
  for (TPress& press : awaited_) press.beforeMenu = true;
}

bool TLateAltPresses::eventFilter(QObject* watched, QEvent* event) {
  switch (event->type()) {
    case QEvent::ShortcutOverride:
      // The keyboard's own press is offered to the shortcuts before any filter can hold it.
      if (IsAlt(event) && event->spontaneous() && watched->isWindowType()) {
        ForgetOld();
        awaited_.push_back({clock_.elapsed(), false});
      }
      break;
    case QEvent::KeyPress:
      if (!IsAlt(event) || awaited_.empty()) break;
      if (event->spontaneous() && watched->isWidgetType()) {
        // Not held by a bridge: it reaches the window now, and no copy will follow.
        awaited_.pop_back();
      } else if (!event->spontaneous() && watched->isWindowType()) {
        ForgetOld();
        if (awaited_.empty()) break;
        const TPress press = awaited_.front();
        awaited_.pop_front();
        if (press.beforeMenu) return true;
      }
      break;
    case QEvent::FocusIn:
      if (watched == &menuBar_) MenuOpened();
      break;
    case QEvent::Show:
      if (qobject_cast<QMenu*>(watched)) MenuOpened();
      break;
    default:
      break;
  }
  return false;
}

}  // namespace velnor
