// The signals and the window's loss read by the event loop, and the history waited for at exit.
#include "windows/main/GameEnding.h"

#include <fcntl.h>
#include <unistd.h>
#include <xcb/xcb.h>

#include <QCoreApplication>
#include <QSocketNotifier>
#include <array>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <exception>

#include "windows/history/HistorySwitch.h"
#include "windows/main/Unit1.h"

namespace velnor {

namespace {

constexpr std::array kEndSignals{SIGTERM, SIGINT, SIGHUP};

// Both ends non-blocking: a handler never waits on a full pipe, the reader never on an empty one.
int endPipe[2] = {-1, -1};

void Signalled(int signal) {
  const int saved = errno;
  const char byte = static_cast<char>(signal);
  [[maybe_unused]] const ssize_t wrote = ::write(endPipe[1], &byte, 1);
  errno = saved;
}

void SetHandler(void (*handler)(int)) {
  struct sigaction action {};
  action.sa_handler = handler;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESTART;
  for (const int signal : kEndSignals) ::sigaction(signal, &action, nullptr);
}

std::chrono::milliseconds historyWaitAtExit = THistorySwitch::kLastGamesWait;
TfrmMain* windowAtExit = nullptr;  // while a TGameEnding lives

// Qt's exit(1) on a lost X connection runs this with the main window still alive, maybe
// from inside a check's box: nothing of the display is touched any more.
void WaitForTheHistoryAtExit() {
  if (windowAtExit) {
    try {
      windowAtExit->EndCheckNow();
    } catch (const std::exception& error) {
      std::fprintf(stderr, "velnor: the game could not be kept in Record.txt: %s\n", error.what());
      std::fflush(stderr);
    }
  }
  if (!THistorySwitch::LastGamesWritten(historyWaitAtExit)) std::_Exit(EXIT_FAILURE);
}

}  // namespace

TGameEnding::TGameEnding(TfrmMain& window, std::chrono::milliseconds historyWait) : window_(window) {
  historyWaitAtExit = historyWait;
  windowAtExit = &window;
  if (::pipe2(endPipe, O_CLOEXEC | O_NONBLOCK) == 0) {
    notifier_ = new QSocketNotifier(endPipe[0], QSocketNotifier::Read, this);
    connect(notifier_, &QSocketNotifier::activated, this, [this] {
      char bytes[16];
      while (::read(endPipe[0], bytes, sizeof bytes) > 0) {
      }
      End();
    });
    SetHandler(Signalled);
  }
  // A write to the X server's socket once it has gone would end the game at once, silently,
  // with SIGPIPE; ignored, the write fails and Qt ends the game as a lost connection.
  std::signal(SIGPIPE, SIG_IGN);
  QCoreApplication::instance()->installNativeEventFilter(this);
  static const bool registered = std::atexit(WaitForTheHistoryAtExit) == 0;
  (void)registered;
}

TGameEnding::~TGameEnding() {
  windowAtExit = nullptr;
  QCoreApplication::instance()->removeNativeEventFilter(this);
  std::signal(SIGPIPE, SIG_DFL);
  if (notifier_) {
    SetHandler(SIG_DFL);
    for (int& end : endPipe) {
      ::close(end);
      end = -1;
    }
  }
}

bool TGameEnding::nativeEventFilter(const QByteArray& type, void* message, qintptr*) {
  if (type != "xcb_generic_event_t" || !window_.testAttribute(Qt::WA_WState_Created)) return false;
  const auto* event = static_cast<const xcb_generic_event_t*>(message);
  if ((event->response_type & 0x7f) == XCB_DESTROY_NOTIFY &&
      static_cast<const xcb_destroy_notify_event_t*>(message)->window == window_.winId()) {
    End();
  }
  return false;
}

void TGameEnding::End() {
  window_.close();
  // Every event loop, a modal window's too, returns, and none starts again.
  QCoreApplication::exit(0);
}

}  // namespace velnor
