// The settings file's keys, read with their types and defaults, from regular files only.
#include "windows/settings/Settings.h"

#include <sys/stat.h>

#include <QCoreApplication>
#include <QFile>
#include <QLibraryInfo>
#include <QSettings>
#include <QStandardPaths>
#include <QStringList>
#include <QVariant>
#include <memory>

namespace velnor {

namespace {

// The files a default QSettings reads on this system, the user's first: for the
// application, then for the whole organisation; the user's, then the system's.
QStringList Files() {
  // QSettings's own name for an organisation not set (and then it writes nothing).
  QString organisation = QCoreApplication::organizationName();
  if (organisation.isEmpty()) organisation = QStringLiteral("Unknown Organization");
  const QString application = QCoreApplication::applicationName();
  QStringList files;
  for (const QString& folder : {QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation),
                                QLibraryInfo::path(QLibraryInfo::SettingsPath)}) {
    files << folder + u'/' + organisation + u'/' + application + QStringLiteral(".conf")
          << folder + u'/' + organisation + QStringLiteral(".conf");
  }
  return files;
}

enum class TFound { Nothing, RegularFiles, Refused };

// QSettings opens its files as they are, and open() waits for ever on a pipe without a
// writer; a missing file is no settings, anything but a regular file is refused.
TFound Look() {
  bool any = false;
  for (const QString& file : Files()) {
    struct stat info {};
    if (::stat(QFile::encodeName(file).constData(), &info) != 0) continue;
    if (!S_ISREG(info.st_mode)) return TFound::Refused;
    any = true;
  }
  return any ? TFound::RegularFiles : TFound::Nothing;
}

std::unique_ptr<QSettings> Open() { return Look() != TFound::Refused ? std::make_unique<QSettings>() : nullptr; }

// Without a file every key is its default: a QSettings would only find that out (about
// 50 000 instructions at start-up, docs/performance.md, for the player who never chose anything).
std::unique_ptr<QSettings> OpenToRead() {
  return Look() == TFound::RegularFiles ? std::make_unique<QSettings>() : nullptr;
}

}  // namespace

TSettingsReading TSettings::Read() { return TSettingsReading(OpenToRead().get()); }

bool TSettings::Write(const char* key, const QVariant& value) {
  const std::unique_ptr<QSettings> settings = Open();
  if (!settings) return false;
  if (value.isValid()) {
    settings->setValue(QLatin1String(key), value);
  } else {
    settings->remove(QLatin1String(key));
  }
  settings->sync();
  return settings->status() == QSettings::NoError;
}

bool TSettings::On(TOptionId option) { return Read().On(option); }

bool TSettings::SetOn(TOptionId id, bool on) {
  Q_ASSERT(Option(id).type == TOptionType::Bool);
  return Write(Option(id).key, on);
}

QString TSettings::Choice(TOptionId option) { return Read().Choice(option); }

bool TSettings::SetChoice(TOptionId id, const QString& value) {
  Q_ASSERT(Option(id).type == TOptionType::Choice);
  return Write(Option(id).key, value.isEmpty() ? QVariant() : QVariant(value));
}

QString TSettings::Text(TOptionId option) { return Read().Text(option); }

bool TSettings::SetText(TOptionId id, const QString& text) {
  Q_ASSERT(Option(id).type == TOptionType::Text);
  return Write(Option(id).key, text.isEmpty() ? QVariant() : QVariant(text));
}

QString TSettings::FileName() { return Files().front(); }

}  // namespace velnor
