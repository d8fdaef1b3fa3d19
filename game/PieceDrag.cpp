// Press, move and release on a piece.
#include "game/PieceDrag.h"

#include <cstdlib>

namespace velnor {

// Turns pointer events into moves of pn2's pieces on the board. A press picks a piece by hit test
// and stores the grab offset, moves place the piece from that offset, clamped, and the release may
// swap it with a near one. held_ names the piece from press to release; a later press or a move
// with no button down ends a drag whose release never came.
void TPieceDrag::Shape6MouseDown(int pair, TPoint pointer, TPoint frame) {
  const TShape& piece = board_.Figure(StripId::pn2, pair);
  dragging_ = true;
  grabX_ = static_cast<std::int32_t>(std::int64_t{pointer.x} - frame.x - piece.Left);
  grabY_ = static_cast<std::int32_t>(std::int64_t{pointer.y} - frame.y - piece.Top);
}

void TPieceDrag::Shape6MouseMove(int pair, TPoint pointer, TPoint frame) {
  if (!dragging_) return;
  // Wide arithmetic: far-off screen coordinates must clamp, not overflow.
  const TPoint at = Clamped(std::int64_t{pointer.x} - frame.x - grabX_, std::int64_t{pointer.y} - frame.y - grabY_);
  board_.SetPos(StripId::pn2, pair, at.x, at.y);
}

void TPieceDrag::Shape6MouseUp(int /*pair*/) { dragging_ = false; }

void TPieceDrag::PointerPress(TPoint at, bool otherButtonsDown, TPoint pointer, TPoint frame) {
  // With another button already down a held piece is kept: only its grab offset is taken anew, and
  // pressedAt_ still holds its place at the first press.
  if (!otherButtonsDown || !held_) {
    // A piece still held here lost its release to another window.
    PointerLost();
    held_ = board_.HitTest(StripId::pn2, at);
    if (!held_) return;
    const TShape& piece = board_.Figure(StripId::pn2, *held_);
    pressedAt_ = {piece.Left, piece.Top};
  }
  Shape6MouseDown(*held_, pointer, frame);
}

void TPieceDrag::PointerMove(bool buttonsDown, TPoint pointer, TPoint frame) {
  if (!held_) return;
  if (!buttonsDown) {
    PointerLost();
    return;
  }
  Shape6MouseMove(*held_, pointer, frame);
}

std::optional<TPieceSwap> TPieceDrag::PointerRelease(bool buttonsStillDown) {
  if (buttonsStillDown) return std::nullopt;
  std::optional<TPieceSwap> swap;
  // Must come before PointerLost, which clears held_.
  if (held_ && swapOnDrop_) swap = SwapOnRelease(*held_);
  PointerLost();
  return swap;
}

std::optional<TPieceSwap> TPieceDrag::SwapOnRelease(int pair) {
  const TShape& dropped = board_.Figure(StripId::pn2, pair);
  const TPoint droppedAt{dropped.Left, dropped.Top};
  if (droppedAt == pressedAt_) return std::nullopt;  // a click, not a drop
  const std::optional<int> other = PieceUnder(pair);
  if (!other) return std::nullopt;
  const TShape& under = board_.Figure(StripId::pn2, *other);
  // Copied before the moves below, since under refers to the board's own record, which SetPos
  // changes.
  const TPoint otherAt{under.Left, under.Top};
  board_.SetPos(StripId::pn2, pair, otherAt.x, otherAt.y);
  board_.SetPos(StripId::pn2, *other, pressedAt_.x, pressedAt_.y);
  return TPieceSwap{pair, *other, droppedAt, otherAt};
}

std::optional<int> TPieceDrag::PieceUnder(int pair) const {
  const std::int64_t left = board_.Figure(StripId::pn2, pair).Left;
  std::optional<int> nearest;
  std::int64_t nearestDistance = kSwapReach;
  // From the top down, so that of two as near the upper one wins.
  for (int k = kPairs - 1; k >= 0; --k) {
    if (k == pair) continue;
    const std::int64_t distance = std::abs(board_.Figure(StripId::pn2, k).Left - left);
    // Only Left counts, and strictly: a piece exactly kSwapReach away is not taken.
    if (distance < nearestDistance) {
      nearest = k;
      nearestDistance = distance;
    }
  }
  return nearest;
}

void TPieceDrag::PointerLost() {
  // A second call finds held_ empty and does nothing, so press, move and release can all end a
  // drag here.
  if (!held_) return;
  const int pair = *held_;
  held_.reset();
  Shape6MouseUp(pair);
}

}  // namespace velnor
