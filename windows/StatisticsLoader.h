// Finds and loads the statistics module the first time its window is asked for.
#pragma once

#include <QString>

namespace velnor {

class IStatisticsModule;

// Where it looks, first found first: the folder named by VELNOR_MODULE_DIR (tests
// point it at the build), the game's own folder (a build, or `make run`), and the
// install folder relative to the game's (…/games/../lib/…/velnor/plugins).
class TStatisticsLoader {
 public:
  static constexpr const char* kFileName = "velnor-statistics.so";

  // The module, loaded once and kept for the rest of the run; nullptr when it cannot be
  // loaded, and then Error() says why.
  IStatisticsModule* Module();
  const QString& Error() const { return error_; }
  // The module's full name as it was found, or the first place looked when not found.
  static QString ModuleFile();

 private:
  IStatisticsModule* module_ = nullptr;
  QString error_;
};

}  // namespace velnor
