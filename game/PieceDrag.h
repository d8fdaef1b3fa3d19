// Moving the player's pieces with the pointer: one shared drag state for all six.
#pragma once

#include <cstdint>
#include <optional>

#include "game/Board.h"

namespace velnor {

// The window calls these with the piece's pair, the pointer's screen position and
// the main window frame's top-left corner, both in the same screen pixels. The piece
// keeps the offset it was grabbed at and never leaves its strip.
//
// Which piece a pointer event goes to is decided here too (the Pointer* calls, with
// positions in pn2's pixels): a press with no other button down takes the uppermost
// piece whose box holds the pointer, and that piece is held: every further press, every
// move and the release go to it while some button stays down, wherever the pointer is.
// A piece left held by a release that went elsewhere (to a modal box, to another
// window) is let go by the next press, by a move with no button down, or by
// PointerLost.
//
// Swap on drop (off at first): when the last button is released over the strip and
// the piece has moved since its press, a piece within kSwapReach pixels of its Left
// (the nearest; of two as near, the upper) trades places with it: the dropped piece
// takes that piece's Left and Top, and that piece goes to where the dropped one was
// pressed. A release that goes elsewhere (PointerLost) swaps nothing.
struct TPieceSwap {
  int dropped;    // the piece let go
  int other;      // the piece it was dropped over
  TPoint droppedFrom;  // where the dropped piece was let go
  TPoint otherFrom;    // where the other piece stood
  friend bool operator==(const TPieceSwap&, const TPieceSwap&) = default;
};

class TPieceDrag {
 public:
  explicit TPieceDrag(TBoard& board) : board_(board) {}

  // A press of any button over the piece.
  void Shape6MouseDown(int pair, TPoint pointer, TPoint frame);
  // A pointer move delivered to the piece; nothing happens unless a press came first.
  void Shape6MouseMove(int pair, TPoint pointer, TPoint frame);
  // A release of any button delivered to the piece.
  void Shape6MouseUp(int pair);

  // A press at `at` on the strip; otherButtonsDown: a button was already down before it.
  void PointerPress(TPoint at, bool otherButtonsDown, TPoint pointer, TPoint frame);
  // A move with buttons down (or none: the release was missed).
  void PointerMove(bool buttonsDown, TPoint pointer, TPoint frame);
  // A release; buttonsStillDown: another button is still held. Returns the swap it
  // made, if any, so that the window can show the pieces going to their new places.
  std::optional<TPieceSwap> PointerRelease(bool buttonsStillDown);
  // The pointer went to another window, or the strip was hidden: let go of the piece.
  void PointerLost();

  // Where a piece dragged to (left, top) of its strip lands: a position past an edge lands one
  // pixel inside it, the edge itself is kept. Wide, so that far-off screen coordinates clamp.
  static constexpr TPoint Clamped(std::int64_t left, std::int64_t top) {
    if (left < 0) left = 1;
    if (left > kMaxLeft) left = kMaxLeft - 1;
    if (top < 0) top = 1;
    if (top > kMaxTop) top = kMaxTop - 1;
    return {static_cast<std::int32_t>(left), static_cast<std::int32_t>(top)};
  }

  // Half the slot pitch: a piece dropped nearer to another than that lies over it,
  // and one midway between two lies over neither.
  static constexpr std::int32_t kSwapReach = (SlotLeft(1) - SlotLeft(0)) / 2;

  void SetSwapOnDrop(bool on) { swapOnDrop_ = on; }
  bool SwapOnDrop() const { return swapOnDrop_; }

  // The piece that pair, lying where it is, was dropped over: see swap on drop.
  std::optional<int> PieceUnder(int pair) const;

  // The piece the pointer's events go to, if any.
  std::optional<int> Held() const { return held_; }
  bool Dragging() const { return dragging_; }
  std::int32_t GrabX() const { return grabX_; }
  std::int32_t GrabY() const { return grabY_; }

 private:
  // Makes the swap a drop of pair calls for, if any.
  std::optional<TPieceSwap> SwapOnRelease(int pair);

  TBoard& board_;
  std::optional<int> held_;
  TPoint pressedAt_{};  // the held piece's Left and Top when it was pressed
  bool swapOnDrop_ = false;
  bool dragging_ = false;
  std::int32_t grabX_ = 0;
  std::int32_t grabY_ = 0;
};

}  // namespace velnor
