// Reads the history for the statistics window off its thread, the newest reading only shown.
#pragma once

#include <QObject>
#include <chrono>
#include <functional>
#include <memory>
#include <stop_token>

#include "windows/statistics/OffThread.h"
#include "windows/statistics/StatisticsReading.h"

namespace velnor {

// Start hands a query to a thread of the window's own pool (OffThreadPool); done gets the figures on the owner's
// thread, by its event loop, or at once from WaitFor. A reading started while another
// runs supersedes it: the older one is asked to stop and its figures, should they still
// come, are never handed on. Destroying the reader asks the reading running to stop and
// does not wait for it: it ends into nothing.
class TStatisticsReader : public QObject {
  Q_OBJECT

 public:
  // How a reading is done (ReadStatisticsFigures; tests hold it to look at the window meanwhile).
  using TRead = std::function<TStatisticsFigures(const TStatisticsQuery& query, std::stop_token stop)>;
  using TDone = std::function<void(TStatisticsFigures figures)>;

  TStatisticsReader(TRead read, TDone done, QObject* parent);
  ~TStatisticsReader() override;

  void Start(const TStatisticsQuery& query);
  // Waits at most longest for the reading started last, and when it ends within that time
  // hands its figures to done before returning true.
  bool WaitFor(std::chrono::milliseconds longest);
  // A reading has been started and its figures have not been handed on yet.
  bool Reading() const { return reading_ != 0; }

 private:
  TRead read_;
  TDone done_;
  std::stop_source stop_;
  // The number of the reading whose figures are still to come (0 when none is), and how
  // to have them at once.
  int reading_ = 0;
  int started_ = 0;
  TOffThreadWork current_;
};

}  // namespace velnor
