// The answer's slide and its telling.
#include "windows/main/AnswerShowing.h"

#include <QAccessible>
#include <QApplication>
#include <QStringList>
#include <QStyle>
#include <QWidget>
#include <map>

#include "game/Board.h"
#include "game/Game.h"
#include "windows/access/FigureAccessible.h"
#include "windows/access/StripAccessible.h"
#include "windows/main/LastPress.h"
#include "windows/main/PieceKeyboard.h"
#include "windows/main/StripPanel.h"

namespace velnor {

bool TAnswerShowing::AnimationsOff() const {
  return !QApplication::isEffectEnabled(Qt::UI_General) ||
         window_.style()->styleHint(QStyle::SH_Widget_Animation_Duration, nullptr, &window_) == 0;
}

void TAnswerShowing::Show() {
  std::map<int, TPoint> from;
  for (int k = 0; k < kPairs; ++k) from[k] = {board_.Figure(StripId::pn2, k).Left, board_.Figure(StripId::pn2, k).Top};
  if (!game_.ShowAnswer()) return;
  for (int k = 0; k < kPairs; ++k) {
    const TShape& piece = board_.Figure(StripId::pn2, k);
    if (from[k] == TPoint{piece.Left, piece.Top}) from.erase(k);
  }
  pieces_.SlideFrom(from, AnimationsOff() ? 0 : kSlideMs);
  if (!QAccessible::isActive()) return;
  // Told once the menu that chose it has given the focus back, or a screen reader, still
  // busy with the menu's closing, lets the telling pass unheard.
  QMetaObject::invokeMethod(
      &pieces_,
      [this] {
        if (!pieces_.isVisible()) return;
        QStringList names;
        for (int pair : board_.OnScreenOrder(StripId::pn2)) names << TFigureAccessible::FigureName(pair);
        // The pieces take the focus, so that the order is heard from them.
        keyboard_.Begin(lastPress_.ByKeys());
        //: Told to a screen reader when Игра → Показать ответ has put the pieces in order; %1 the pieces from the left.
        TStripAccessible::Announce(&pieces_, tr("ответ: %1").arg(names.join(tr(", "))));
      },
      Qt::QueuedConnection);
}

}  // namespace velnor
