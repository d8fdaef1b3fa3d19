// A value label's name, value and text for screen readers.
#include "windows/ValueLabelAccessible.h"

#include <QLabel>

namespace velnor {

TValueLabelAccessible::TValueLabelAccessible(QLabel* label) : QAccessibleWidget(label, QAccessible::StaticText) {}

bool TValueLabelAccessible::Shows(const QObject* object) {
  if (!qobject_cast<const QLabel*>(object)) return false;
  const QString name = object->objectName();
  return name == QLatin1String("lbmain") || name == QLatin1String("SB0") || name == QLatin1String("SB1");
}

void TValueLabelAccessible::NotifyTextChanged(QLabel* label, const QString& before) {
  if (!QAccessible::isActive() || before == label->text()) return;
  QAccessibleTextUpdateEvent event(label, 0, before, label->text());
  QAccessible::updateAccessibility(&event);
  // The name carries the value; a screen reader that keeps names must hear of the new one.
  QAccessibleEvent renamed(label, QAccessible::NameChanged);
  QAccessible::updateAccessibility(&renamed);
}

QString TValueLabelAccessible::Text() const { return static_cast<QLabel*>(widget())->text(); }

QString TValueLabelAccessible::text(QAccessible::Text t) const {
  if (t == QAccessible::Value) return Text();
  const QString value = Text();
  if (t != QAccessible::Name || value.isEmpty()) return QAccessibleWidget::text(t);
  const QString name = widget()->objectName();
  //: The memorise count as a screen reader reads it; %1 is the seconds counted.
  if (name == QLatin1String("lbmain")) return tr("Показ образца: %1 с").arg(value);
  //: The elapsed seconds in the status bar as a screen reader reads them; %1 is the seconds.
  if (name == QLatin1String("SB1")) return tr("Время: %1 с").arg(value);
  //: The outcome in the status bar as a screen reader reads it; %1 is the outcome line.
  return tr("Итог: %1").arg(value);
}

void* TValueLabelAccessible::interface_cast(QAccessible::InterfaceType t) {
  if (t == QAccessible::TextInterface) return static_cast<QAccessibleTextInterface*>(this);
  return QAccessibleWidget::interface_cast(t);
}

void TValueLabelAccessible::selection(int, int* startOffset, int* endOffset) const {
  *startOffset = 0;
  *endOffset = 0;
}

QString TValueLabelAccessible::text(int startOffset, int endOffset) const {
  const QString all = Text();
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
