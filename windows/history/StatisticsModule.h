// What the statistics module offers the game: its window, made on demand.
#pragma once

#include <QtPlugin>

class QDialog;
class QString;
class QWidget;

namespace velnor {

// The statistics window lives in a module of its own, loaded when it is first asked
// for, so that the charts library is not loaded before the game's first paint.
class IStatisticsModule {
 public:
  virtual ~IStatisticsModule() = default;
  // A modal window over the history file, not yet shown; the caller owns it. A missing
  // file is an empty history; recording says whether checked games are being kept, so
  // that an empty history says the truth about it. The window's property "notWritten"
  // (a QString), when set before it is shown, says why checked games could not be kept:
  // an empty history then says so instead of promising that the next game will appear.
  virtual QDialog* CreateStatisticsWindow(const QString& historyFile, bool recording, QWidget* parent) = 0;
};

}  // namespace velnor

#define VelnorStatisticsModule_iid "org.velnor.velnor.IStatisticsModule/2"
Q_DECLARE_INTERFACE(velnor::IStatisticsModule, VelnorStatisticsModule_iid)
