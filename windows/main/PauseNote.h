// The note over the hidden strips while the game is paused.
#pragma once

#include <QLabel>
#include <QRect>

namespace velnor {

class TStage;

// Made in the client area by the first pause, so that a game never paused has the written
// controls alone, and placed by the stage where the strips lie, at every scale. Shown, it
// takes the focus, so that a screen reader says it; hidden, it can take the focus no more.
class TPauseNote : public QLabel {
  Q_OBJECT

 public:
  // Where the strips lie, from the pattern's top to the pieces' bottom, as written.
  static constexpr QRect kWritten{24, 32, 369, 145};

  TPauseNote(QWidget& client, TStage& stage);

  void Show();
  void Hide();
};

}  // namespace velnor
