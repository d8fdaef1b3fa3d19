// Arranging the player's pieces from the keyboard: selection, pick up, slot moves and swaps.
#pragma once

#include <array>
#include <cstdint>

#include "game/Board.h"

namespace velnor {

// The keyboard's way of moving the pieces of pn2, beside the pointer's (TPieceDrag).
// Every change goes through the board's records, so scoring, drawing and the repaint
// of a moved piece's old and new boxes are the same as for a drag.
//
// One piece is selected at any time. Pieces are ordered as they appear on screen:
// by Left, equal Lefts by pair. Keyboard moves put pieces on slot places (SlotLeft(k),
// Top 8) and swap, so from the home arrangement the six pieces always stay in six
// distinct slots. A piece the pointer left between slots counts as lying in its
// nearest slot (NearestSlot). All calls do nothing while pn2 is hidden.
class TPieceKeys {
 public:
  explicit TPieceKeys(TBoard& board) : board_(board) {}

  // The arrange phase begins: the leftmost piece is selected and nothing is held.
  void Begin();

  // Left / Right. Nothing held: selects the neighbour on screen (none past either
  // end). A piece held: moves it one slot that way, the piece standing there taking
  // the held one's former slot.
  void Left();
  void Right();
  // Space or Enter: picks the selected piece up, or puts the held one down where it is.
  void PickUpOrPutDown();
  // Escape: a held piece goes back to where it was picked up, and so does every
  // piece it swapped with on the way. Nothing held: nothing happens.
  void Escape();
  // Digit 1..6: moves the selected piece into that slot, the piece standing there
  // taking its former slot. A held piece stays held, so Escape can still undo it.
  void Digit(int digit);
  // The pointer pressed a piece: a held piece is put down where it is and the
  // pressed one is selected, so the keys go on from where the pointer left off.
  void PointerPressed(int pair);

  int Selected() const { return selected_; }
  bool Holding() const { return holding_; }
  // The pairs of pn2 in on-screen order; Position(pair) is the pair's index there.
  std::array<int, kPairs> OnScreenOrder() const { return board_.OnScreenOrder(StripId::pn2); }
  int Position(int pair) const;

  // The slot whose Left is nearest to left; a Left midway between two slots belongs
  // to the left one.
  static int NearestSlot(std::int32_t left);

 private:
  bool Active() const { return board_.Visible(StripId::pn2); }
  int SlotOf(int pair) const { return NearestSlot(board_.Figure(StripId::pn2, pair).Left); }
  // Moves pair into slot; the uppermost other piece standing in that slot (if any)
  // goes to pair's former slot.
  void MoveToSlot(int pair, int slot);
  void Neighbour(int step);

  TBoard& board_;
  int selected_ = 0;
  bool holding_ = false;
  std::array<TPoint, kPairs> pickedUpAt_{};  // every piece's place when the held one was picked up
};

}  // namespace velnor
