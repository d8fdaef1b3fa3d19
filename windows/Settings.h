// Every choice the game keeps between runs: its key, its type and its default, in one place.
#pragma once

#include <QString>

namespace velnor {

// The per-user settings file, ~/.config/velnor/velnor.conf (QSettings for the organisation
// "velnor"). Each entry below is one key of that file:
//
//   key               type    default  what
//   history/enabled   bool    true     keep a history of every game checked
//   view/colourMarks  bool    false    a mark on each pair of figures, beside its colour
//   language          string  ""       "ru" or "en"; empty (or absent) follows the system
//   view/scale        string  "100"    the main window's scale: "100", "125", "150", "200" (per
//                                      cent), "fit" (to the window) or "font" (the system font's)
//
// A value of the wrong type (a bool that is neither true nor false, say) reads as the
// default, so a hand-edited file cannot turn an option on by accident. Nothing else in
// the game reads or writes the settings file; add a new option here, with its default.
class TSettings {
 public:
  static bool HistoryEnabled();
  static void SetHistoryEnabled(bool on);

  static bool ColourMarks();
  static void SetColourMarks(bool on);

  // "ru", "en", or empty for the system's language; any other stored value reads as empty.
  static QString Language();
  // An empty code removes the key, so the file says nothing where the system decides.
  static void SetLanguage(const QString& code);

  // One of kScales; any other stored value reads as "100", the game's own size.
  static constexpr const char* kScales[] = {"100", "125", "150", "200", "fit", "font"};
  static QString Scale();
  static void SetScale(const QString& scale);
};

}  // namespace velnor
