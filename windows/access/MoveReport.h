// What a screen reader is told after a key moved the pieces, or the pointer dropped one.
#pragma once

#include <QCoreApplication>
#include <QString>
#include <array>

#include "game/Board.h"

namespace velnor {

// What is said after an arrange key (TPieceKeys), beside the selected piece's own name
// and place, from the pieces before and after it: "взят" for a piece picked up,
// "поставлен" put down, "возвращён" taken back by Escape (with every piece it had
// displaced); then every other piece the key moved, with its new place
// ("синий скруглённый квадрат, место 2 из 6"). A key that moved nothing and changed no
// hold says "без изменений". When the selection moved, the text is empty: the focus
// moving to the new piece says it.
class TMoveReport {
  Q_DECLARE_TR_FUNCTIONS(TMoveReport)

 public:
  struct TState {
    std::array<int, kPairs> order{};  // the pairs of pn2 in on-screen order
    int selected = 0;
    bool holding = false;
  };

  static QString Text(bool escape, const TState& before, const TState& after);

  // What is said after the pointer dropped a piece, beside its own name and place: "поставлен",
  // and every other piece standing in that place, which it covers ("поставлен, закрывает
  // синий скруглённый квадрат"). places: each pair's place (0 to 5), the nearest slot.
  static QString DropText(int dropped, const std::array<int, kPairs>& places);
};

}  // namespace velnor
