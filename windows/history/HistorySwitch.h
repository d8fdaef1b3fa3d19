// The game history as the main window keeps it: on or off, its recorder made on first use, its troubles told.
#pragma once

#include <QObject>
#include <QString>
#include <chrono>
#include <memory>
#include <mutex>

#include "game/Game.h"
#include "results/HistoryRecorder.h"
#include "results/SystemClock.h"

namespace velnor {

// The history's file is THistoryStore::DefaultFile, the one place every part of the game
// looks for it. Nothing of it is opened until the first game is recorded; the recorder
// is made when the history is first switched on and kept for the run, so that switching
// it off and on again reports each kind of trouble once per run still.
class THistorySwitch : public QObject {
  Q_OBJECT

 public:
  // The game is told where its checked games go from now on.
  explicit THistorySwitch(TGame& game);
  ~THistorySwitch() override;

  // From the next check on, games are recorded, or not.
  void SetEnabled(bool enabled);
  bool Enabled() const { return enabled_; }

  // Waits a little for the games handed over and not yet written, so that a window about
  // to read the history sees them; never long enough to freeze the game.
  void WaitUntilWritten();

  // The history's file as a name to show or hand on.
  static QString FileName();

  // Why the history could not keep a game this run (the recorder's first such trouble),
  // empty when it kept every one so far.
  QString NotWritten() const;

  // On the way out, however the game ends: waits for the games handed over and not yet
  // written, for at most wait (the game's kLastGamesWait), by the recorder of the switch
  // made last that is still alive. False, and said on standard error, when they are not
  // written by then: the caller ends the process without waiting longer. The games of the
  // run the history could not keep are said there too, with the first trouble's reason.
  static constexpr std::chrono::milliseconds kLastGamesWait{3000};
  static bool LastGamesWritten(std::chrono::milliseconds wait = kLastGamesWait);

 private:
  void Trouble(const THistoryTrouble& trouble);

  TGame& game_;
  TSystemClock clock_;
  std::unique_ptr<THistoryRecorder> recorder_;
  bool enabled_ = false;
  mutable std::mutex notWrittenMutex_;  // set on the recorder's thread
  QString notWritten_;
};

}  // namespace velnor
