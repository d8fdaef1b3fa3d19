// Enter and keypad Enter press the focused push button, as Space does.
#pragma once

#include <QObject>

namespace velnor {

// An event filter for push buttons outside dialogs, where Qt leaves Enter to the
// window: Return or keypad Enter on the focused, enabled button clicks it at once.
// The first press counts, not the repeats of a key held down.
class TEnterPressesButton : public QObject {
  Q_OBJECT

 public:
  using QObject::QObject;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
};

}  // namespace velnor
