// The statistics module's entry point.
#include "windows/statistics/StatisticsPlugin.h"

#include "windows/statistics/StatisticsWindow.h"

namespace velnor {

QDialog* TStatisticsPlugin::CreateStatisticsWindow(const QString& historyFile, bool recording, QWidget* parent) {
  return new TStatisticsWindow(historyFile, recording, parent);
}

}  // namespace velnor
