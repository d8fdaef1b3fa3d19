// Игра → Показать ответ as the player meets it: the pieces slid under their figures, their order told.
#pragma once

#include <QCoreApplication>

class QWidget;

namespace velnor {

class TBoard;
class TGame;
class TLastPress;
class TPieceKeyboard;
class TStripPanel;

// After a check the game puts each piece under its figure (TGame::ShowAnswer); the strip
// slides them there over kSlideMs, or at once when the desktop turns animations off. A
// screen reader, when one is listening, then hears the pieces' order from the pieces,
// which take the focus with the leftmost selected.
class TAnswerShowing {
  Q_DECLARE_TR_FUNCTIONS(velnor::TAnswerShowing)

 public:
  static constexpr int kSlideMs = 1000;

  // window is the one whose style says whether animations are off.
  TAnswerShowing(TGame& game, const TBoard& board, TStripPanel& pieces, TPieceKeyboard& keyboard,
                 const TLastPress& lastPress, const QWidget& window)
      : game_(game), board_(board), pieces_(pieces), keyboard_(keyboard), lastPress_(lastPress), window_(window) {}

  // Nothing when the game has no answer to show (not after a check).
  void Show();

 private:
  bool AnimationsOff() const;

  TGame& game_;
  const TBoard& board_;
  TStripPanel& pieces_;
  TPieceKeyboard& keyboard_;
  const TLastPress& lastPress_;
  const QWidget& window_;
};

}  // namespace velnor
