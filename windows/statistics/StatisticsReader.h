// Reads the history for the statistics window off its thread, the newest reading only shown.
#pragma once

#include <QObject>
#include <functional>
#include <stop_token>

#include "windows/statistics/StatisticsReading.h"

namespace velnor {

// Start hands a query to a thread of Qt's pool; done gets the figures on the owner's
// thread. A reading started while another runs supersedes it: the older one is asked to
// stop and its figures, should they still come, are never handed on. Destroying the
// reader asks the reading running to stop and does not wait for it: it ends into nothing.
class TStatisticsReader : public QObject {
  Q_OBJECT

 public:
  // How a reading is done (ReadStatisticsFigures; tests hold it to look at the window meanwhile).
  using TRead = std::function<TStatisticsFigures(const TStatisticsQuery& query, std::stop_token stop)>;
  using TDone = std::function<void(TStatisticsFigures figures)>;

  TStatisticsReader(TRead read, TDone done, QObject* parent);
  ~TStatisticsReader() override;

  void Start(const TStatisticsQuery& query);
  // A reading has been started and its figures have not come yet.
  bool Reading() const { return reading_; }

 private:
  TRead read_;
  TDone done_;
  std::stop_source stop_;
  // Counts the readings started: only the last one's figures are handed on.
  unsigned started_ = 0;
  bool reading_ = false;
};

}  // namespace velnor
