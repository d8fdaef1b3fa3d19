// Loading the statistics module from the build or the install folder.
#include "windows/StatisticsLoader.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QPluginLoader>
#include <QStringList>

#include "windows/StatisticsModule.h"

namespace velnor {

namespace {

// Builds an ordered list of folders, takes the first that holds the file and hands that path to
// Qt's plugin loader. A successful load is cached; a failed one leaves the pointer null, so the
// next call searches again.
QStringList Folders() {
  QStringList folders;
  const QString fromEnvironment = qEnvironmentVariable("VELNOR_MODULE_DIR");
  if (!fromEnvironment.isEmpty()) folders << fromEnvironment;
  const QString own = QCoreApplication::applicationDirPath();
  folders << own << QDir(own).filePath(QStringLiteral(VELNOR_MODULE_RELDIR));
  return folders;
}

}  // namespace

QString TStatisticsLoader::ModuleFile() {
  const QStringList folders = Folders();
  for (const QString& folder : folders) {
    const QString file = QDir(folder).filePath(QLatin1String(kFileName));
    if (QFileInfo::exists(file)) return QDir::cleanPath(file);
  }
  // front() is valid even when nothing was found, as the game's own folder is in every list.
  return QDir(folders.front()).filePath(QLatin1String(kFileName));
}

IStatisticsModule* TStatisticsLoader::Module() {
  if (module_) return module_;
  // Destroying this local loader does not unload the library, so the cached pointer outlives it.
  QPluginLoader loader(ModuleFile());
  QObject* instance = loader.instance();
  module_ = qobject_cast<IStatisticsModule*>(instance);
  if (!module_) error_ = instance ? QStringLiteral("%1: not the statistics module").arg(loader.fileName()) : loader.errorString();
  return module_;
}

}  // namespace velnor
