// The title rule and its installation.
#include "windows/main/ApplicationTitle.h"

#include <QCoreApplication>
#include <QFileInfo>

namespace velnor {

QString ApplicationTitle(const QString& programPath) {
  QString name = QFileInfo(programPath).fileName();
  const qsizetype dot = name.indexOf(QLatin1Char('.'));
  if (dot >= 0) name.truncate(dot);
  if (name.isEmpty()) return name;
  return name.left(1) + name.mid(1).toLower();
}

void InstallApplicationTitle() {
  // The name, not the display name: Qt would append a display name to every window caption.
  QCoreApplication::setApplicationName(ApplicationTitle(QCoreApplication::applicationFilePath()));
}

}  // namespace velnor
