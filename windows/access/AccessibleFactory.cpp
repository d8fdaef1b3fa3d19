// The factory of the game's accessible interfaces.
#include "windows/access/AccessibleFactory.h"

#include <QAccessible>
#include <QAction>
#include <QMenu>

#include "windows/access/MenuAccessible.h"
#include "windows/access/MenuItemAccessible.h"
#include "windows/access/StripAccessible.h"
#include "windows/main/StripPanel.h"
#include "windows/main/ValueLabel.h"
#include "windows/access/ValueLabelAccessible.h"

namespace velnor {

namespace {

// Picks an interface by exact class name. Qt asks first with the object's own class and then with
// each base class, so a subclass of one of these is still matched when its base's name comes up. A
// null answer lets Qt go on to the next name or to its own interfaces.
QAccessibleInterface* MakeInterface(const QString& className, QObject* object) {
  if (className == QLatin1String(TStripPanel::staticMetaObject.className())) {
    if (auto* strip = qobject_cast<TStripPanel*>(object)) return new TStripAccessible(strip);
  }
  if (className == QLatin1String(TValueLabel::staticMetaObject.className())) {
    if (auto* label = qobject_cast<TValueLabel*>(object)) return new TValueLabelAccessible(label);
  }
  if (className == QLatin1String(QMenu::staticMetaObject.className())) {
    if (auto* menu = qobject_cast<QMenu*>(object)) return new TMenuAccessible(menu);
  }
  if (className == QLatin1String(QAction::staticMetaObject.className())) {
    // For() gives null for an action on a menu bar or in no menu.
    return TMenuItemAccessible::For(qobject_cast<QAction*>(object));
  }
  return nullptr;
}

}  // namespace

void InstallAccessibleFactory() { QAccessible::installFactory(&MakeInterface); }

}  // namespace velnor
