// The fonts' memory in a small file of the cache folder: one line of value and key each.
#include "windows/look/FontMemory.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QStandardPaths>
#include <QTimer>
#include <QtGlobal>
#include <cerrno>
#include <mutex>
#include <thread>

namespace velnor {

namespace {

QString MemoryFile() {
  return QStandardPaths::writableLocation(QStandardPaths::CacheLocation) + QStringLiteral("/fonts");
}

// Qt's version in every key: another version may match and hint the same fonts otherwise.
QString Key(const QString& what) { return QLatin1String(qVersion()) + QLatin1Char('|') + what; }

// A few lines; anything longer is not this file.
constexpr qsizetype kLongest = 64 * 1024;

bool PlayersOwnRegularFile(int fd) {
  struct stat info {};
  return ::fstat(fd, &info) == 0 && S_ISREG(info.st_mode) && info.st_uid == ::geteuid();
}

// Never through a link (O_NOFOLLOW), never waiting for a pipe's writer (O_NONBLOCK), and
// only the player's own regular file, as it is once opened.
QByteArray ReadMemory(const QString& path) {
  const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) return {};
  QByteArray bytes;
  if (PlayersOwnRegularFile(fd)) {
    bytes.resize(kLongest);
    qsizetype filled = 0;
    while (filled < kLongest) {
      const ssize_t got = ::read(fd, bytes.data() + filled, static_cast<size_t>(kLongest - filled));
      if (got < 0 && errno == EINTR) continue;
      if (got <= 0) break;
      filled += got;
    }
    bytes.truncate(filled);
  }
  ::close(fd);
  return bytes;
}

bool WriteAll(int fd, const QByteArray& bytes) {
  qsizetype done = 0;
  while (done < bytes.size()) {
    const ssize_t wrote = ::write(fd, bytes.constData() + done, static_cast<size_t>(bytes.size() - done));
    if (wrote < 0 && errno == EINTR) continue;
    if (wrote <= 0) return false;
    done += wrote;
  }
  return true;
}

// A new file beside the memory, renamed over it: a reader sees the old lines or the new,
// and the name is replaced, never what it may point to. Whatever stands there that the
// player does not own as a regular file is left as it is.
void WriteMemory(const QString& path, const QByteArray& bytes) {
  const QByteArray name = QFile::encodeName(path);
  struct stat there {};
  if (::lstat(name.constData(), &there) == 0 && (!S_ISREG(there.st_mode) || there.st_uid != ::geteuid())) return;
  if (!QDir().mkpath(QFileInfo(path).path())) return;
  QByteArray temporary = name + ".XXXXXX";
  const int fd = ::mkostemp(temporary.data(), O_CLOEXEC);
  if (fd < 0) return;
  const bool written = WriteAll(fd, bytes);
  if (::close(fd) == 0 && written && ::rename(temporary.constData(), name.constData()) == 0) return;
  ::unlink(temporary.constData());
}

// The lines to write and the thread writing the last of them.
struct TWriting {
  // Destroyed at exit with the last write's thread maybe not joined yet, as when Qt ends
  // the game with exit() once the display is lost: a joinable thread left so would abort
  // the game (std::terminate) before its last game could go to the history.
  ~TWriting() {
    if (thread.joinable()) thread.join();
  }
  std::mutex mutex;
  std::thread thread;
  bool dirty = false;
  QTimer* soon = nullptr;
};

TWriting& Writing() {
  static TWriting writing;
  return writing;
}

// Read once, at the first recall.
QHash<QString, QString>& Remembered() {
  static QHash<QString, QString> remembered = [] {
    QHash<QString, QString> found;
    for (const QByteArray& line : ReadMemory(MemoryFile()).split('\n')) {
      const qsizetype tab = line.indexOf('\t');
      if (tab <= 0 || tab == line.size() - 1) continue;
      found.insert(QString::fromUtf8(line.mid(tab + 1)), QString::fromUtf8(line.left(tab)));
    }
    return found;
  }();
  return remembered;
}

// Hands the lines to a thread of their own, after the one before it is done.
void WriteNow(bool wait) {
  TWriting& writing = Writing();
  if (writing.soon) writing.soon->stop();
  if (writing.thread.joinable()) writing.thread.join();
  if (writing.dirty) {
    writing.dirty = false;
    QByteArray bytes;
    const QHash<QString, QString>& remembered = Remembered();
    for (auto it = remembered.cbegin(); it != remembered.cend(); ++it) {
      bytes += it.value().toUtf8() + '\t' + it.key().toUtf8() + '\n';
    }
    writing.thread = std::thread([path = MemoryFile(), bytes = std::move(bytes)] { WriteMemory(path, bytes); });
  }
  if (wait && writing.thread.joinable()) writing.thread.join();
}

void WriteBeforeTheEnd() { WriteNow(true); }

void WriteSoon() {
  TWriting& writing = Writing();
  writing.dirty = true;
  if (!writing.soon) {
    if (!QCoreApplication::instance()) {
      WriteNow(true);
      return;
    }
    writing.soon = new QTimer(QCoreApplication::instance());
    writing.soon->setSingleShot(true);
    writing.soon->setInterval(1000);
    QObject::connect(writing.soon, &QTimer::timeout, [] { WriteNow(false); });
    QObject::connect(writing.soon, &QObject::destroyed, [] { Writing().soon = nullptr; });
    qAddPostRoutine(WriteBeforeTheEnd);
  }
  writing.soon->start();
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
  WriteSoon();
}

void TFontMemory::Flush() { WriteNow(true); }

}  // namespace velnor
