// Dragging pieces: the grab point follows the pointer and the piece stays in its strip.
#include "game/PieceDrag.h"

#include <gtest/gtest.h>

namespace velnor {
namespace {

constexpr TPoint kFrame{219, 128};

// A press on pair 2 (home: Left 128, Top 8) at a point inside it, then one move.
struct DragCase {
  const char* what;
  TPoint press;  // screen
  TPoint move;   // screen
  TPoint frameAtMove;
  std::int32_t left, top;
};

void PrintTo(const DragCase& c, std::ostream* os) { *os << c.what; }

class PieceDragMoveTest : public ::testing::TestWithParam<DragCase> {};

TEST_P(PieceDragMoveTest, MovesByThePointersDisplacementAndClamps) {
  const DragCase& c = GetParam();
  TBoard board;
  TPieceDrag drag(board);
  drag.Shape6MouseDown(2, c.press, kFrame);
  drag.Shape6MouseMove(2, c.move, c.frameAtMove);
  EXPECT_EQ(board.Figure(StripId::pn2, 2).Left, c.left);
  EXPECT_EQ(board.Figure(StripId::pn2, 2).Top, c.top);
}

// Press at screen (400, 300): GrabX = 400 - 219 - 128 = 53, GrabY = 300 - 128 - 8 = 164.
INSTANTIATE_TEST_SUITE_P(
    Cases, PieceDragMoveTest,
    ::testing::Values(DragCase{"still", {400, 300}, {400, 300}, kFrame, 128, 8},
                      DragCase{"right_and_up", {400, 300}, {437, 295}, kFrame, 165, 3},
                      DragCase{"exact_left_edge", {400, 300}, {272, 300}, kFrame, 0, 8},
                      DragCase{"past_left_edge", {400, 300}, {271, 300}, kFrame, 1, 8},
                      DragCase{"far_left", {400, 300}, {-5000, 300}, kFrame, 1, 8},
                      DragCase{"exact_right_edge", {400, 300}, {584, 300}, kFrame, 312, 8},
                      DragCase{"past_right_edge", {400, 300}, {585, 300}, kFrame, 311, 8},
                      DragCase{"exact_top_edge", {400, 300}, {400, 292}, kFrame, 128, 0},
                      DragCase{"past_top_edge", {400, 300}, {400, 291}, kFrame, 128, 1},
                      DragCase{"exact_bottom_edge", {400, 300}, {400, 308}, kFrame, 128, 16},
                      DragCase{"past_bottom_edge", {400, 300}, {400, 309}, kFrame, 128, 15},
                      DragCase{"far_corner", {400, 300}, {9000, 9000}, kFrame, 311, 15},
                      DragCase{"extreme_coordinates", {400, 300}, {INT32_MIN, INT32_MAX}, kFrame, 1, 15},
                      // The window moved since the press: the piece keeps its place
                      // relative to the frame, not to the pointer.
                      DragCase{"window_moved", {400, 300}, {410, 300}, {229, 128}, 128, 8}),
    [](const auto& info) { return std::string(info.param.what); });

TEST(PieceDrag, MoveWithoutAPressLeavesThePieceAlone) {
  TBoard board;
  TPieceDrag drag(board);
  drag.Shape6MouseMove(0, {1000, 1000}, kFrame);
  EXPECT_EQ(board.Figure(StripId::pn2, 0).Left, 16);
  drag.Shape6MouseDown(0, {260, 150}, kFrame);
  drag.Shape6MouseUp(0);
  drag.Shape6MouseMove(0, {1000, 1000}, kFrame);
  EXPECT_EQ(board.Figure(StripId::pn2, 0).Left, 16);
  EXPECT_FALSE(drag.Dragging());
}

TEST(PieceDrag, GrabPointIsKeptSoThePieceFollowsBackFromBeyondAnEdge) {
  TBoard board;
  TPieceDrag drag(board);
  drag.Shape6MouseDown(5, {219 + 296 + 10, 128 + 8 + 20}, kFrame);
  EXPECT_EQ(drag.GrabX(), 10);
  EXPECT_EQ(drag.GrabY(), 20);
  drag.Shape6MouseMove(5, {2000, 128 + 8 + 20}, kFrame);
  EXPECT_EQ(board.Figure(StripId::pn2, 5).Left, 311);
  drag.Shape6MouseMove(5, {219 + 100 + 10, 128 + 4 + 20}, kFrame);
  EXPECT_EQ(board.Figure(StripId::pn2, 5).Left, 100);
  EXPECT_EQ(board.Figure(StripId::pn2, 5).Top, 4);
}

TEST(PieceDrag, TwoPiecesDroppedOnOneSpotLeaveTheHigherPairOnTop) {
  TBoard board;
  board.SetVisible(StripId::pn2, true);
  TPieceDrag drag(board);
  for (int pair : {3, 1}) {
    const TShape& piece = board.Figure(StripId::pn2, pair);
    drag.Shape6MouseDown(pair, {kFrame.x + piece.Left, kFrame.y + piece.Top}, kFrame);
    drag.Shape6MouseMove(pair, {kFrame.x + 150, kFrame.y + 10}, kFrame);
    drag.Shape6MouseUp(pair);
  }
  EXPECT_EQ(board.Figure(StripId::pn2, 1).Left, board.Figure(StripId::pn2, 3).Left);
  EXPECT_EQ(board.HitTest(StripId::pn2, {160, 20}), 3);
}

}  // namespace
}  // namespace velnor
