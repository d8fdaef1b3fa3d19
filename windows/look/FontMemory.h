// What the fonts of the first paint came to in the last run: the system font's family and each caption's stretch.
#pragma once

#include <QFont>
#include <QString>
#include <optional>

namespace velnor {

// Working out the windows' fonts costs millions of instructions before the first paint:
// fontconfig's rules to find the family behind the system font's generic name (two
// million), and each stretch a caption is measured in to fit it (a font of its own to
// load, three million in all). What they came to is kept in the cache folder
// ($XDG_CACHE_HOME/velnor/…/fonts), under keys that name what it was worked out from, and
// a later run takes it from there. The file is only a memory: one that is missing,
// unreadable or damaged is worked out afresh, and FormStyle works a remembered value out
// again once a game is being played, so that a change of fonts since the last run corrects
// itself (a caption at once, the family from the next run on).
//
// The file is the player's own, read and written as one: anything at its place but a
// regular file the player owns (a link, a pipe, a device, another's file) is neither read
// nor written, and opening it never waits. Values are written a second after the last
// change (so that a run of changes is one write), on a thread of their own, never the
// window's; what is still unwritten when the application ends is written then.
class TFontMemory {
 public:
  static QString CaptionKey(const QFont& font, const QString& caption, int room);
  static QString FamilyKey(const QString& systemFamily);
  // The value kept under key, if any.
  static std::optional<QString> Recall(const QString& key);
  // Keeps the value under key, writing the file soon when it changes; a file that cannot
  // be written is no error (the next run works it out again).
  static void Keep(const QString& key, const QString& value);
  // Writes what is not yet written now and waits until it is.
  static void Flush();
};

}  // namespace velnor
