// Switching the game history on and off, and the one message for each kind of trouble.
#include "windows/history/HistorySwitch.h"

#include <QFile>
#include <QMetaObject>
#include <cstdio>
#include <string>

#include "results/HistoryStore.h"
#include "windows/dialogs/MessageBox.h"

namespace velnor {

namespace {
// How long a window about to read the history waits for the games still being written.
constexpr std::chrono::milliseconds kHistoryWait{300};

// The switch whose games the way out waits for; the window's thread's only.
THistorySwitch* last = nullptr;
}  // namespace

THistorySwitch::THistorySwitch(TGame& game) : game_(game) { last = this; }

THistorySwitch::~THistorySwitch() {
  game_.SetHistory(nullptr);
  if (last == this) last = nullptr;
}

bool THistorySwitch::LastGamesWritten(std::chrono::milliseconds wait) {
  if (!last || !last->recorder_) return true;
  const THistoryRecorder& recorder = *last->recorder_;
  const bool written = last->recorder_->WaitUntilWritten(wait);
  // A message of the window's may never have been shown: the loop it waited for has ended.
  if (const int lost = recorder.Lost()) {
    const std::string why = last->NotWritten().toStdString();
    std::fprintf(stderr, "velnor: %d %s checked in this run could not be written to the history %s%s%s%s; %s lost to it "
                         "(Record.txt keeps the perfect ones).\n",
                 lost, lost == 1 ? "game" : "games", recorder.File().c_str(), why.empty() ? "" : " (", why.c_str(),
                 why.empty() ? "" : ")", lost == 1 ? "it is" : "they are");
  }
  if (!written) {
    std::fprintf(stderr, "velnor: the last games checked could not be written to the history %s in %.1f s; "
                         "they are lost to it (Record.txt keeps the perfect ones).\n",
                 recorder.File().c_str(), static_cast<double>(wait.count()) / 1000);
  }
  std::fflush(stderr);
  return written;
}

void THistorySwitch::SetEnabled(bool enabled) {
  enabled_ = enabled;
  if (enabled && !recorder_) {
    recorder_ = std::make_unique<THistoryRecorder>(THistoryStore::DefaultFile(), clock_,
                                                   [this](const THistoryTrouble& trouble) { Trouble(trouble); });
  }
  game_.SetHistory(enabled ? recorder_.get() : nullptr);
}

void THistorySwitch::WaitUntilWritten() {
  if (recorder_) recorder_->WaitUntilWritten(kHistoryWait);
}

QString THistorySwitch::FileName() { return QFile::decodeName(THistoryStore::DefaultFile().c_str()); }

QString THistorySwitch::NotWritten() const {
  std::lock_guard lock(notWrittenMutex_);
  return notWritten_;
}

void THistorySwitch::Trouble(const THistoryTrouble& trouble) {
  if (trouble.kind == THistoryTrouble::Kind::NotWritten) {
    // At once, not with the message: the statistics window may be opened before it is shown.
    std::lock_guard lock(notWrittenMutex_);
    notWritten_ = QString::fromStdString(trouble.detail);
  }
  // Called on the history's writer thread: the message is made and shown on the window's
  // thread, once the game's own flow (its message, the name entry, Record.txt) is over.
  QMetaObject::invokeMethod(
      this,
      [trouble] {
        const QString detail = QString::fromStdString(trouble.detail);
        TMessageBox::ShowMessage(
            trouble.kind == THistoryTrouble::Kind::SetAside
                ? tr("Файл истории игр был повреждён; он сохранён как %1, и начата новая история.").arg(detail)
                : tr("Историю игр не удалось записать: %1. Игра и Record.txt от этого не пострадали.").arg(detail));
      },
      Qt::QueuedConnection);
}

}  // namespace velnor
