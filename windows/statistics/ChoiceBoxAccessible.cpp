// The statistics window's choice boxes for screen readers: named with their value, said anew on each change.
#include "windows/statistics/ChoiceBoxAccessible.h"

#include <QAbstractItemView>
#include <QAccessible>
#include <QComboBox>

namespace velnor {

namespace {

constexpr char kFollowed[] = "velnorChoiceBox";

QAccessibleInterface* MakeInterface(const QString& className, QObject* object) {
  if (className != QLatin1String("QComboBox") || !object->property(kFollowed).toBool()) return nullptr;
  return new TChoiceBoxAccessible(static_cast<QComboBox*>(object));
}

}  // namespace

TChoiceBoxAccessible::TChoiceBoxAccessible(QComboBox* box) : QAccessibleWidget(box, QAccessible::ComboBox) {}

QComboBox* TChoiceBoxAccessible::Box() const { return static_cast<QComboBox*>(widget()); }

void TChoiceBoxAccessible::Install() {
  // The module is never unloaded, so the factory outlives every window.
  static const bool installed = [] {
    QAccessible::installFactory(&MakeInterface);
    return true;
  }();
  (void)installed;
}

QString TChoiceBoxAccessible::Value(const QComboBox& box) {
  const QVariant whole = box.currentData(Qt::ToolTipRole);
  return whole.isValid() ? whole.toString() : box.currentText();
}

void TChoiceBoxAccessible::Follow(QComboBox* box) {
  box->setProperty(kFollowed, true);
  // Qt's own interface, made by the box's first event (Qt makes one whether or not a
  // reader listens), would answer for it until deleted.
  QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(QAccessible::queryAccessibleInterface(box)));
}

void TChoiceBoxAccessible::Tell(QComboBox* box) {
  if (!QAccessible::isActive() || !box->hasFocus()) return;
  // The next query makes a new interface, under a new id: a new object to the reader.
  QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(QAccessible::queryAccessibleInterface(box)));
  QAccessibleEvent focus(box, QAccessible::Focus);
  QAccessible::updateAccessibility(&focus);
}

QString TChoiceBoxAccessible::text(QAccessible::Text t) const {
  switch (t) {
    case QAccessible::Name:
      if (!Box()->accessibleName().isEmpty()) return Box()->accessibleName();
      return text(QAccessible::Value);
    case QAccessible::Value:
      return Value(*Box());
    default:
      return QAccessibleWidget::text(t);
  }
}

QAccessible::State TChoiceBoxAccessible::state() const {
  QAccessible::State state = QAccessibleWidget::state();
  state.expandable = true;
  const bool open = Box()->view() && Box()->view()->isVisible();
  state.expanded = open;
  state.collapsed = !open;
  return state;
}

// The list, as Qt's own interface has it, so that a reader finds the items when it opens.
int TChoiceBoxAccessible::childCount() const { return Box()->view() ? 1 : 0; }

QAccessibleInterface* TChoiceBoxAccessible::child(int index) const {
  return index == 0 && Box()->view() ? QAccessible::queryAccessibleInterface(Box()->view()) : nullptr;
}

int TChoiceBoxAccessible::indexOfChild(const QAccessibleInterface* child) const {
  return child && child->object() == Box()->view() ? 0 : -1;
}

QStringList TChoiceBoxAccessible::actionNames() const { return {showMenuAction(), setFocusAction()}; }

void TChoiceBoxAccessible::doAction(const QString& actionName) {
  if (actionName == showMenuAction()) {
    Box()->showPopup();
  } else {
    QAccessibleWidget::doAction(actionName);
  }
}

}  // namespace velnor
