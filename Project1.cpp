// Start-up: the three windows, then the event loop until the main window closes.
#include <QApplication>
#include <QPixmapCache>
#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "results/FileSizeSignal.h"
#include "windows/ApplicationTitle.h"
#include "windows/FormStyle.h"
#include "windows/Language.h"
#include "windows/Unit1.h"
#include "windows/Unit2.h"
#include "windows/Unit3.h"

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
  QApplication application(argc, argv);
  // No cache, no 30 s flush timer waking a game that waits for the player; its few pixmaps are cheap.
  QPixmapCache::setCacheLimit(0);
  velnor::InstallApplicationTitle();
  QCoreApplication::setOrganizationName(QStringLiteral("velnor"));  // where the settings live
  // Before any window: each takes its texts in the language installed when it is made.
  velnor::InstallTranslation(velnor::GameLanguage());
  velnor::InstallApplicationFont();

  velnor::TfrmMain frmMain;  // runs FormCreate once its controls exist
  // Both belong to the main window, so that every desktop opens them over the game.
  velnor::TAboutBox AboutBox(&frmMain);
  velnor::TInNM InNM(&frmMain);
  frmMain.SetDialogs(&AboutBox, &InNM);

  frmMain.show();
  return application.exec();
}
