// A value label's name, value and text for screen readers.
#include "windows/access/ValueLabelAccessible.h"

#include "windows/main/ValueLabel.h"

namespace velnor {

// Offers a label's current text to screen readers three ways, as its value, inside its spoken name
// and as read-only text, reading the label afresh at each call so that nothing here goes stale.
TValueLabelAccessible::TValueLabelAccessible(TValueLabel* label) : QAccessibleWidget(label, QAccessible::StaticText) {}

QString TValueLabelAccessible::Text() const { return static_cast<QLabel*>(widget())->text(); }

QString TValueLabelAccessible::text(QAccessible::Text t) const {
  if (t == QAccessible::Value) return Text();
  const QString value = Text();
  if (t != QAccessible::Name || value.isEmpty()) return QAccessibleWidget::text(t);
  // A form such as "Время: %1 с" with the text 12 gives "Время: 12 с".
  return static_cast<TValueLabel*>(widget())->SpokenForm().arg(value);
}

void* TValueLabelAccessible::interface_cast(QAccessible::InterfaceType t) {
  // The cast comes before the void pointer because the second base lies at another address than
  // the object.
  if (t == QAccessible::TextInterface) return static_cast<QAccessibleTextInterface*>(this);
  return QAccessibleWidget::interface_cast(t);
}

void TValueLabelAccessible::selection(int, int* startOffset, int* endOffset) const {
  *startOffset = 0;
  *endOffset = 0;
}

QString TValueLabelAccessible::text(int startOffset, int endOffset) const {
  const QString all = Text();
  // An end of -1 means the whole text: for "12", 0 and -1 give "12".
  if (endOffset < 0 || endOffset > all.size()) endOffset = all.size();
  if (startOffset < 0 || startOffset > endOffset) return QString();
  return all.mid(startOffset, endOffset - startOffset);
}

int TValueLabelAccessible::characterCount() const { return static_cast<int>(Text().size()); }

QString TValueLabelAccessible::attributes(int, int* startOffset, int* endOffset) const {
  *startOffset = 0;
  *endOffset = characterCount();
  return QString();
}

}  // namespace velnor
