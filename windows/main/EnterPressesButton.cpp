// Clicking a push button on Enter.
#include "windows/main/EnterPressesButton.h"

#include <QKeyEvent>
#include <QPushButton>

namespace velnor {

bool TEnterPressesButton::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() != QEvent::KeyPress) return false;
  auto* key = static_cast<QKeyEvent*>(event);
  if (key->key() != Qt::Key_Return && key->key() != Qt::Key_Enter) return false;
  // Keypad Enter arrives with KeypadModifier set, so that bit is masked out first; Enter with
  // Shift, Ctrl or Alt still passes through unhandled.
  if ((key->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier) return false;
  auto* button = qobject_cast<QPushButton*>(watched);
  if (!button || !button->isEnabled()) return false;
  // A repeat clicks nothing but is still consumed below, so it never reaches the button or its
  // window.
  if (!key->isAutoRepeat()) button->click();
  return true;
}

}  // namespace velnor
