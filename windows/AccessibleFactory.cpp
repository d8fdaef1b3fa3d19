// The factory of the game's accessible interfaces.
#include "windows/AccessibleFactory.h"

#include <QAccessible>
#include <QLabel>

#include "windows/StripAccessible.h"
#include "windows/StripPanel.h"
#include "windows/ValueLabelAccessible.h"

namespace velnor {

namespace {

// Gives Qt the game's own accessible interfaces for strip panels and for the labels that
// TValueLabelAccessible::Shows accepts. InstallAccessibleFactory registers MakeInterface, which Qt
// then calls with a class name and an object; nullptr means this factory has nothing to offer.
QAccessibleInterface* MakeInterface(const QString& className, QObject* object) {
  if (className == QLatin1String(TStripPanel::staticMetaObject.className())) {
    if (auto* strip = qobject_cast<TStripPanel*>(object)) return new TStripAccessible(strip);
  }
  if (className == QLatin1String("QLabel") && TValueLabelAccessible::Shows(object)) {
    return new TValueLabelAccessible(static_cast<QLabel*>(object));
  }
  return nullptr;
}

}  // namespace

void InstallAccessibleFactory() { QAccessible::installFactory(&MakeInterface); }

}  // namespace velnor
