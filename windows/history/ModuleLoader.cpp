// Loading a module from the build or the install folder, and from nowhere others may write.
#include "windows/history/ModuleLoader.h"

#include <sys/stat.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPluginLoader>
#include <utility>

#include "results/TrustedPath.h"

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

TModuleLoader::TModuleLoader(const char* fileName) : fileName_(fileName), folders_(DefaultFolders()) {}

TModuleLoader::TModuleLoader(const char* fileName, QStringList folders)
    : fileName_(fileName), folders_(std::move(folders)) {}

QString TModuleLoader::ModuleFile() const {
  for (const QString& folder : folders_) {
    const QString file = QDir(folder).filePath(QLatin1String(fileName_));
    if (QFileInfo::exists(file)) return QDir::cleanPath(file);
  }
  return QDir(folders_.value(0)).filePath(QLatin1String(fileName_));
}

QString TModuleLoader::Unsafe(const QString& file) {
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
      //: %1 is a folder or file on the way to one of the game's modules (statistics, sound).
      return QCoreApplication::translate("TModuleLoader", "%1 принадлежит другому пользователю").arg(path);
    }
    // Above the module's own folder, a sticky folder open to all keeps the player's entries the player's.
    const bool sharedButSticky = S_ISDIR(info.st_mode) && (info.st_mode & S_ISVTX) != 0 && i < parts.size() - 2;
    if ((info.st_mode & (S_IWGRP | S_IWOTH)) != 0 && !sharedButSticky) {
      //: %1 is a folder or file on the way to one of the game's modules (statistics, sound).
      return QCoreApplication::translate("TModuleLoader", "в %1 могут писать другие пользователи").arg(path);
    }
    folder = info;
  }
  return QString();
}

QObject* TModuleLoader::Instance() {
  if (instance_) return instance_;
  error_.clear();
  const QString file = ModuleFile();
  if (const QString unsafe = Unsafe(file); !unsafe.isEmpty()) {
    error_ = unsafe;
    return nullptr;
  }
  // The very file checked, whatever links led to it.
  const QString resolved = QFileInfo(file).canonicalFilePath();
  QPluginLoader loader(resolved.isEmpty() ? file : resolved);
  instance_ = loader.instance();
  if (!instance_) error_ = loader.errorString();
  return instance_;
}

}  // namespace velnor
