// Qt's library paths set aside while the menu bar reads its overflow button's icon.
#include "windows/look/PluginFreeMenuBar.h"

#include <QCoreApplication>
#include <QMainWindow>
#include <QMenuBar>
#include <QStringList>

namespace velnor {

QMenuBar* MakeMenuBarWithoutImagePlugins(QMainWindow& window) {
  const QStringList paths = QCoreApplication::libraryPaths();
  QCoreApplication::setLibraryPaths({});
  QMenuBar* bar = window.menuBar();
  // Setting them again looks through them for every kind of plugin not yet found there.
  QCoreApplication::setLibraryPaths(paths);
  return bar;
}

}  // namespace velnor
