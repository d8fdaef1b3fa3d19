// The settings file's keys, read with their types and defaults.
#include "windows/Settings.h"

#include <QSettings>
#include <QVariant>

namespace velnor {

namespace {

// Reads and writes the options through a QSettings made for each call, so no copy is held here
// that could go stale. A switch is described by a TBoolKey, which ties its key to its default, and
// passes through ReadBool or WriteBool. The language is a string, checked when it is read.
struct TBoolKey {
  const char* key;
  bool fallback;
};

constexpr TBoolKey kHistoryEnabled{"history/enabled", true};
constexpr TBoolKey kColourMarks{"view/colourMarks", false};
constexpr TBoolKey kLongerShowing{"access/longerShowing", false};
constexpr char kLanguage[] = "language";

// QVariant takes any text but "", "0" and "false" for true; only what QSettings itself
// writes for a bool counts here.
bool ReadBool(const TBoolKey& entry) {
  const QVariant value = QSettings().value(QLatin1String(entry.key));
  // A value can arrive as a real bool or as text from the file. Text is trimmed and lowercased, so
  // " True " counts as true, while "1" gives the fallback.
  if (value.typeId() == QMetaType::Bool) return value.toBool();
  const QString text = value.toString().trimmed().toLower();
  if (text == QLatin1String("true")) return true;
  if (text == QLatin1String("false")) return false;
  return entry.fallback;
}

void WriteBool(const TBoolKey& entry, bool on) { QSettings().setValue(QLatin1String(entry.key), on); }

}  // namespace

bool TSettings::HistoryEnabled() { return ReadBool(kHistoryEnabled); }

void TSettings::SetHistoryEnabled(bool on) { WriteBool(kHistoryEnabled, on); }

bool TSettings::ColourMarks() { return ReadBool(kColourMarks); }

void TSettings::SetColourMarks(bool on) { WriteBool(kColourMarks, on); }

bool TSettings::LongerShowing() { return ReadBool(kLongerShowing); }

void TSettings::SetLongerShowing(bool on) { WriteBool(kLongerShowing, on); }

QString TSettings::Language() {
  const QString code = QSettings().value(QLatin1String(kLanguage)).toString();
  // The comparison binds tighter than the conditional, so either known code is returned as it is.
  return code == QLatin1String("ru") || code == QLatin1String("en") ? code : QString();
}

void TSettings::SetLanguage(const QString& code) {
  QSettings settings;
  if (code.isEmpty()) {
    settings.remove(QLatin1String(kLanguage));
  } else {
    settings.setValue(QLatin1String(kLanguage), code);
  }
}

}  // namespace velnor
