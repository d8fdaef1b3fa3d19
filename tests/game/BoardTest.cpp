// The board's starting state, pair table, hit test and figure geometry.
#include "game/Board.h"

#include <gtest/gtest.h>

#include <vector>

namespace velnor {
namespace {

// Checks a fresh TBoard through its public calls: where strips and figures start, how pairs look,
// which figure a point hits, how an outline is drawn and what an observer is told. The expected
// numbers are written out as pixels, so a changed layout constant shows up here. Tests build their
// own board and share no state.
TEST(Board, StartsWithEveryFigureHomeAndOnlyThePatternShown) {
  TBoard board;
  EXPECT_TRUE(board.Visible(StripId::pn1));
  EXPECT_FALSE(board.Visible(StripId::pn2));
  for (StripId strip : {StripId::pn1, StripId::pn2}) {
    for (int k = 0; k < kPairs; ++k) {
      EXPECT_EQ(board.Figure(strip, k).Left, SlotLeft(k));
      EXPECT_EQ(board.Figure(strip, k).Top, 8);
    }
  }
  // Rectangles are left, top, width, height. The strip leaves equal margins around the figures:
  // the last slot starts at 296, and 296 + 57 + 16 = 369; vertically 8 + 49 + 8 = 65.
  EXPECT_EQ(TBoard::StripRect(StripId::pn1), (TRect{24, 32, 369, 65}));
  EXPECT_EQ(TBoard::StripRect(StripId::pn2), (TRect{24, 112, 369, 65}));
}

TEST(Board, PairTableGivesBothFiguresOfAPairTheSameLook) {
  struct Row {
    TColor colour;
    TShapeType kind;
    TRgb rgb;
  };
  // Row k describes pair k, so the order of the rows is part of what is tested.
  const Row rows[kPairs] = {
      {TColor::clRed, TShapeType::stSquare, {255, 0, 0}},
      {TColor::clLime, TShapeType::stCircle, {0, 255, 0}},
      {TColor::clBlue, TShapeType::stRoundSquare, {0, 0, 255}},
      {TColor::clYellow, TShapeType::stCircle, {255, 255, 0}},
      {TColor::clBtnHighlight, TShapeType::stSquare, {255, 255, 255}},
      {TColor::clPurple, TShapeType::stRoundSquare, {128, 0, 128}},
  };
  TBoard board;
  for (int k = 0; k < kPairs; ++k) {
    SCOPED_TRACE(k);
    for (StripId strip : {StripId::pn1, StripId::pn2}) {
      EXPECT_EQ(board.Figure(strip, k).Brush, rows[k].colour);
      EXPECT_EQ(board.Figure(strip, k).Shape, rows[k].kind);
    }
    EXPECT_EQ(DefaultRgb(rows[k].colour), rows[k].rgb);
  }
}

TEST(Board, SlotsAreOnePixelNarrowerThanAFigure) {
  const std::vector<std::int32_t> expected{16, 72, 128, 184, 240, 296};
  for (int k = 0; k < kPairs; ++k) EXPECT_EQ(SlotLeft(k), expected[static_cast<std::size_t>(k)]);
  // Slots step by 56 while a figure is 57 wide, so neighbours share one column: slot 0 covers 16
  // to 72 and slot 1 starts at 72.
  EXPECT_EQ(SlotLeft(1) - SlotLeft(0), kFigureWidth - 1);
  // The furthest position that keeps a figure inside its strip: 369 - 57 = 312 across and 65 - 49
  // = 16 down.
  EXPECT_EQ(kMaxLeft, 312);
  EXPECT_EQ(kMaxTop, 16);
}

TEST(Board, HitTestFindsTheUppermostFigureOverItsWholeBox) {
  TBoard board;
  // The second strip starts hidden, and a hidden strip reports no hit.
  board.SetVisible(StripId::pn2, true);
  struct Case {
    TPoint point;
    std::optional<int> hit;
  };
  // Boxes include their first pixel and end before left + width: slot 5 covers columns 296 to 352
  // and rows 8 to 56, so 353 and 57 miss.
  const Case cases[] = {
      {{16, 8}, 0},        // top-left pixel of slot 0
      {{72, 30}, 1},       // the shared column of slots 0 and 1: the higher pair
      {{71, 30}, 0},
      {{18, 9}, 0},        // a corner outside the drawn square still takes the press
      {{15, 8}, std::nullopt},
      {{16, 7}, std::nullopt},
      {{352, 56}, 5},      // bottom-right pixel of slot 5
      {{353, 56}, std::nullopt},
      {{352, 57}, std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.point.x << "," << c.point.y);
    EXPECT_EQ(board.HitTest(StripId::pn2, c.point), c.hit);
  }
  // Stacked pieces: the higher pair is on top wherever the two overlap.
  board.SetPos(StripId::pn2, 4, 100, 10);
  // Pair 1 is moved after pair 4 to the same spot, so a hit on 4 shows that the pair number
  // decides, not the latest move.
  board.SetPos(StripId::pn2, 1, 100, 10);
  EXPECT_EQ(board.HitTest(StripId::pn2, {120, 20}), 4);
}

TEST(Board, HiddenStripTakesNoPointerInput) {
  TBoard board;
  // The same point lies on figure 0's home box in both strips, which leaves visibility as the
  // difference between the two results.
  EXPECT_EQ(board.HitTest(StripId::pn2, {20, 20}), std::nullopt);
  EXPECT_EQ(board.HitTest(StripId::pn1, {20, 20}), 0);
}

TEST(Board, FigureOutlineIsCentredAndRoundsCornersWithTheQuarterSide) {
  TBoard board;
  for (int k = 0; k < kPairs; ++k) {
    const TFigureOutline outline = FigureOutline(board.Figure(StripId::pn1, k));
    // The outline is a square with the box's height as its side, centred across the width: (57 -
    // 49) / 2 = 4.
    EXPECT_EQ(outline.bounds, (TRect{4, 0, 49, 49}));
    EXPECT_EQ(outline.kind, PairKind(k));
    // A quarter of the side in whole pixels, 49 / 4 = 12, and zero for shapes without rounded
    // corners.
    EXPECT_EQ(outline.cornerDiameter, PairKind(k) == TShapeType::stRoundSquare ? 12 : 0);
  }
}

// Stores the box before a move but drops the strip and pair, so tests must know from their own
// calls which figure moved.
struct RecordingObserver : IBoardObserver {
  std::vector<TRect> moves;
  std::vector<std::pair<StripId, bool>> shown;
  void FigureMoved(StripId, int, TRect before) override { moves.push_back(before); }
  void StripVisibilityChanged(StripId strip, bool visible) override { shown.emplace_back(strip, visible); }
};

TEST(Board, ObserverHearsOfRealChangesOnlyWithTheBoxBeforeTheMove) {
  TBoard board;
  RecordingObserver observer;
  board.SetObserver(&observer);
  board.SetPos(StripId::pn2, 2, 128, 8);  // already there
  board.SetVisible(StripId::pn1, true);   // already shown
  EXPECT_TRUE(observer.moves.empty());
  EXPECT_TRUE(observer.shown.empty());

  // Left and Top change in separate calls, so two moves are reported; the second earlier box
  // already has Left 200 but still Top 8.
  board.SetLeft(StripId::pn2, 2, 200);
  board.SetTop(StripId::pn2, 2, 0);
  // Asserted rather than expected, since the lines after it index into the list.
  ASSERT_EQ(observer.moves.size(), 2u);
  EXPECT_EQ(observer.moves[0], (TRect{128, 8, 57, 49}));
  EXPECT_EQ(observer.moves[1], (TRect{200, 8, 57, 49}));
  board.SetVisible(StripId::pn2, true);
  ASSERT_EQ(observer.shown.size(), 1u);
  EXPECT_EQ(observer.shown[0], std::make_pair(StripId::pn2, true));
}

}  // namespace
}  // namespace velnor
