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

struct TBoolKey {
  const char* key;
  bool fallback;
};

constexpr TBoolKey kHistoryEnabled{"history/enabled", true};
constexpr TBoolKey kColourMarks{"view/colourMarks", false};
constexpr TBoolKey kShowMistakes{"view/showMistakes", false};
constexpr TBoolKey kSwapOnDrop{"play/swapOnDrop", false};
constexpr TBoolKey kLongerShowing{"access/longerShowing", false};
constexpr TBoolKey kPauseWhenInactive{"play/pauseWhenInactive", false};
constexpr char kLanguage[] = "language";
constexpr char kScale[] = "view/scale";
constexpr char kScaleDefault[] = "100";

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
// 60 000 instructions at start-up, for the player who never chose anything).
std::unique_ptr<QSettings> OpenToRead() {
  return Look() == TFound::RegularFiles ? std::make_unique<QSettings>() : nullptr;
}

// The reading in progress on this thread, if any.
thread_local TSettings::TReading* reading = nullptr;

}  // namespace

TSettings::TReading::TReading() : outer_(reading) {
  if (!outer_) reading = this;
}

TSettings::TReading::~TReading() {
  if (reading == this) reading = outer_;
}

QVariant TSettings::Read(const char* key) {
  if (reading) {
    if (!reading->opened_) {
      reading->settings_ = OpenToRead();
      reading->opened_ = true;
    }
    return reading->settings_ ? reading->settings_->value(QLatin1String(key)) : QVariant();
  }
  const std::unique_ptr<QSettings> settings = OpenToRead();
  return settings ? settings->value(QLatin1String(key)) : QVariant();
}

bool TSettings::Write(const char* key, const QVariant& value) {
  // A reading in progress opens the files again for its next key, and so sees this.
  if (reading) {
    reading->settings_.reset();
    reading->opened_ = false;
  }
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

namespace {

// QVariant takes any text but "", "0" and "false" for true; only what QSettings itself
// writes for a bool counts here.
bool BoolOr(const QVariant& value, bool fallback) {
  if (value.typeId() == QMetaType::Bool) return value.toBool();
  const QString text = value.toString().trimmed().toLower();
  if (text == QLatin1String("true")) return true;
  if (text == QLatin1String("false")) return false;
  return fallback;
}

}  // namespace

bool TSettings::HistoryEnabled() { return BoolOr(Read(kHistoryEnabled.key), kHistoryEnabled.fallback); }

bool TSettings::SetHistoryEnabled(bool on) { return Write(kHistoryEnabled.key, on); }

bool TSettings::ColourMarks() { return BoolOr(Read(kColourMarks.key), kColourMarks.fallback); }

bool TSettings::SetColourMarks(bool on) { return Write(kColourMarks.key, on); }

bool TSettings::ShowMistakes() { return BoolOr(Read(kShowMistakes.key), kShowMistakes.fallback); }

bool TSettings::SetShowMistakes(bool on) { return Write(kShowMistakes.key, on); }

bool TSettings::SwapOnDrop() { return BoolOr(Read(kSwapOnDrop.key), kSwapOnDrop.fallback); }

bool TSettings::SetSwapOnDrop(bool on) { return Write(kSwapOnDrop.key, on); }
bool TSettings::PauseWhenInactive() { return BoolOr(Read(kPauseWhenInactive.key), kPauseWhenInactive.fallback); }

bool TSettings::SetPauseWhenInactive(bool on) { return Write(kPauseWhenInactive.key, on); }

bool TSettings::LongerShowing() { return BoolOr(Read(kLongerShowing.key), kLongerShowing.fallback); }

bool TSettings::SetLongerShowing(bool on) { return Write(kLongerShowing.key, on); }

QString TSettings::Language() {
  const QString code = Read(kLanguage).toString();
  return code == QLatin1String("ru") || code == QLatin1String("en") ? code : QString();
}

bool TSettings::SetLanguage(const QString& code) { return Write(kLanguage, code.isEmpty() ? QVariant() : QVariant(code)); }

QString TSettings::FileName() { return Files().front(); }

QString TSettings::Scale() {
  const QString scale = Read(kScale).toString();
  for (const char* known : kScales) {
    if (scale == QLatin1String(known)) return scale;
  }
  return QLatin1String(kScaleDefault);
}

bool TSettings::SetScale(const QString& scale) { return Write(kScale, scale); }

}  // namespace velnor
