// The stretch each button's caption was narrowed to, remembered between runs.
#pragma once

#include <QFont>
#include <QString>
#include <optional>

namespace velnor {

// Fitting a caption measures it in two or three stretches of its font, and each stretch is
// a font of its own to load: three million instructions before the first paint. The
// stretch found is kept in the cache folder ($XDG_CACHE_HOME/velnor/…/captions), under a key
// naming the font, the caption and the room, and a later run takes it from there. The file
// is only a memory: one that is missing, unreadable or damaged is measured afresh, and a
// remembered stretch is measured again once the game is being played (FitCaption), so that
// a change of fonts since the last run corrects itself.
class TCaptionMemory {
 public:
  static QString Key(const QFont& font, const QString& caption, int room);
  // The stretch kept under key, if any.
  static std::optional<int> Recall(const QString& key);
  // Keeps the stretch under key, writing the file when it changes; a file that cannot be
  // written is no error (the next run measures again).
  static void Keep(const QString& key, int stretch);
};

}  // namespace velnor
