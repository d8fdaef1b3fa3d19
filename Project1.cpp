// Start-up: the main window, then the event loop until it closes.
#include <QApplication>
#include <QPixmapCache>
#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "results/FileSizeSignal.h"
#include "results/HomeFolder.h"
#include "windows/history/HistorySwitch.h"
#include "windows/main/ApplicationTitle.h"
#include "windows/main/GameEnding.h"
#include "windows/look/FormStyle.h"
#include "windows/settings/Language.h"
#include "windows/settings/Settings.h"
#include "windows/main/Unit1.h"

namespace {

bool IsSet(const char* name) {
  const char* value = std::getenv(name);
  return value && *value;
}

// Without a display Qt aborts with a long message; one plain line says it better. A
// platform chosen by QT_QPA_PLATFORM other than X11 or Wayland (offscreen, vnc, a
// framebuffer) needs neither variable.
bool HasDisplay() {
  if (IsSet("DISPLAY") || IsSet("WAYLAND_DISPLAY")) return true;
  if (!IsSet("QT_QPA_PLATFORM")) return false;
  const std::string_view platform = std::getenv("QT_QPA_PLATFORM");
  return !platform.starts_with("xcb") && !platform.starts_with("wayland");
}

}  // namespace

int main(int argc, char* argv[]) {
  if (!HasDisplay()) {
    std::fputs("velnor: no display to show the game on: neither DISPLAY nor WAYLAND_DISPLAY is set.\n", stderr);
    return 2;
  }
  // From the start, before any file is written: a file-size limit must never end the
  // game between a check and its record.
  velnor::IgnoreFileSizeSignal();
  // With HOME unset Qt puts the settings and the cache under "/", while the history goes to
  // the account's home: one home for all three.
  velnor::SettleHomeFolder();
  QApplication application(argc, argv);
  // No cache, no 30 s flush timer waking a game that waits for the player; its few pixmaps are cheap.
  QPixmapCache::setCacheLimit(0);
  velnor::InstallApplicationTitle();
  QCoreApplication::setOrganizationName(QStringLiteral("velnor"));  // where the settings live
  // The settings files are opened once for all that start-up reads of them.
  const velnor::TSettingsReading kept = velnor::TSettings::Read();
  // Before any window: each takes its texts in the language installed when it is made.
  velnor::InstallTranslation(velnor::GameLanguage(kept));
  velnor::InstallApplicationFont();

  // Runs FormCreate once its controls exist. The About and name entry windows are made
  // over it the first time each is shown, and live until it closes; the settings menu's
  // items once the window is first painted.
  velnor::TfrmMain frmMain(kept, nullptr, nullptr, velnor::TfrmMain::TSettingsMenu::AfterFirstPaint);

  // A signal, the window destroyed by another program or the display lost end the game as
  // Закрыть does, its last games written to the history first.
  velnor::TGameEnding ending(frmMain);

  frmMain.show();
  const int status = application.exec();
  // The history's writer is waited for no longer than this, however the game ended.
  if (!velnor::THistorySwitch::LastGamesWritten()) std::_Exit(status);
  return status;
}
