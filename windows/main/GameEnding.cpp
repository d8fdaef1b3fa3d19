// The signals and the window's loss read by the event loop, and the history waited for at exit.
#include "windows/main/GameEnding.h"

#include <fcntl.h>
#include <unistd.h>
#include <xcb/xcb.h>

#include <QCoreApplication>
#include <QSocketNotifier>
#include <QThread>
#include <QtGlobal>
#include <array>
#include <condition_variable>
#include <mutex>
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

// The way out's work, done once, on the window's thread.
std::mutex endingMutex;
std::condition_variable endingDone;
bool endingStarted = false;
bool endingOver = false;

// Qt's exit(1) on a lost X connection runs this with the main window still alive, maybe
// from inside a check's box: nothing of the display is touched any more. Once only, on
// the window's thread, however many ways out are taken; another thread that Qt ends the
// process from waits for it (for a while) and for the history.
void WaitForTheHistoryAtExit() {
  // Past the application's end, start-up has waited for the history already.
  if (!QCoreApplication::instance()) return;
  if (QThread::currentThread() != QCoreApplication::instance()->thread()) {
    std::unique_lock lock(endingMutex);
    const bool over = endingDone.wait_for(lock, historyWaitAtExit + std::chrono::seconds(2), [] { return endingOver; });
    lock.unlock();
    if (!over) THistorySwitch::LastGamesWritten(historyWaitAtExit);
    return;
  }
  {
    std::lock_guard lock(endingMutex);
    if (endingStarted) return;
    endingStarted = true;
  }
  if (windowAtExit) {
    try {
      windowAtExit->EndCheckNow();
    } catch (const std::exception& error) {
      std::fprintf(stderr, "velnor: the game could not be kept in Record.txt: %s\n", error.what());
      std::fflush(stderr);
    }
  }
  const bool written = THistorySwitch::LastGamesWritten(historyWaitAtExit);
  {
    std::lock_guard lock(endingMutex);
    endingOver = true;
  }
  endingDone.notify_all();
  if (!written) std::_Exit(EXIT_FAILURE);
}

QtMessageHandler qtMessages = nullptr;

// Qt's Wayland client says this, then ends the process with _exit(1), which runs no exit
// handler: the history is waited for as it is said.
void ToldByQt(QtMsgType type, const QMessageLogContext& context, const QString& message) {
  if (qtMessages) {
    qtMessages(type, context, message);
  } else {
    std::fprintf(stderr, "%s\n", qPrintable(qFormatLogMessage(type, context, message)));
  }
  if (message.startsWith(QLatin1String("The Wayland connection"))) WaitForTheHistoryAtExit();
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
  qtMessages = qInstallMessageHandler(ToldByQt);
  static const bool registered = std::atexit(WaitForTheHistoryAtExit) == 0;
  (void)registered;
}

TGameEnding::~TGameEnding() {
  windowAtExit = nullptr;
  qInstallMessageHandler(qtMessages);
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
