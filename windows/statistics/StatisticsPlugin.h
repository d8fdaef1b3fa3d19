// The statistics module's entry: hands the game its statistics window.
#pragma once

#include <QObject>

#include "windows/history/StatisticsModule.h"

namespace velnor {

class TStatisticsPlugin : public QObject, public IStatisticsModule {
  Q_OBJECT
  Q_PLUGIN_METADATA(IID VelnorStatisticsModule_iid)
  Q_INTERFACES(velnor::IStatisticsModule)

 public:
  QDialog* CreateStatisticsWindow(const QString& historyFile, bool recording, QWidget* parent) override;
};

}  // namespace velnor
