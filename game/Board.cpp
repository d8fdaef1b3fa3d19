// The board's records, pair table and hit test.
#include "game/Board.h"

#include <algorithm>
#include <cassert>
#include <numeric>

namespace velnor {

namespace {

// Keeps two strips of figures and answers where they are, in what order they stand and which one
// lies under a point. A pair number indexes the table and the figures of both strips alike, so the
// same number has the same colour and kind in each. The constructor lays the strips out from the
// table; later moves and showing or hiding reach the observer only when something changed.
struct PairInfo {
  TColor colour;
  TShapeType kind;
};

// Pair k is the form's Shape(k+1) in the pattern and Shape(k+6) among the pieces, but for
// the purple pair: Shape11 and Shape12.
constexpr std::array<PairInfo, kPairs> kPairTable{{
    {TColor::clRed, TShapeType::stSquare},
    {TColor::clLime, TShapeType::stCircle},
    {TColor::clBlue, TShapeType::stRoundSquare},
    {TColor::clYellow, TShapeType::stCircle},
    {TColor::clBtnHighlight, TShapeType::stSquare},
    {TColor::clPurple, TShapeType::stRoundSquare},
}};

// The range is checked by assert alone, so a build with NDEBUG relies on the caller for it.
const PairInfo& Pair(int pair) {
  assert(pair >= 0 && pair < kPairs);
  return kPairTable[static_cast<std::size_t>(pair)];
}

}  // namespace

TRgb DefaultRgb(TColor colour) {
  switch (colour) {
    case TColor::clRed: return {255, 0, 0};
    case TColor::clLime: return {0, 255, 0};
    case TColor::clBlue: return {0, 0, 255};
    case TColor::clYellow: return {255, 255, 0};
    case TColor::clBtnHighlight: return {255, 255, 255};
    case TColor::clPurple: return {128, 0, 128};
  }
  // Reached only by a value outside the enumeration, which comes out black.
  return {0, 0, 0};
}

TColor PairColour(int pair) { return Pair(pair).colour; }
TShapeType PairKind(int pair) { return Pair(pair).kind; }

TFigureOutline FigureOutline(const TShape& figure) {
  // The figure is drawn in the largest square that fits, centred across the width and set at the
  // top. A box 60 wide and 40 high would give side 40, inset 10 and a rounded corner of 10.
  constexpr std::int32_t side = kFigureWidth < kFigureHeight ? kFigureWidth : kFigureHeight;
  constexpr std::int32_t inset = (kFigureWidth - side) / 2;
  const std::int32_t corner = figure.Shape == TShapeType::stRoundSquare ? side / 4 : 0;
  return {{inset, 0, side, side}, figure.Shape, corner};
}

TBoard::TBoard() {
  for (auto& strip : strips_) {
    for (int k = 0; k < kPairs; ++k) {
      strip.figures[static_cast<std::size_t>(k)] = {SlotLeft(k), kSlotTop, PairColour(k), PairKind(k)};
    }
  }
  StripOf(StripId::pn1).visible = true;
  StripOf(StripId::pn2).visible = false;
}

const TShape& TBoard::Figure(StripId strip, int pair) const {
  assert(pair >= 0 && pair < kPairs);
  return StripOf(strip).figures[static_cast<std::size_t>(pair)];
}

void TBoard::SetPos(StripId strip, int pair, std::int32_t left, std::int32_t top) {
  assert(pair >= 0 && pair < kPairs);
  TShape& figure = StripOf(strip).figures[static_cast<std::size_t>(pair)];
  if (figure.Left == left && figure.Top == top) return;
  // Taken before the move, since the observer is called with the new position already stored and
  // could not learn the old box from the figure.
  const TRect before = figure.Box();
  figure.Left = left;
  figure.Top = top;
  if (observer_) observer_->FigureMoved(strip, pair, before);
}

void TBoard::SetLeft(StripId strip, int pair, std::int32_t left) {
  SetPos(strip, pair, left, Figure(strip, pair).Top);
}

void TBoard::SetTop(StripId strip, int pair, std::int32_t top) {
  SetPos(strip, pair, Figure(strip, pair).Left, top);
}

bool TBoard::Visible(StripId strip) const { return StripOf(strip).visible; }

void TBoard::SetVisible(StripId strip, bool visible) {
  Strip& s = StripOf(strip);
  if (s.visible == visible) return;
  s.visible = visible;
  if (observer_) observer_->StripVisibilityChanged(strip, visible);
}

TRect TBoard::StripRect(StripId strip) {
  return {24, strip == StripId::pn1 ? 32 : 112, kStripWidth, kStripHeight};
}

std::array<int, kPairs> TBoard::OnScreenOrder(StripId strip) const {
  const Strip& s = StripOf(strip);
  std::array<int, kPairs> order{};
  std::iota(order.begin(), order.end(), 0);
  // Lefts of 50, 10 and 30 for pairs 0, 1 and 2 give the order 1, 2, 0. The stable sort keeps
  // figures with equal Left in pair order.
  std::stable_sort(order.begin(), order.end(), [&s](int a, int b) {
    return s.figures[static_cast<std::size_t>(a)].Left < s.figures[static_cast<std::size_t>(b)].Left;
  });
  return order;
}

std::optional<int> TBoard::HitTest(StripId strip, TPoint p) const {
  const Strip& s = StripOf(strip);
  if (!s.visible) return std::nullopt;
  // Going down from the last pair, the higher number wins where boxes overlap. The whole box
  // counts, even the corners outside a circle.
  for (int k = kPairs - 1; k >= 0; --k) {
    if (s.figures[static_cast<std::size_t>(k)].Box().Contains(p)) return k;
  }
  return std::nullopt;
}

}  // namespace velnor
