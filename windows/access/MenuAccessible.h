// What a screen reader is told of a drop-down menu: its items, each as TMenuItemAccessible.
#pragma once

#include <QAccessibleWidget>

class QMenu;

namespace velnor {

// A drop-down menu (QMenu) as a popup menu whose children are its actions, in order, each
// a TMenuItemAccessible. Qt's own menu counts only children with the menu item role as its
// items, so it would lose the options and choices that speak as check boxes and radio
// buttons; this one finds every item by its action. Its parent is the item that opens it.
class TMenuAccessible : public QAccessibleWidget {
 public:
  explicit TMenuAccessible(QMenu* menu);

  int childCount() const override;
  QAccessibleInterface* child(int index) const override;
  int indexOfChild(const QAccessibleInterface* child) const override;
  QAccessibleInterface* childAt(int x, int y) const override;
  QAccessibleInterface* focusChild() const override;
  QAccessibleInterface* parent() const override;
  QString text(QAccessible::Text t) const override;

 private:
  QMenu* Menu() const;
};

}  // namespace velnor
