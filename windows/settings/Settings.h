// The settings file: each option's kept value, read and written, from regular files only.
#pragma once

#include <QString>

#include "windows/settings/Options.h"
#include "windows/settings/SettingsReading.h"

class QVariant;

namespace velnor {

// The per-user settings file, ~/.config/velnor/velnor.conf (QSettings for the organisation
// "velnor"), holds one key per row of kOptions (windows/settings/Options.h), with the
// row's type and default. Nothing else in the game reads or writes the settings file.
//
// Only regular files are read: when one of the files QSettings would read (the user's and
// the system's, for the application and for the organisation) is a pipe, a folder or a
// device, nothing is read (every key is its default) and nothing written, so that no
// such file can stop the game in open(). Each setter says whether the choice was kept:
// false when the file cannot be written (QSettings::status() after sync()), and then the
// choice lasts at most until the end of the run.
class TSettings {
 public:
  // Every option's kept value from one opening of the files, for a caller that reads
  // many at once (start-up); the getters below each open the files again, and so see
  // what was written since.
  static TSettingsReading Read();

  // A Bool option's kept value; true and false only, anything else is its default.
  static bool On(TOptionId option);
  static bool SetOn(TOptionId option, bool on);

  // A Choice option's kept value: one of its items' values; anything else is its default.
  static QString Choice(TOptionId option);
  // An empty value removes the key, so the file says nothing where the default decides.
  static bool SetChoice(TOptionId option, const QString& value);

  // A Text option's kept value as it was typed; empty when there is none, or the stored
  // value is not one text (a list, as a hand-edited "a, b" reads).
  static QString Text(TOptionId option);
  // An empty text removes the key.
  static bool SetText(TOptionId option, const QString& text);

  // The user's settings file, for a message that names it.
  static QString FileName();

 private:
  // An invalid value removes the key.
  static bool Write(const char* key, const QVariant& value);
};

}  // namespace velnor
