// A value label's text, and the screen readers' news of its changes.
#include "windows/main/ValueLabel.h"

#include <QAccessible>

namespace velnor {

TValueLabel::TValueLabel(const QString& spokenForm, QWidget* parent) : QLabel(parent), spokenForm_(spokenForm) {
  setTextFormat(Qt::PlainText);
}

void TValueLabel::SetValue(const QString& text) {
  const QString before = this->text();
  setText(text);
  if (!QAccessible::isActive() || before == text) return;
  QAccessibleTextUpdateEvent event(this, 0, before, text);
  QAccessible::updateAccessibility(&event);
  // The name carries the value; a screen reader that keeps names must hear of the new one.
  QAccessibleEvent renamed(this, QAccessible::NameChanged);
  QAccessible::updateAccessibility(&renamed);
}

}  // namespace velnor
