// Hands every checked game to the history store, and keeps the store's failures away from the game.
#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "results/Clock.h"
#include "game/GameHistory.h"
#include "results/HistoryStore.h"

namespace velnor {

// What went wrong with the history, for the one message the player gets about it.
struct THistoryTrouble {
  enum class Kind {
    NotWritten,  // a game could not be kept; detail is SQLite's (or the system's) text
    SetAside,    // the file was damaged; detail is where it was put; a fresh one was started
  };
  Kind kind;
  std::string detail;
};

// The store is opened by the first game recorded, not before. A failure never reaches
// the game: the game is lost to the history only, and report is called for the first
// trouble of each kind, never again in this recorder's life (once per run of the game).
// Later games are tried again, since a lock or a full disk may pass.
class THistoryRecorder : public IGameHistory {
 public:
  using TReport = std::function<void(const THistoryTrouble&)>;

  THistoryRecorder(std::filesystem::path file, IClock& clock, TReport report);
  ~THistoryRecorder() override;

  const std::filesystem::path& File() const { return file_; }
  void RecordGame(const TPlayedGame& game) noexcept override;

 private:
  void Report(THistoryTrouble::Kind kind, const std::string& detail) noexcept;

  std::filesystem::path file_;
  IClock& clock_;
  TReport report_;
  std::unique_ptr<THistoryStore> store_;
  bool reported_[2] = {false, false};
};

}  // namespace velnor
