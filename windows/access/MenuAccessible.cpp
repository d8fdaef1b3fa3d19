// Drop-down menus for screen readers.
#include "windows/access/MenuAccessible.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>

namespace velnor {

// Answers Qt's questions about one menu from its current list of actions, so an index here is a
// position in actions() and no items are stored. Going down, child() turns an action into its
// item's interface; going up, parent() starts from the menu's own action and looks for what holds
// it. Focus follows the active action into open submenus.
TMenuAccessible::TMenuAccessible(QMenu* menu) : QAccessibleWidget(menu, QAccessible::PopupMenu) {}

QMenu* TMenuAccessible::Menu() const { return static_cast<QMenu*>(object()); }

int TMenuAccessible::childCount() const { return static_cast<int>(Menu()->actions().size()); }

QAccessibleInterface* TMenuAccessible::child(int index) const {
  // value() yields null for an index out of range, and the query then returns null too.
  return QAccessible::queryAccessibleInterface(Menu()->actions().value(index));
}

int TMenuAccessible::indexOfChild(const QAccessibleInterface* child) const {
  auto* action = child ? qobject_cast<QAction*>(child->object()) : nullptr;
  return action ? static_cast<int>(Menu()->actions().indexOf(action)) : -1;
}

QAccessibleInterface* TMenuAccessible::childAt(int x, int y) const {
  // Over no item, actionAt() is null, indexOf() gives -1 and child(-1) ends as null.
  return child(static_cast<int>(Menu()->actions().indexOf(Menu()->actionAt(Menu()->mapFromGlobal(QPoint(x, y))))));
}

QAccessibleInterface* TMenuAccessible::focusChild() const {
  QAction* active = Menu()->activeAction();
  if (!active) return nullptr;
  if (active->menu() && active->menu()->isVisible()) {
    if (QAccessibleInterface* submenu = QAccessible::queryAccessibleInterface(active->menu())) {
      // An open submenu with no active item has no inner focus, so the item that opened it is
      // reported instead.
      if (QAccessibleInterface* inner = submenu->focusChild()) return inner;
    }
  }
  return QAccessible::queryAccessibleInterface(active);
}

QAccessibleInterface* TMenuAccessible::parent() const {
  // The item that opens it: on the menu bar (Qt's item, found through the bar's own
  // interface) or in the menu above (one of ours).
  QAction* opener = Menu()->menuAction();
  for (QObject* owner : opener->associatedObjects()) {
    if (auto* bar = qobject_cast<QMenuBar*>(owner)) {
      QAccessibleInterface* barIface = QAccessible::queryAccessibleInterface(bar);
      const int index = static_cast<int>(bar->actions().indexOf(opener));
      if (barIface && index >= 0) return barIface->child(index);
    }
    if (qobject_cast<QMenu*>(owner)) return QAccessible::queryAccessibleInterface(opener);
  }
  // Reached by a menu that no bar or menu holds, such as one popped up on its own.
  return QAccessibleWidget::parent();
}

QString TMenuAccessible::text(QAccessible::Text t) const {
  if (t == QAccessible::Name) return Menu()->windowTitle();
  return QAccessibleWidget::text(t);
}

}  // namespace velnor
