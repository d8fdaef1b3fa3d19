// Every way out of the game ends it as Игра → Закрыть does: a signal, the window destroyed by another program, the display gone.
#pragma once

#include <QAbstractNativeEventFilter>
#include <QObject>
#include <chrono>

#include "windows/history/HistorySwitch.h"

class QSocketNotifier;

namespace velnor {

class TfrmMain;

// While it lives, SIGTERM (a logout), SIGINT (Ctrl+C in the terminal) and SIGHUP (the
// terminal closed) no longer end the process where it stands: the handler only writes the
// signal into a pipe, which the event loop reads, and the game then ends as its Закрыть
// does: the main window is closed and every event loop, a message's or the name entry's
// too, returns, so that the game checked goes on to Record.txt and the history before
// start-up's end (LastGamesWritten) waits for the history. The same when another program
// destroys the main window's X window (xdotool windowclose), which leaves Qt a window it
// can no longer show. Qt ends the process itself (exit) when the X connection is lost, from
// inside whichever event loop runs, a check's box's too: an exit handler then keeps the
// game of a check whose boxes are open (TfrmMain::EndCheckNow: Record.txt with the name as
// typed so far, then the history; a record that fails is said on standard error) and waits
// for the history, as the normal end does. Qt's Wayland client ends the process with
// _exit(1) once the compositor is gone, which runs no exit handler, from its event thread
// as well as the window's: the same is done as it says so (a Qt message handler), the
// other thread held back meanwhile. SIGPIPE is ignored
// meanwhile: a write to the X server's closed socket would otherwise end the game silently.
//
// One per process, made once the main window exists; the signals' own handling is put back
// when it goes.
class TGameEnding : public QObject, public QAbstractNativeEventFilter {
  Q_OBJECT

 public:
  // historyWait bounds the exit handler's wait for the history (THistorySwitch::LastGamesWritten).
  explicit TGameEnding(TfrmMain& window, std::chrono::milliseconds historyWait = THistorySwitch::kLastGamesWait);
  ~TGameEnding() override;

  bool nativeEventFilter(const QByteArray& type, void* message, qintptr* result) override;

 private:
  void End();

  TfrmMain& window_;
  QSocketNotifier* notifier_ = nullptr;
};

}  // namespace velnor
