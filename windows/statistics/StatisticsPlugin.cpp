// The statistics module's entry point.
#include "windows/statistics/StatisticsPlugin.h"

#include "windows/statistics/StatisticsWindow.h"

namespace velnor {

QDialog* TStatisticsPlugin::CreateStatisticsWindow(const QString& historyFile, QWidget* parent) {
  return new TStatisticsWindow(historyFile, parent);
}

}  // namespace velnor
