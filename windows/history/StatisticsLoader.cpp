// The statistics module's entry, taken from the module the loader found.
#include "windows/history/StatisticsLoader.h"

#include <QObject>

#include "windows/history/StatisticsModule.h"

namespace velnor {

IStatisticsModule* TStatisticsLoader::Module() {
  QObject* instance = Instance();
  auto* module = qobject_cast<IStatisticsModule*>(instance);
  if (instance && !module) SetError(QStringLiteral("%1: not the statistics module").arg(ModuleFile()));
  return module;
}

}  // namespace velnor
