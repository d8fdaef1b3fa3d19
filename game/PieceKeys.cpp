// Selection, pick up, slot moves and swaps of the pieces from the keyboard.
#include "game/PieceKeys.h"

#include <algorithm>

namespace velnor {

int TPieceKeys::NearestSlot(std::int32_t left) {
  // Wide arithmetic: any Left is accepted, far-off ones give the end slots.
  const std::int64_t offset = std::int64_t{left} - SlotLeft(0);
  const std::int64_t pitch = SlotLeft(1) - SlotLeft(0);
  // Rounds half down: (offset + pitch/2 - 1) / pitch, floored for negative offsets too.
  std::int64_t slot = offset + pitch / 2 - 1;
  slot = slot >= 0 ? slot / pitch : -((-slot + pitch - 1) / pitch);
  return static_cast<int>(std::clamp<std::int64_t>(slot, 0, kPairs - 1));
}

int TPieceKeys::Position(int pair) const {
  const auto order = OnScreenOrder();
  return static_cast<int>(std::find(order.begin(), order.end(), pair) - order.begin());
}

void TPieceKeys::Begin() {
  holding_ = false;
  selected_ = OnScreenOrder().front();
}

void TPieceKeys::Neighbour(int step) {
  if (!Active()) return;
  if (holding_) {
    const int slot = SlotOf(selected_) + step;
    if (slot >= 0 && slot < kPairs) MoveToSlot(selected_, slot);
    return;
  }
  const int position = Position(selected_) + step;
  if (position >= 0 && position < kPairs) selected_ = OnScreenOrder()[static_cast<std::size_t>(position)];
}

void TPieceKeys::Left() { Neighbour(-1); }

void TPieceKeys::Right() { Neighbour(+1); }

void TPieceKeys::PickUpOrPutDown() {
  if (!Active()) return;
  if (holding_) {
    holding_ = false;
    return;
  }
  for (int k = 0; k < kPairs; ++k) {
    const TShape& piece = board_.Figure(StripId::pn2, k);
    pickedUpAt_[static_cast<std::size_t>(k)] = {piece.Left, piece.Top};
  }
  holding_ = true;
}

void TPieceKeys::Escape() {
  if (!Active() || !holding_) return;
  holding_ = false;
  // Unmoved pieces are left alone by the board, so only the moved ones repaint.
  for (int k = 0; k < kPairs; ++k) {
    const TPoint at = pickedUpAt_[static_cast<std::size_t>(k)];
    board_.SetPos(StripId::pn2, k, at.x, at.y);
  }
}

void TPieceKeys::Digit(int digit) {
  if (!Active() || digit < 1 || digit > kPairs) return;
  MoveToSlot(selected_, digit - 1);
}

void TPieceKeys::PointerPressed(int pair) {
  if (pair < 0 || pair >= kPairs) return;
  holding_ = false;
  selected_ = pair;
}

void TPieceKeys::MoveToSlot(int pair, int slot) {
  const int from = SlotOf(pair);
  if (from != slot) {
    // The uppermost piece there is the one that shows, and the one a pointer press would take.
    for (int k = kPairs - 1; k >= 0; --k) {
      if (k != pair && SlotOf(k) == slot) {
        board_.SetPos(StripId::pn2, k, SlotLeft(from), kSlotTop);
        break;
      }
    }
  }
  board_.SetPos(StripId::pn2, pair, SlotLeft(slot), kSlotTop);
}

}  // namespace velnor
