// What a screen reader is told of a drop-down menu's item: a command, an option, a choice or a submenu.
#pragma once

#include <QAccessibleInterface>
#include <QCoreApplication>
#include <QPointer>

class QAction;
class QMenu;

namespace velnor {

// An item of a drop-down menu (TMenuAccessible's children), telling its kind, which Qt 6.4's
// own items do not (each has the plain menu item role, "checkable" left out): a command is
// a menu item; an option (a checkable item) a check box, checked or not; one choice of an
// exclusive group (the levels, the scales, the languages) a radio button; an item that
// opens a submenu a menu item that says it is collapsed until the submenu opens, described
// "подменю"; a separator a separator. Name, place, shortcut and actions are a menu item's.
class TMenuItemAccessible : public QAccessibleInterface, public QAccessibleActionInterface {
  Q_DECLARE_TR_FUNCTIONS(TMenuItemAccessible)

 public:
  // The interface for the action when it is an item of a drop-down menu, else null (the
  // menu bar's titles are Qt's own).
  static QAccessibleInterface* For(QAction* action);

  TMenuItemAccessible(QMenu* menu, QAction* action);

  bool isValid() const override;
  QObject* object() const override;
  QWindow* window() const override;
  QAccessibleInterface* parent() const override;
  QAccessibleInterface* child(int index) const override;
  int childCount() const override;
  int indexOfChild(const QAccessibleInterface* child) const override;
  QAccessibleInterface* childAt(int x, int y) const override;
  QAccessibleInterface* focusChild() const override;
  QString text(QAccessible::Text t) const override;
  void setText(QAccessible::Text, const QString&) override {}
  QAccessible::Role role() const override;
  QAccessible::State state() const override;
  QRect rect() const override;
  void* interface_cast(QAccessible::InterfaceType t) override;

  // QAccessibleActionInterface: press (the item's command, or its submenu opened), and
  // toggle for an option.
  QStringList actionNames() const override;
  void doAction(const QString& actionName) override;
  QStringList keyBindingsForAction(const QString& actionName) const override;

 private:
  QPointer<QMenu> menu_;
  QPointer<QAction> action_;
};

}  // namespace velnor
