// Finds and loads the statistics module the first time its window is asked for.
#pragma once

#include "windows/history/ModuleLoader.h"

namespace velnor {

class IStatisticsModule;

// The statistics module, from where TModuleLoader looks and only from a safe place.
class TStatisticsLoader : public TModuleLoader {
 public:
  static constexpr const char* kFileName = "velnor-statistics.so";

  TStatisticsLoader() : TModuleLoader(kFileName) {}
  // Looks in these folders only, in this order.
  explicit TStatisticsLoader(QStringList folders) : TModuleLoader(kFileName, std::move(folders)) {}

  // The module, loaded once and kept for the rest of the run; nullptr when it cannot be
  // loaded, and then Error() says why.
  IStatisticsModule* Module();
};

}  // namespace velnor
