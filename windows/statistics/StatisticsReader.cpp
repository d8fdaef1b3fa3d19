// The statistics window's readings on Qt's thread pool: one at a time worth waiting for.
#include "windows/statistics/StatisticsReader.h"

#include "windows/statistics/OffThread.h"

namespace velnor {

TStatisticsReader::TStatisticsReader(TRead read, TDone done, QObject* parent)
    : QObject(parent), read_(std::move(read)), done_(std::move(done)) {}

TStatisticsReader::~TStatisticsReader() { stop_.request_stop(); }

void TStatisticsReader::Start(const TStatisticsQuery& query) {
  stop_.request_stop();
  stop_ = std::stop_source();
  const unsigned reading = ++started_;
  reading_ = true;
  // The work holds copies of what it needs: it may outlive the reader.
  RunOffThread<TStatisticsFigures>(
      this, [read = read_, query, stop = stop_.get_token()] { return read(query, stop); },
      [this, reading](TStatisticsFigures figures) {
        if (reading != started_) return;
        reading_ = false;
        done_(std::move(figures));
      });
}

}  // namespace velnor
