// Every kept option's value as the settings files held it at one moment.
#pragma once

#include <QString>
#include <QVariant>
#include <array>

#include "windows/settings/Options.h"

class QSettings;

namespace velnor {

// What the settings files said of every row of kOptions when it was made, read from one
// opening of the files (TSettings::Read): the window made at start-up reads most keys at
// once, and each opening costs about 50 000 instructions before the first paint. It never
// opens the files again, so a choice written or a file changed after it was made is not in
// it: made for start-up, never kept for a whole run.
//
// A value of the wrong type or outside a row's choices reads as the row's default, as
// TSettings's getters read it, so that a hand-edited file cannot turn an option on by accident.
class TSettingsReading {
 public:
  // The values settings holds for the rows' keys; every row's default when it is null.
  explicit TSettingsReading(const QSettings* settings);

  // A Bool option: true and false only, anything else is its default.
  bool On(TOptionId option) const;
  // A Choice option: one of its items' values; anything else is its default.
  QString Choice(TOptionId option) const;
  // A Text option as it was typed; empty when there is none or it is not one text.
  QString Text(TOptionId option) const;

 private:
  std::array<QVariant, kOptionCount> values_;  // by TOptionId; invalid where the key is absent
};

}  // namespace velnor
