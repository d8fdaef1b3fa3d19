// The pointer on the pieces' strip: taken into the board's pixels and turned into drags and drops.
#pragma once

#include <QPoint>

namespace velnor {

class TBoard;
class TPieceDrag;
class TPieceKeys;
class TStage;
class TStripPanel;

// Pieces move in the board's pixels at any scale: the stage takes the pointer back to them
// before TPieceDrag sees it. A piece taken becomes the keyboard's selection, unmarked; a
// drop that swaps two pieces slides both there; and the dropped piece's new place is told
// to a screen reader (TMoveReport::DropText).
class TPiecePointer {
 public:
  TPiecePointer(TBoard& board, TPieceDrag& drag, TPieceKeys& keys, const TStage& stage, TStripPanel& pieces)
      : board_(board), drag_(drag), keys_(keys), stage_(stage), pieces_(pieces) {}

  // at in the strip's pixels; screenPos and frame (the window frame's top left) on the screen.
  void Press(QPoint at, bool otherButtonsDown, QPoint screenPos, QPoint frame);
  void Move(bool buttonsDown, QPoint screenPos, QPoint frame);
  void Release(bool buttonsStillDown);

 private:
  TBoard& board_;
  TPieceDrag& drag_;
  TPieceKeys& keys_;
  const TStage& stage_;
  TStripPanel& pieces_;
};

}  // namespace velnor
