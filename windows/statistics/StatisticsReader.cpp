// The statistics window's readings on a pool of threads of their own: one at a time worth waiting for.
#include "windows/statistics/StatisticsReader.h"

#include <utility>

namespace velnor {

TStatisticsReader::TStatisticsReader(TRead read, TDone done, QObject* parent)
    : QObject(parent), read_(std::move(read)), done_(std::move(done)) {}

TStatisticsReader::~TStatisticsReader() { stop_.request_stop(); }

void TStatisticsReader::Start(const TStatisticsQuery& query) {
  stop_.request_stop();
  stop_ = std::stop_source();
  const int reading = reading_ = ++started_;
  // The work holds copies of what it needs: it may outlive the reader.
  current_ = RunOffThread<TStatisticsFigures>(
      this, [read = read_, query, stop = stop_.get_token()] { return read(query, stop); },
      [this, reading](TStatisticsFigures figures) {
        // A superseded reading's figures are never handed on.
        if (reading != reading_) return;
        reading_ = 0;
        done_(std::move(figures));
      });
}

bool TStatisticsReader::WaitFor(std::chrono::milliseconds longest) {
  return reading_ != 0 && current_.DeliverWithin(longest);
}

}  // namespace velnor
