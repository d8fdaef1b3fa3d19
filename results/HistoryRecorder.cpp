// Recording checked games in the history, with its failures reported once and never thrown.
#include "results/HistoryRecorder.h"

#include <exception>
#include <utility>

#include "results/HistoryError.h"

namespace velnor {

THistoryRecorder::THistoryRecorder(std::filesystem::path file, IClock& clock, TReport report)
    : file_(std::move(file)), clock_(clock), report_(std::move(report)) {}

THistoryRecorder::~THistoryRecorder() = default;

void THistoryRecorder::RecordGame(const TPlayedGame& game) noexcept {
  try {
    if (!store_) store_ = std::make_unique<THistoryStore>(file_, clock_);
    const bool wasSetAside = store_->SetAside().has_value();
    store_->Add(game.level, game.score, game.seconds, game.name, game.longerShowing);
    if (!wasSetAside && store_->SetAside()) Report(THistoryTrouble::Kind::SetAside, store_->SetAside()->string());
  } catch (const std::exception& error) {
    Report(THistoryTrouble::Kind::NotWritten, error.what());
  } catch (...) {
    Report(THistoryTrouble::Kind::NotWritten, "unknown error");
  }
}

void THistoryRecorder::Report(THistoryTrouble::Kind kind, const std::string& detail) noexcept {
  bool& reported = reported_[kind == THistoryTrouble::Kind::SetAside ? 1 : 0];
  if (reported || !report_) return;
  reported = true;
  try {
    report_({kind, detail});
  } catch (...) {
    // The message could not be shown; the game goes on all the same.
  }
}

}  // namespace velnor
