// Start-up: the three windows, then the event loop until the main window closes.
#include <QApplication>
#include <cstdio>
#include <cstdlib>

#include "windows/ApplicationTitle.h"
#include "windows/Unit1.h"
#include "windows/Unit2.h"
#include "windows/Unit3.h"

namespace {

// Without a display Qt aborts with a long message; one plain line says it better.
bool HasDisplay() {
  for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"}) {
    const char* value = std::getenv(name);
    if (value && *value) return true;
  }
  return false;
}

}  // namespace

int main(int argc, char* argv[]) {
  if (!HasDisplay()) {
    std::fputs("velnor: no display to show the game on: neither DISPLAY nor WAYLAND_DISPLAY is set.\n", stderr);
    return 2;
  }
  QApplication application(argc, argv);
  velnor::InstallApplicationTitle();

  velnor::TfrmMain frmMain;  // runs FormCreate once its controls exist
  velnor::TAboutBox AboutBox;
  velnor::TInNM InNM;
  frmMain.SetDialogs(&AboutBox, &InNM);

  frmMain.show();
  return application.exec();
}
