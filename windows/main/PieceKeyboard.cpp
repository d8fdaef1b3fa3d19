// The pieces' keys mapped to TPieceKeys's moves, and what each move shows and tells.
#include "windows/main/PieceKeyboard.h"

#include <QAccessible>

#include "game/PieceKeys.h"
#include "windows/access/MoveReport.h"
#include "windows/access/StripAccessible.h"
#include "windows/cues/SoundCues.h"
#include "windows/main/StripPanel.h"

namespace velnor {

void TPieceKeyboard::Begin(bool marked) {
  // The keys restart first, so that the strip is given the new selection and not the one left from
  // before.
  keys_.Begin();
  pieces_.SetSelection(keys_.Selected(), keys_.Holding(), marked);
  pieces_.setFocus(Qt::OtherFocusReason);
}

void TPieceKeyboard::Press(int key) {
  const bool speaking = QAccessible::isActive();
  // Taken before the switch, because the moves change keys_; the sound and the spoken text both
  // compare against it.
  const TMoveReport::TState before{keys_.OnScreenOrder(), keys_.Selected(), keys_.Holding()};
  switch (key) {
    case Qt::Key_Left: keys_.Left(); break;
    case Qt::Key_Right: keys_.Right(); break;
    case Qt::Key_Space:
    case Qt::Key_Return:
    case Qt::Key_Enter: keys_.PickUpOrPutDown(); break;
    case Qt::Key_Escape: keys_.Escape(); break;
    default:
      // Qt's digit keys have consecutive codes, so Key_3 - Key_0 gives 3. Another key moves
      // nothing here.
      if (key >= Qt::Key_1 && key <= Qt::Key_6) keys_.Digit(key - Qt::Key_0);
      break;
  }
  // Marked whatever the key did, so the mark comes back after a pointer press had left the
  // selection unmarked.
  pieces_.SetSelection(keys_.Selected(), keys_.Holding(), true);
  // Every key that moves pieces moves the selected one.
  if (keys_.OnScreenOrder() != before.order) cues_.PieceMoved(keys_.Selected(), keys_.Position(keys_.Selected()));
  if (speaking) {
    const TMoveReport::TState after{keys_.OnScreenOrder(), keys_.Selected(), keys_.Holding()};
    TStripAccessible::Announce(&pieces_, TMoveReport::Text(key == Qt::Key_Escape, before, after));
  }
}

}  // namespace velnor
