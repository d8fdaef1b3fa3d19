// The sentence for a move of the keys.
#include "windows/access/MoveReport.h"

#include <QStringList>
#include <algorithm>

#include "windows/access/FigureAccessible.h"

namespace velnor {

namespace {

int PlaceOf(const std::array<int, kPairs>& order, int pair) {
  return static_cast<int>(std::find(order.begin(), order.end(), pair) - order.begin()) + 1;
}

}  // namespace

QString TMoveReport::Text(bool escape, const TState& before, const TState& after) {
  if (after.selected != before.selected) return QString();
  QStringList parts;
  if (!before.holding && after.holding) {
    //: A screen reader after Space or Enter picked the selected piece up.
    parts << tr("взят");
  } else if (before.holding && !after.holding) {
    if (escape) {
      //: A screen reader after Escape put the held piece back where it was picked up, and the pieces it displaced.
      parts << tr("возвращён");
    } else {
      //: A screen reader after Space or Enter put the held piece down.
      parts << tr("поставлен");
    }
  }
  for (int pair : after.order) {
    const int place = PlaceOf(after.order, pair);
    if (pair != after.selected && place != PlaceOf(before.order, pair)) parts << TFigureAccessible::PieceName(pair, place);
  }
  // A piece can only change places with another, so no other moved means nothing moved.
  //: A screen reader after a key that moved no piece and neither picked one up nor put one down.
  if (parts.isEmpty()) parts << tr("без изменений");
  //: Between the parts of what a screen reader says after a move.
  return parts.join(tr("; "));
}

QString TMoveReport::DropText(int dropped, const std::array<int, kPairs>& places) {
  QStringList covered;
  for (int pair = 0; pair < kPairs; ++pair) {
    if (pair != dropped && places[static_cast<std::size_t>(pair)] == places[static_cast<std::size_t>(dropped)])
      covered << TFigureAccessible::FigureName(pair);
  }
  //: A screen reader after the pointer dropped a piece where no other stands.
  if (covered.isEmpty()) return tr("поставлен");
  //: A screen reader after the pointer dropped a piece over others in the same place: %1 their names.
  return tr("поставлен, закрывает %1").arg(covered.join(QStringLiteral(", ")));
}

}  // namespace velnor
