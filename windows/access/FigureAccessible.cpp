// A figure's name, place and states for screen readers.
#include "windows/access/FigureAccessible.h"

#include "game/PieceKeys.h"

#include <QWidget>
#include <QWindow>
#include <algorithm>
#include <optional>

#include "game/Board.h"
#include "windows/main/StripPanel.h"

namespace velnor {

TFigureAccessible::TFigureAccessible(TStripPanel* strip, int pair) : strip_(strip), pair_(pair) {}

QString TFigureAccessible::FigureName(int pair) {
  QString shape;
  switch (PairKind(pair)) {
    //: A figure's shape, after its colour: "красный квадрат".
    case TShapeType::stSquare: shape = tr("квадрат"); break;
    //: A figure's shape, after its colour: "лаймовый круг".
    case TShapeType::stCircle: shape = tr("круг"); break;
    //: A figure's shape, after its colour: "синий скруглённый квадрат".
    case TShapeType::stRoundSquare: shape = tr("скруглённый квадрат"); break;
  }
  //: A figure's name for a screen reader: %1 its colour, %2 its shape ("красный квадрат").
  return tr("%1 %2").arg(ColourName(pair), shape);
}

QString TFigureAccessible::ColourName(int pair) {
  // The pattern is spoken by its colours alone: with the shapes it would outlast its showing.
  // Every shape's name is masculine, so one form of each colour serves them all.
  switch (PairColour(pair)) {
    //: The red square's colour, alone as the pattern is spoken when shown, or before its shape.
    case TColor::clRed: return tr("красный");
    //: The lime-green circle's colour, alone as the pattern is spoken when shown, or before its shape.
    case TColor::clLime: return tr("лаймовый");
    //: The blue rounded square's colour, alone as the pattern is spoken when shown, or before its shape.
    case TColor::clBlue: return tr("синий");
    //: The yellow circle's colour, alone as the pattern is spoken when shown, or before its shape.
    case TColor::clYellow: return tr("жёлтый");
    //: The white square's colour, alone as the pattern is spoken when shown, or before its shape.
    case TColor::clBtnHighlight: return tr("белый");
    //: The purple rounded square's colour, alone as the pattern is spoken when shown, or before its shape.
    case TColor::clPurple: return tr("фиолетовый");
  }
  return QString();
}

QString TFigureAccessible::PieceName(int pair, int place) {
  //: A piece for a screen reader: %1 its colour and shape, %2 its place from the left, %3 the number of places.
  return tr("%1, место %2 из %3").arg(FigureName(pair)).arg(place).arg(kPairs);
}

QWindow* TFigureAccessible::window() const {
  return strip_ ? strip_->window()->windowHandle() : nullptr;
}

QList<std::pair<QAccessibleInterface*, QAccessible::Relation>> TFigureAccessible::relations(
    QAccessible::Relation) const {
  return {};
}

QAccessibleInterface* TFigureAccessible::parent() const {
  return strip_ ? QAccessible::queryAccessibleInterface(strip_.data()) : nullptr;
}

QString TFigureAccessible::text(QAccessible::Text t) const {
  if (!strip_ || !strip_->isVisible()) return QString();
  if (t == QAccessible::Description) {
    if (strip_->Strip() != StripId::pn2) return QString();
    // What was just done to the piece comes first: the verdict is the piece's lasting state.
    const std::optional<bool> inPlace = strip_->ShownVerdict(pair_);
    if (!inPlace || !description_.isEmpty()) return description_;
    //: A piece's description after a check, with Настройки → Показывать ошибки on: it is in its place.
    if (*inPlace) return tr("на месте");
    //: A piece's description after a check, with Настройки → Показывать ошибки on: it is not in its place;
    //: %1 is the place (1 to 6, from the left) it belongs in.
    return tr("не на месте, его место %1").arg(strip_->RightPlace(pair_));
  }
  if (t != QAccessible::Name) return QString();
  if (strip_->Strip() == StripId::pn1) return FigureName(pair_);
  // Its place, the slot it is nearest (where the check counts it, a little past the middle
  // between two): after a drag two pieces can stand in one, and none in another.
  return PieceName(pair_, TPieceKeys::NearestSlot(strip_->Board().Figure(StripId::pn2, pair_).Left) + 1);
}

QRect TFigureAccessible::rect() const {
  if (!strip_ || !strip_->isVisible()) return QRect();
  const QRect box = ToQRect(strip_->Board().Figure(strip_->Strip(), pair_).Box());
  return QRect(strip_->mapToGlobal(box.topLeft()), box.size());
}

QAccessible::State TFigureAccessible::state() const {
  QAccessible::State state;
  if (!strip_ || !strip_->isVisible()) {
    state.invisible = true;
    state.offscreen = true;
    return state;
  }
  if (strip_->Strip() == StripId::pn2) {
    state.selectable = true;
    state.focusable = true;
    state.selected = strip_->Selected() == pair_;
    state.focused = state.selected && strip_->hasFocus();
    state.checkable = state.checked = state.selected && strip_->Held();
  } else {
    state.readOnly = true;
  }
  return state;
}

}  // namespace velnor
