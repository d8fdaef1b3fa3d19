// The pieces' pointer handlers' work: mapping, dragging, sliding and telling.
#include "windows/main/PiecePointer.h"

#include <array>

#include "game/Board.h"
#include "game/PieceDrag.h"
#include "game/PieceKeys.h"
#include "windows/access/MoveReport.h"
#include "windows/access/StripAccessible.h"
#include "windows/main/Stage.h"
#include "windows/main/StripPanel.h"

namespace velnor {

void TPiecePointer::Press(QPoint at, bool otherButtonsDown, QPoint screenPos, QPoint frame) {
  at = stage_.BoardPoint(at);
  screenPos = stage_.BoardScreenPoint(screenPos);
  drag_.PointerPress({at.x(), at.y()}, otherButtonsDown, {screenPos.x(), screenPos.y()}, {frame.x(), frame.y()});
  // The piece taken by the pointer becomes the keyboard's selection, unmarked.
  if (const std::optional<int> held = drag_.Held()) {
    keys_.PointerPressed(*held);
    pieces_.SetSelection(keys_.Selected(), keys_.Holding(), false);
  }
}

void TPiecePointer::Move(bool buttonsDown, QPoint screenPos, QPoint frame) {
  screenPos = stage_.BoardScreenPoint(screenPos);
  drag_.PointerMove(buttonsDown, {screenPos.x(), screenPos.y()}, {frame.x(), frame.y()});
}

void TPiecePointer::Release(bool buttonsStillDown) {
  const std::optional<int> held = drag_.Held();
  if (const std::optional<TPieceSwap> swap = drag_.PointerRelease(buttonsStillDown)) {
    pieces_.SlideFrom({{swap->dropped, swap->droppedFrom}, {swap->other, swap->otherFrom}});
  }
  // The dropped piece, the keys' selection since it was taken, says where it stands now.
  if (held && !drag_.Held()) {
    std::array<int, kPairs> places{};
    for (int pair = 0; pair < kPairs; ++pair) places[static_cast<std::size_t>(pair)] = TPieceKeys::NearestSlot(board_.Figure(StripId::pn2, pair).Left);
    TStripAccessible::Announce(&pieces_, TMoveReport::DropText(*held, places));
  }
}

}  // namespace velnor
