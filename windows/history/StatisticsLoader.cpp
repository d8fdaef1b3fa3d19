// Loading the statistics module from the build or the install folder, and from nowhere others may write.
#include "windows/history/StatisticsLoader.h"

#include <sys/stat.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPluginLoader>
#include <utility>

#include "results/TrustedPath.h"
#include "windows/history/StatisticsModule.h"

namespace velnor {

namespace {

QStringList DefaultFolders() {
  QStringList folders;
  const QString fromEnvironment = qEnvironmentVariable("VELNOR_MODULE_DIR");
  if (!fromEnvironment.isEmpty()) folders << fromEnvironment;
  const QString own = QCoreApplication::applicationDirPath();
  folders << own << QDir(own).filePath(QStringLiteral(VELNOR_MODULE_RELDIR));
  return folders;
}

}  // namespace

TStatisticsLoader::TStatisticsLoader() : folders_(DefaultFolders()) {}

TStatisticsLoader::TStatisticsLoader(QStringList folders) : folders_(std::move(folders)) {}

QString TStatisticsLoader::ModuleFile() const {
  for (const QString& folder : folders_) {
    const QString file = QDir(folder).filePath(QLatin1String(kFileName));
    if (QFileInfo::exists(file)) return QDir::cleanPath(file);
  }
  return QDir(folders_.value(0)).filePath(QLatin1String(kFileName));
}

QString TStatisticsLoader::Unsafe(const QString& file) {
  const QString resolved = QFileInfo(file).canonicalFilePath();
  if (resolved.isEmpty()) return QString();  // missing: the loader says so itself
  const QStringList parts = resolved.split(u'/', Qt::SkipEmptyParts);
  QString path;
  // The folder each entry stands in; the root folder counts as standing in root's (uid 0).
  struct stat folder {};
  for (qsizetype i = -1; i < parts.size(); ++i) {
    path = i < 0 ? QStringLiteral("/") : (i == 0 ? QString() : path) + u'/' + parts[i];
    struct stat info {};
    if (::stat(QFile::encodeName(path).constData(), &info) != 0) return path + QStringLiteral(": ") + qt_error_string(errno);
    if (!TrustedEntry(info, folder)) {
      //: %1 is a folder or file on the way to the statistics module.
      return QCoreApplication::translate("TStatisticsLoader", "%1 принадлежит другому пользователю").arg(path);
    }
    // Above the module's own folder, a sticky folder open to all keeps the player's entries the player's.
    const bool sharedButSticky = S_ISDIR(info.st_mode) && (info.st_mode & S_ISVTX) != 0 && i < parts.size() - 2;
    if ((info.st_mode & (S_IWGRP | S_IWOTH)) != 0 && !sharedButSticky) {
      //: %1 is a folder or file on the way to the statistics module.
      return QCoreApplication::translate("TStatisticsLoader", "в %1 могут писать другие пользователи").arg(path);
    }
    folder = info;
  }
  return QString();
}

IStatisticsModule* TStatisticsLoader::Module() {
  if (module_) return module_;
  const QString file = ModuleFile();
  if (const QString unsafe = Unsafe(file); !unsafe.isEmpty()) {
    error_ = unsafe;
    return nullptr;
  }
  // The very file checked, whatever links led to it.
  const QString resolved = QFileInfo(file).canonicalFilePath();
  QPluginLoader loader(resolved.isEmpty() ? file : resolved);
  QObject* instance = loader.instance();
  module_ = qobject_cast<IStatisticsModule*>(instance);
  if (!module_) error_ = instance ? QStringLiteral("%1: not the statistics module").arg(loader.fileName()) : loader.errorString();
  return module_;
}

}  // namespace velnor
