// Moving the player's pieces with the pointer: one shared drag state for all six.
#pragma once

#include <cstdint>

#include "game/Board.h"

namespace velnor {

// The window calls these with the piece's pair, the pointer's screen position and
// the main window frame's top-left corner, both in the same screen pixels. The piece
// keeps the offset it was grabbed at and never leaves its strip.
class TPieceDrag {
 public:
  explicit TPieceDrag(TBoard& board) : board_(board) {}

  // A press of any button over the piece.
  void Shape6MouseDown(int pair, TPoint pointer, TPoint frame);
  // A pointer move delivered to the piece; nothing happens unless a press came first.
  void Shape6MouseMove(int pair, TPoint pointer, TPoint frame);
  // A release of any button delivered to the piece.
  void Shape6MouseUp(int pair);

  bool Dragging() const { return dragging_; }
  std::int32_t GrabX() const { return grabX_; }
  std::int32_t GrabY() const { return grabY_; }

 private:
  TBoard& board_;
  bool dragging_ = false;
  std::int32_t grabX_ = 0;
  std::int32_t grabY_ = 0;
};

}  // namespace velnor
