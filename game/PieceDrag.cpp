// Press, move and release on a piece.
#include "game/PieceDrag.h"

namespace velnor {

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
  if (!otherButtonsDown || !held_) {
    // A piece still held here lost its release to another window.
    PointerLost();
    held_ = board_.HitTest(StripId::pn2, at);
    if (!held_) return;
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

void TPieceDrag::PointerRelease(bool buttonsStillDown) {
  if (!buttonsStillDown) PointerLost();
}

void TPieceDrag::PointerLost() {
  if (!held_) return;
  const int pair = *held_;
  held_.reset();
  Shape6MouseUp(pair);
}

}  // namespace velnor
