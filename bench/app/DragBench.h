// Drags a piece with thousands of pointer moves and checks what each move repaints.
#pragma once

#include <QObject>
#include <QRect>
#include <QRegion>
#include <vector>

#include "bench/app/GameControls.h"

namespace velnor::bench {

struct DragResult {
  bool ran = false;
  QString problem;            // why it could not run, if it did not
  int moves = 0;              // timed moves
  double meanUs = 0, medianUs = 0, p99Us = 0;
  int movesThatMoved = 0;     // moves after which the piece's box changed
  int paintsOnBoard = 0;
  int paintsOfOthers = 0;     // paints of the widgets under the strip (its parents), same area
  int paintsOutside = 0;      // paints of any widget reaching beyond the old and new boxes
  int movesUnpainted = 0;     // moves whose new box was not repainted
  long paintedPixels = 0;     // sum over board paints of the painted area
};

// Presses the uppermost piece (pair 5) at its home slot on a shown board strip,
// moves the pointer through the window's event path (QTest on the QWindow, each
// move followed by its repaint), sweeping past every edge of the strip so that
// the piece is clamped, and releases it. Each move is timed alone.
class DragBench : public QObject {
 public:
  explicit DragBench(const GameControls& controls, QObject* parent = nullptr);
  DragResult Run(int moves);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QRect ExpectedBox(QPoint pointer) const;  // the piece's box after a move to pointer (strip coordinates)
  void Move(QPoint pointer);                // strip coordinates

  GameControls controls_;
  QPoint grab_;
  QRect oldBox_, newBox_;
  QRegion paintedThisMove_;
  bool recording_ = false;
  DragResult result_;
};

}  // namespace velnor::bench
