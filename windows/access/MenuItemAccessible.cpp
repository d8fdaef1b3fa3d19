// Menu items for screen readers: options, choices and submenus.
#include "windows/access/MenuItemAccessible.h"

#include <QAction>
#include <QActionGroup>
#include <QMenu>
#include <QMenuBar>
#include <QWidget>

namespace velnor {

namespace {

// Presents one action of a drop-down menu as an accessible item. For() uses this search to find
// the menu the action sits in, and makes no interface without one. Name, role, state and the
// offered actions are then worked out from the action at each query, so they follow its changes
// without being told. A submenu appears as the item's single child, which is how focus and hit
// tests pass down into it.
QMenu* DropDownOf(QAction* action) {
  QMenu* menu = nullptr;
  for (QObject* owner : action->associatedObjects()) {
    if (qobject_cast<QMenuBar*>(owner)) return nullptr;  // a menu's title on the bar is Qt's
    // The loop runs on, so an action held by several menus gets the last one, and a menu bar later
    // in the list still rules it out.
    if (auto* m = qobject_cast<QMenu*>(owner)) menu = m;
  }
  return menu;
}

// A group that allows no checked action at all still counts as a choice; only a group without
// exclusion leaves its actions as independent options.
bool IsChoice(const QAction* action) {
  return action->actionGroup() &&
         action->actionGroup()->exclusionPolicy() != QActionGroup::ExclusionPolicy::None;
}

// "&Игра" is read "Игра"; "&&" stays one ampersand.
QString WithoutMnemonic(QString text) {
  // After a removal the next character moves into position i and the loop steps past it. So "A&&B"
  // loses the first mark at 1, goes on at 2 and ends as "A&B".
  for (int i = 0; i < text.size(); ++i) {
    if (text[i] == QLatin1Char('&')) text.remove(i, 1);
  }
  return text;
}

// The letter after a single '&', as Qt names it: "Alt+И" for "&Игра".
QString MnemonicKey(const QString& text) {
  for (int i = 0; i + 1 < text.size(); ++i) {
    if (text[i] != QLatin1Char('&')) continue;
    // A doubled mark is skipped whole, or its second half would pass for a mnemonic: "A && &b"
    // gives the key for B.
    if (text[i + 1] == QLatin1Char('&')) {
      ++i;
      continue;
    }
    return QKeySequence(Qt::ALT).toString(QKeySequence::NativeText) + text[i + 1].toUpper();
  }
  return QString();
}

}  // namespace

QAccessibleInterface* TMenuItemAccessible::For(QAction* action) {
  if (!action) return nullptr;
  QMenu* menu = DropDownOf(action);
  return menu ? new TMenuItemAccessible(menu, action) : nullptr;
}

TMenuItemAccessible::TMenuItemAccessible(QMenu* menu, QAction* action) : menu_(menu), action_(action) {}

bool TMenuItemAccessible::isValid() const { return menu_ && action_; }

QObject* TMenuItemAccessible::object() const { return action_; }

QWindow* TMenuItemAccessible::window() const { return menu_ ? menu_->windowHandle() : nullptr; }

QAccessibleInterface* TMenuItemAccessible::parent() const { return QAccessible::queryAccessibleInterface(menu_); }

QAccessibleInterface* TMenuItemAccessible::child(int index) const {
  if (index == 0 && action_ && action_->menu()) return QAccessible::queryAccessibleInterface(action_->menu());
  return nullptr;
}

int TMenuItemAccessible::childCount() const { return action_ && action_->menu() ? 1 : 0; }

int TMenuItemAccessible::indexOfChild(const QAccessibleInterface* child) const {
  return child && action_ && child->object() == action_->menu() ? 0 : -1;
}

QAccessibleInterface* TMenuItemAccessible::childAt(int x, int y) const {
  QAccessibleInterface* submenu = child(0);
  return submenu && submenu->rect().contains(x, y) ? submenu : nullptr;
}

QAccessibleInterface* TMenuItemAccessible::focusChild() const {
  QAccessibleInterface* submenu = child(0);
  // Null without a submenu: that this item itself has the focus is told by state() and by the
  // menu's focusChild().
  return submenu ? submenu->focusChild() : nullptr;
}

QString TMenuItemAccessible::text(QAccessible::Text t) const {
  if (!action_) return QString();
  switch (t) {
    case QAccessible::Name:
      return WithoutMnemonic(action_->text());
    case QAccessible::Accelerator:
      // A real shortcut wins; the mnemonic letter is told only when there is none.
      return action_->shortcut().isEmpty() ? MnemonicKey(action_->text())
                                           : action_->shortcut().toString(QKeySequence::NativeText);
    case QAccessible::Description:
      // Read after the item's name and state: what Right or Enter on it does.
      return action_->menu() ? tr("подменю") : QString();
    default:
      return QString();
  }
}

QAccessible::Role TMenuItemAccessible::role() const {
  // Tested before checkable, so that a separator is not spoken as an option.
  if (action_ && action_->isSeparator()) return QAccessible::Separator;
  if (action_ && action_->isCheckable()) return IsChoice(action_) ? QAccessible::RadioButton : QAccessible::CheckBox;
  return QAccessible::MenuItem;
}

QAccessible::State TMenuItemAccessible::state() const {
  QAccessible::State s;
  if (!isValid()) {
    s.invalid = true;
    return s;
  }
  // An item of a closed menu is invisible even though its action is still marked visible.
  if (!menu_->isVisible() || !action_->isVisible()) s.invisible = true;
  if (menu_->activeAction() == action_) s.focused = true;
  if (!action_->isSeparator()) s.focusable = true;
  if (!action_->isEnabled() || action_->isSeparator()) s.disabled = true;
  if (action_->isCheckable()) {
    s.checkable = true;
    s.checked = action_->isChecked();
  }
  if (action_->menu()) {
    s.hasPopup = true;
    s.expandable = true;
    s.expanded = action_->menu()->isVisible();
    // Exactly one of expanded and collapsed is set, and neither for an item without a submenu.
    s.collapsed = !s.expanded;
  }
  return s;
}

QRect TMenuItemAccessible::rect() const {
  if (!isValid()) return QRect();
  // The geometry is relative to the menu, while screen readers need screen positions: an item at
  // (2, 30) in a menu at (100, 50) is reported at (102, 80).
  return menu_->actionGeometry(action_).translated(menu_->mapToGlobal(QPoint(0, 0)));
}

void* TMenuItemAccessible::interface_cast(QAccessible::InterfaceType t) {
  // The cast matters: the caller gets an untyped pointer, which must already point at the action
  // interface's part of this object.
  return t == QAccessible::ActionInterface ? static_cast<QAccessibleActionInterface*>(this) : nullptr;
}

QStringList TMenuItemAccessible::actionNames() const {
  // A disabled item offers nothing, in step with doAction(), which refuses it.
  if (!action_ || !action_->isEnabled()) return {};
  if (action_->menu()) return {showMenuAction()};
  return action_->isCheckable() ? QStringList{pressAction(), toggleAction()} : QStringList{pressAction()};
}

void TMenuItemAccessible::doAction(const QString& actionName) {
  if (!isValid() || !action_->isEnabled()) return;
  // Pressing an item with a submenu opens it and does not trigger the action.
  if (actionName == showMenuAction() || (actionName == pressAction() && action_->menu())) {
    // As Right or Enter on the item does: the submenu opens beside it.
    menu_->setActiveAction(action_);
    if (action_->menu()) action_->menu()->popup(menu_->actionGeometry(action_).topRight() + menu_->mapToGlobal(QPoint()));
    return;
  }
  // Both names lead to trigger(), which itself flips a checkable action, so toggling needs no
  // separate step.
  if (actionName == pressAction() || actionName == toggleAction()) action_->trigger();
}

QStringList TMenuItemAccessible::keyBindingsForAction(const QString& actionName) const {
  // Keys are told for the press action alone, and are the same text as the accelerator.
  if (actionName != pressAction() || !action_) return {};
  const QString key = text(QAccessible::Accelerator);
  return key.isEmpty() ? QStringList() : QStringList{key};
}

}  // namespace velnor
