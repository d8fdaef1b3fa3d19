// The board: two strips of six figures as plain records, their geometry and hit test.
#pragma once

#include <array>
#include <cstdint>
#include <optional>

namespace velnor {

// Figure kinds, named as the drawing code names them.
enum class TShapeType { stSquare, stCircle, stRoundSquare };

// Fill colours. clBtnHighlight is a system colour: the window resolves it from its
// palette; DefaultRgb gives its value in the standard scheme.
enum class TColor { clRed, clLime, clBlue, clYellow, clBtnHighlight, clPurple };

struct TRgb {
  std::uint8_t r, g, b;
  friend bool operator==(const TRgb&, const TRgb&) = default;
};

TRgb DefaultRgb(TColor colour);

enum class StripId { pn1, pn2 };  // pn1: the pattern, pn2: the player's pieces

inline constexpr int kPairs = 6;
inline constexpr std::int32_t kFigureWidth = 57;
inline constexpr std::int32_t kFigureHeight = 49;
inline constexpr std::int32_t kStripWidth = 369;
inline constexpr std::int32_t kStripHeight = 65;
inline constexpr std::int32_t kSlotTop = 8;
// The furthest a piece may sit inside its strip.
inline constexpr std::int32_t kMaxLeft = kStripWidth - kFigureWidth;   // 312
inline constexpr std::int32_t kMaxTop = kStripHeight - kFigureHeight;  // 16

// Left of slot k (0..5): 16, 72, ..., 296. The pitch is one pixel less than a
// figure's width, so neighbouring figures share a pixel column.
constexpr std::int32_t SlotLeft(int k) { return 16 + 56 * k; }

struct TPoint {
  std::int32_t x, y;
  friend bool operator==(const TPoint&, const TPoint&) = default;
};

struct TRect {
  std::int32_t left, top, width, height;
  friend bool operator==(const TRect&, const TRect&) = default;
  bool Contains(TPoint p) const {
    return p.x >= left && p.x < left + width && p.y >= top && p.y < top + height;
  }
};

// One figure; Left and Top are relative to its strip's top-left corner.
struct TShape {
  std::int32_t Left;
  std::int32_t Top;
  TColor Brush;
  TShapeType Shape;
  static constexpr std::int32_t Width = kFigureWidth;
  static constexpr std::int32_t Height = kFigureHeight;
  TRect Box() const { return {Left, Top, Width, Height}; }
};

// The outline of a figure inside its box, in box coordinates: a 49 x 49 square,
// circle or rounded square centred horizontally (columns 4..52, rows 0..48).
// cornerDiameter is the width and height of the ellipse that rounds a corner (0: none).
struct TFigureOutline {
  TRect bounds;
  TShapeType kind;
  std::int32_t cornerDiameter;
};
TFigureOutline FigureOutline(const TShape& figure);

// The pair table: pair k's colour and kind, shared by its pattern figure and piece.
TColor PairColour(int pair);
TShapeType PairKind(int pair);

// Told of every change, so that the window can redraw at once.
class IBoardObserver {
 public:
  virtual ~IBoardObserver() = default;
  // The figure moved; before is its box before the move.
  virtual void FigureMoved(StripId strip, int pair, TRect before) = 0;
  virtual void StripVisibilityChanged(StripId strip, bool visible) = 0;
};

// Both strips. Figures are kept in pair order, which is also the stacking order:
// pair 5 is drawn uppermost. Every figure starts at home (slot k for pair k);
// pn1 starts shown and pn2 hidden.
class TBoard {
 public:
  TBoard();

  void SetObserver(IBoardObserver* observer) { observer_ = observer; }

  const TShape& Figure(StripId strip, int pair) const;
  // Moving a figure never changes the stacking order.
  void SetLeft(StripId strip, int pair, std::int32_t left);
  void SetTop(StripId strip, int pair, std::int32_t top);
  void SetPos(StripId strip, int pair, std::int32_t left, std::int32_t top);

  bool Visible(StripId strip) const;
  void SetVisible(StripId strip, bool visible);

  // The strip's place in the main window's client area.
  static TRect StripRect(StripId strip);

  // The strip's pairs as they appear on screen: by Left, equal Lefts in pair order.
  std::array<int, kPairs> OnScreenOrder(StripId strip) const;

  // The uppermost figure whose whole box holds p (strip coordinates), if the
  // strip is shown: a hidden strip takes no pointer input.
  std::optional<int> HitTest(StripId strip, TPoint p) const;

 private:
  struct Strip {
    bool visible;
    std::array<TShape, kPairs> figures;
  };
  Strip& StripOf(StripId id) { return strips_[static_cast<int>(id)]; }
  const Strip& StripOf(StripId id) const { return strips_[static_cast<int>(id)]; }

  std::array<Strip, 2> strips_;
  IBoardObserver* observer_ = nullptr;
};

}  // namespace velnor
