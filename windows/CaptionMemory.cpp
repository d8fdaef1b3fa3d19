// The captions' stretches in a small file of the cache folder: one line of stretch and key each.
#include "windows/CaptionMemory.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QSaveFile>
#include <QStandardPaths>
#include <QtGlobal>

namespace velnor {

namespace {

QString MemoryFile() {
  return QStandardPaths::writableLocation(QStandardPaths::CacheLocation) + QStringLiteral("/captions");
}

// Read once, at the first recall.
QHash<QString, int>& Remembered() {
  static QHash<QString, int> remembered = [] {
    QHash<QString, int> found;
    QFile file(MemoryFile());
    if (!file.open(QIODevice::ReadOnly)) return found;
    // A few lines; anything longer is not this file.
    for (const QByteArray& line : file.read(64 * 1024).split('\n')) {
      const qsizetype tab = line.indexOf('\t');
      if (tab <= 0) continue;
      bool number = false;
      const int stretch = line.left(tab).toInt(&number);
      if (number && stretch >= 0 && stretch <= 100) found.insert(QString::fromUtf8(line.mid(tab + 1)), stretch);
    }
    return found;
  }();
  return remembered;
}

}  // namespace

QString TCaptionMemory::Key(const QFont& font, const QString& caption, int room) {
  // Qt's version too: another version may hint, and so measure, the same font otherwise.
  QString key = QStringLiteral("%1|%2|%3|%4").arg(QLatin1String(qVersion()), font.key()).arg(room).arg(caption);
  key.replace(QLatin1Char('\n'), QLatin1Char(' '));
  return key;
}

std::optional<int> TCaptionMemory::Recall(const QString& key) {
  const auto found = Remembered().constFind(key);
  if (found == Remembered().constEnd()) return std::nullopt;
  return found.value();
}

void TCaptionMemory::Keep(const QString& key, int stretch) {
  QHash<QString, int>& remembered = Remembered();
  if (remembered.value(key, -1) == stretch) return;
  remembered.insert(key, stretch);
  const QString path = MemoryFile();
  QDir().mkpath(QFileInfo(path).path());
  QSaveFile file(path);
  if (!file.open(QIODevice::WriteOnly)) return;
  for (auto it = remembered.cbegin(); it != remembered.cend(); ++it) {
    file.write(QByteArray::number(it.value()) + '\t' + it.key().toUtf8() + '\n');
  }
  file.commit();
}

}  // namespace velnor
