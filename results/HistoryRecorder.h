// Hands every checked game to the history store on a thread of its own, and keeps the store's failures away from the game.
#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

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

// RecordGame stamps the game with the clock and hands it to a writer thread, started by
// the first game: the caller (the window's thread) never waits for the disk, a lock held
// by another program, the check of the file or the upgrade of an older one. The writer
// opens the store on the first game, not before, and writes the games in the order given.
//
// A failure never reaches the game: the game is lost to the history only, and report is
// called for the first trouble of each kind, never again in this recorder's life (once
// per run of the game). Later games are tried again, since a lock or a full disk may pass.
// Report is called on the writer thread, or on the caller's when the game could not even be
// handed over: a window hands it on to its own thread.
//
// The destructor waits until every game handed over has been written (or given up), so
// that closing the game never costs a game.
class THistoryRecorder : public IGameHistory {
 public:
  using TReport = std::function<void(const THistoryTrouble&)>;

  THistoryRecorder(std::filesystem::path file, IClock& clock, TReport report);
  THistoryRecorder(const THistoryRecorder&) = delete;
  THistoryRecorder& operator=(const THistoryRecorder&) = delete;
  ~THistoryRecorder() override;

  const std::filesystem::path& File() const { return file_; }
  void RecordGame(const TPlayedGame& game) noexcept override;

  // Waits until the games handed over so far are written or given up, for at most
  // timeout; false when the writer is still busy with them then.
  bool WaitUntilWritten(std::chrono::milliseconds timeout);
  // How many of the games handed over so far the history could not keep, for the way out
  // to say (however often the trouble was reported).
  int Lost() const { return lost_.load(); }

 private:
  void Work();
  void Write(const THistoryGame& game) noexcept;
  void Report(THistoryTrouble::Kind kind, const std::string& detail) noexcept;

  std::filesystem::path file_;
  IClock& clock_;
  TReport report_;
  // Used by one thread at a time: the writer's, or the caller's when no writer could be
  // started (then under storeMutex_ as well).
  std::mutex storeMutex_;
  std::unique_ptr<THistoryStore> store_;
  // Each kind's report is claimed by the first thread to exchange its flag: a game the
  // caller could not hand over and one the writer could not write may fail together.
  std::atomic<bool> reported_[2] = {false, false};
  std::atomic<int> lost_{0};

  std::mutex mutex_;
  std::condition_variable wake_;     // a game to write, or the end
  std::condition_variable written_;  // the queue emptied and the writer idle
  std::deque<THistoryGame> queue_;
  bool writing_ = false;
  bool stopping_ = false;
  std::thread writer_;
};

}  // namespace velnor
