// The statistics window's readings on a pool of threads of their own: one at a time worth waiting for.
#include "windows/statistics/StatisticsReader.h"

#include <condition_variable>
#include <mutex>
#include <optional>
#include <utility>

#include "windows/statistics/OffThread.h"

namespace velnor {

// One reading's figures, once its thread has them.
struct TStatisticsReader::TReading {
  std::mutex mutex;
  std::condition_variable ended;
  std::optional<TStatisticsFigures> figures;
};

TStatisticsReader::TStatisticsReader(TRead read, TDone done, QObject* parent)
    : QObject(parent), read_(std::move(read)), done_(std::move(done)) {}

TStatisticsReader::~TStatisticsReader() { stop_.request_stop(); }

void TStatisticsReader::Start(const TStatisticsQuery& query) {
  stop_.request_stop();
  stop_ = std::stop_source();
  auto reading = std::make_shared<TReading>();
  current_ = reading;
  // The work holds copies of what it needs: it may outlive the reader.
  RunOffThread<bool>(
      this,
      [read = read_, query, stop = stop_.get_token(), reading] {
        TStatisticsFigures figures = read(query, stop);
        const std::lock_guard lock(reading->mutex);
        reading->figures = std::move(figures);
        reading->ended.notify_all();
        return true;
      },
      [this, reading](bool) {
        // Not superseded, nor handed on by WaitFor already.
        if (reading == current_) HandOn();
      });
}

bool TStatisticsReader::WaitFor(std::chrono::milliseconds longest) {
  if (!current_) return false;
  {
    std::unique_lock lock(current_->mutex);
    if (!current_->ended.wait_for(lock, longest, [this] { return current_->figures.has_value(); })) return false;
  }
  HandOn();
  return true;
}

void TStatisticsReader::HandOn() {
  const std::shared_ptr<TReading> reading = std::exchange(current_, nullptr);
  TStatisticsFigures figures;
  {
    const std::lock_guard lock(reading->mutex);
    figures = std::move(*reading->figures);
  }
  done_(std::move(figures));
}

}  // namespace velnor
