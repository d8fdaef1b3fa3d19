// SIGXFSZ set to ignored, so that a file-size limit is an error a writer can report.
#include "results/FileSizeSignal.h"

#include <csignal>

namespace velnor {

void IgnoreFileSizeSignal() {
  // Asked each time (one system call): a child process, or a library, may have put the
  // default back since.
  struct sigaction current {};
  if (::sigaction(SIGXFSZ, nullptr, &current) != 0) return;
  if ((current.sa_flags & SA_SIGINFO) != 0 || current.sa_handler != SIG_DFL) return;
  struct sigaction ignore {};
  ignore.sa_handler = SIG_IGN;
  sigemptyset(&ignore.sa_mask);
  ::sigaction(SIGXFSZ, &ignore, nullptr);
}

}  // namespace velnor
