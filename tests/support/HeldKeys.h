// A screen reader's bridge as Qt's is: every key held, and handed back later as a copy.
#pragma once

#include <QCoreApplication>
#include <QKeyEvent>
#include <QObject>
#include <QPointer>
#include <memory>
#include <utility>
#include <vector>

namespace velnor::test {

// Takes every key press and release the window system delivers, as Qt's AT-SPI bridge
// does while a screen reader listens, and posts a copy of each (not spontaneous, without
// its time) to where it was going when HandBack() is called: the screen reader's answer.
// Shortcuts still act at once, as they are tried before the key is delivered.
class THeldKeys : public QObject {
 public:
  THeldKeys() { QCoreApplication::instance()->installEventFilter(this); }

  // The copies posted in the order the keys came, and delivered.
  void HandBack() {
    for (auto& [target, copy] : held_) {
      if (target) QCoreApplication::postEvent(target, copy.release());
    }
    held_.clear();
    QCoreApplication::sendPostedEvents();
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (!event->spontaneous() || (event->type() != QEvent::KeyPress && event->type() != QEvent::KeyRelease)) return false;
    const auto* key = static_cast<const QKeyEvent*>(event);
    held_.emplace_back(watched, std::make_unique<QKeyEvent>(key->type(), key->key(), key->modifiers(), key->nativeScanCode(),
                                                            key->nativeVirtualKey(), key->nativeModifiers(), key->text(),
                                                            key->isAutoRepeat(), key->count()));
    return true;
  }

 private:
  std::vector<std::pair<QPointer<QObject>, std::unique_ptr<QKeyEvent>>> held_;
};

}  // namespace velnor::test
