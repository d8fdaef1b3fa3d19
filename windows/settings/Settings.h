// Every choice the game keeps between runs: its key, its type and its default, in one place.
#pragma once

#include <QString>
#include <memory>

class QSettings;
class QVariant;

namespace velnor {

// The per-user settings file, ~/.config/velnor/velnor.conf (QSettings for the organisation
// "velnor"). Each entry below is one key of that file:
//
//   key                   type    default  what
//   history/enabled       bool    true     keep a history of every game checked
//   view/colourMarks      bool    false    a mark on each pair of figures, beside its colour
//   view/showMistakes     bool    false    after a check, a tick or a cross on each piece
//   play/swapOnDrop       bool    false    a piece dropped on another trades places with it
//   access/longerShowing  bool    false    the pattern shown twice as long, for players who listen to it
//   play/pauseWhenInactive bool   false    a game pauses when its window loses the focus
//   language              string  ""       "ru" or "en"; empty (or absent) follows the system
//   view/scale            string  "100"    the main window's scale: "100", "125", "150", "200" (per
//                                          cent), "fit" (to the window) or "font" (the system font's)
//
// A value of the wrong type (a bool that is neither true nor false, say) reads as the
// default, so a hand-edited file cannot turn an option on by accident. Nothing else in
// the game reads or writes the settings file; add a new option here, with its default.
//
// Only regular files are read: when one of the files QSettings would read (the user's and
// the system's, for the application and for the organisation) is a pipe, a folder or a
// device, nothing is read (every key is its default) and nothing written, so that no
// such file can stop the game in open(). Each setter says whether the choice was kept:
// false when the file cannot be written (QSettings::status() after sync()), and then the
// choice lasts at most until the end of the run.
class TSettings {
 public:
  // While one lives, the getters on its thread read from one opening of the files instead
  // of opening them for every key: a window made at start-up reads most keys at once, and
  // each opening costs about 50 000 instructions before the first paint. A setter called
  // meanwhile is seen by the reads after it. One made while another lives adds nothing.
  // Made for a few calls in a row, never for a whole run: changes made to the files by
  // others are not seen while it lives.
  class TReading {
   public:
    TReading();
    ~TReading();
    TReading(const TReading&) = delete;
    TReading& operator=(const TReading&) = delete;

   private:
    friend class TSettings;
    TReading* outer_;
    std::unique_ptr<QSettings> settings_;
    bool opened_ = false;
  };

  static bool HistoryEnabled();
  static bool SetHistoryEnabled(bool on);

  static bool ColourMarks();
  static bool SetColourMarks(bool on);

  static bool ShowMistakes();
  static bool SetShowMistakes(bool on);

  static bool SwapOnDrop();
  static bool SetSwapOnDrop(bool on);

  static bool LongerShowing();
  static bool SetLongerShowing(bool on);

  static bool PauseWhenInactive();
  static bool SetPauseWhenInactive(bool on);

  // "ru", "en", or empty for the system's language; any other stored value reads as empty.
  static QString Language();
  // An empty code removes the key, so the file says nothing where the system decides.
  static bool SetLanguage(const QString& code);

  // The user's settings file, for a message that names it.
  static QString FileName();

  // One of kScales; any other stored value reads as "100", the game's own size.
  static constexpr const char* kScales[] = {"100", "125", "150", "200", "fit", "font"};
  static QString Scale();
  static bool SetScale(const QString& scale);

 private:
  static QVariant Read(const char* key);
  // An invalid value removes the key.
  static bool Write(const char* key, const QVariant& value);
};

}  // namespace velnor
