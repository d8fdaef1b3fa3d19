// Recording checked games in the history on a writer thread, with its failures reported once and never thrown.
#include "results/HistoryRecorder.h"

#include <exception>
#include <optional>
#include <system_error>
#include <utility>

#include "results/HistoryError.h"

namespace velnor {

THistoryRecorder::THistoryRecorder(std::filesystem::path file, IClock& clock, TReport report)
    : file_(std::move(file)), clock_(clock), report_(std::move(report)) {}

THistoryRecorder::~THistoryRecorder() {
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  wake_.notify_all();
  if (writer_.joinable()) writer_.join();
}

void THistoryRecorder::RecordGame(const TPlayedGame& game) noexcept {
  std::optional<THistoryGame> stamped;
  try {
    // Stamped when checked, not when written: a writer held up by a lock or an upgrade
    // must not move the game in time.
    stamped = HistoryGameOf(game, FormatUtc(clock_.Now()));
    {
      std::lock_guard lock(mutex_);
      if (!writer_.joinable()) writer_ = std::thread(&THistoryRecorder::Work, this);
      queue_.push_back(*stamped);
    }
    wake_.notify_one();
  } catch (const std::system_error&) {
    // No thread to be had (a process limit): the game is written here, as before there was one.
    if (stamped) Write(*stamped);
  } catch (const std::exception& error) {
    // Not even stamped or queued (out of memory, or the clock failed): lost to the history only.
    ++lost_;
    Report(THistoryTrouble::Kind::NotWritten, error.what());
  } catch (...) {
    ++lost_;
    Report(THistoryTrouble::Kind::NotWritten, "unknown error");
  }
}

bool THistoryRecorder::WaitUntilWritten(std::chrono::milliseconds timeout) {
  std::unique_lock lock(mutex_);
  return written_.wait_for(lock, timeout, [this] { return queue_.empty() && !writing_; });
}

void THistoryRecorder::Work() {
  std::unique_lock lock(mutex_);
  for (;;) {
    wake_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
    if (queue_.empty()) break;  // stopping, and every game written
    THistoryGame game = std::move(queue_.front());
    queue_.pop_front();
    writing_ = true;
    lock.unlock();
    Write(game);
    lock.lock();
    writing_ = false;
    if (queue_.empty()) written_.notify_all();
  }
  lock.unlock();
  // The connection is closed on the thread that used it.
  std::lock_guard storeLock(storeMutex_);
  store_.reset();
}

void THistoryRecorder::Write(const THistoryGame& game) noexcept {
  try {
    std::lock_guard lock(storeMutex_);
    if (!store_) store_ = std::make_unique<THistoryStore>(file_, clock_);
    const bool wasSetAside = store_->SetAside().has_value();
    store_->AddAll({game});
    if (!wasSetAside && store_->SetAside()) Report(THistoryTrouble::Kind::SetAside, store_->SetAside()->string());
  } catch (const std::exception& error) {
    ++lost_;
    Report(THistoryTrouble::Kind::NotWritten, error.what());
  } catch (...) {
    ++lost_;
    Report(THistoryTrouble::Kind::NotWritten, "unknown error");
  }
}

void THistoryRecorder::Report(THistoryTrouble::Kind kind, const std::string& detail) noexcept {
  if (!report_ || reported_[kind == THistoryTrouble::Kind::SetAside ? 1 : 0].exchange(true)) return;
  try {
    report_({kind, detail});
  } catch (...) {
    // The message could not be shown; the game goes on all the same.
  }
}

}  // namespace velnor
