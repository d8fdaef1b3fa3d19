// The fonts' memory in a small file of the cache folder: one line of value and key each.
#include "windows/look/FontMemory.h"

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
  return QStandardPaths::writableLocation(QStandardPaths::CacheLocation) + QStringLiteral("/fonts");
}

// Qt's version in every key: another version may match and hint the same fonts otherwise.
QString Key(const QString& what) { return QLatin1String(qVersion()) + QLatin1Char('|') + what; }

// Read once, at the first recall.
QHash<QString, QString>& Remembered() {
  static QHash<QString, QString> remembered = [] {
    QHash<QString, QString> found;
    QFile file(MemoryFile());
    if (!file.open(QIODevice::ReadOnly)) return found;
    // A few lines; anything longer is not this file.
    for (const QByteArray& line : file.read(64 * 1024).split('\n')) {
      const qsizetype tab = line.indexOf('\t');
      if (tab <= 0 || tab == line.size() - 1) continue;
      found.insert(QString::fromUtf8(line.mid(tab + 1)), QString::fromUtf8(line.left(tab)));
    }
    return found;
  }();
  return remembered;
}

}  // namespace

QString TFontMemory::CaptionKey(const QFont& font, const QString& caption, int room) {
  QString key = Key(QStringLiteral("caption|%1|%2|%3").arg(font.key()).arg(room).arg(caption));
  key.replace(QLatin1Char('\n'), QLatin1Char(' '));
  return key;
}

QString TFontMemory::FamilyKey(const QString& systemFamily) {
  QString key = Key(QStringLiteral("family|") + systemFamily);
  key.replace(QLatin1Char('\n'), QLatin1Char(' '));
  return key;
}

std::optional<QString> TFontMemory::Recall(const QString& key) {
  const auto found = Remembered().constFind(key);
  if (found == Remembered().constEnd()) return std::nullopt;
  return found.value();
}

void TFontMemory::Keep(const QString& key, const QString& value) {
  QHash<QString, QString>& remembered = Remembered();
  const QString clean = QString(value).replace(QLatin1Char('\t'), QLatin1Char(' ')).replace(QLatin1Char('\n'), QLatin1Char(' '));
  if (clean.isEmpty() || remembered.value(key) == clean) return;
  remembered.insert(key, clean);
  const QString path = MemoryFile();
  QDir().mkpath(QFileInfo(path).path());
  QSaveFile file(path);
  if (!file.open(QIODevice::WriteOnly)) return;
  for (auto it = remembered.cbegin(); it != remembered.cend(); ++it) {
    file.write(it.value().toUtf8() + '\t' + it.key().toUtf8() + '\n');
  }
  file.commit();
}

}  // namespace velnor
