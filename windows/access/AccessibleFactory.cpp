// The factory of the game's accessible interfaces.
#include "windows/access/AccessibleFactory.h"

#include <QAccessible>

#include "windows/access/StripAccessible.h"
#include "windows/main/StripPanel.h"
#include "windows/main/ValueLabel.h"
#include "windows/access/ValueLabelAccessible.h"

namespace velnor {

namespace {

QAccessibleInterface* MakeInterface(const QString& className, QObject* object) {
  if (className == QLatin1String(TStripPanel::staticMetaObject.className())) {
    if (auto* strip = qobject_cast<TStripPanel*>(object)) return new TStripAccessible(strip);
  }
  if (className == QLatin1String(TValueLabel::staticMetaObject.className())) {
    if (auto* label = qobject_cast<TValueLabel*>(object)) return new TValueLabelAccessible(label);
  }
  return nullptr;
}

}  // namespace

void InstallAccessibleFactory() { QAccessible::installFactory(&MakeInterface); }

}  // namespace velnor
