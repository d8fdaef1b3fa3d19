// Dragging pieces: the grab point follows the pointer and the piece stays in its strip.
#include "game/PieceDrag.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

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

// Which piece the pointer's events go to. Pairs 0 and 3 start at Left 16 and 184.
struct PointerStep {
  enum Kind { Press, PressWithOthers, Move, MoveNoButton, Release, ReleaseOthersDown, Lost } kind;
  TPoint at;  // in pn2's pixels: where a press lands, or where the pointer moves to
};

struct PointerCase {
  const char* what;
  std::vector<PointerStep> steps;
  std::int32_t left0, left3;
  std::optional<int> held;
};

void PrintTo(const PointerCase& c, std::ostream* os) { *os << c.what; }

// One step on a strip at (0, 0) of a frame at (0, 0): strip pixels are screen pixels.
// Returns the swap a release made.
std::optional<TPieceSwap> Apply(TPieceDrag& drag, const PointerStep& step) {
  switch (step.kind) {
    case PointerStep::Press:
    case PointerStep::PressWithOthers:
      drag.PointerPress(step.at, step.kind == PointerStep::PressWithOthers, step.at, {0, 0});
      break;
    case PointerStep::Move:
    case PointerStep::MoveNoButton:
      drag.PointerMove(step.kind == PointerStep::Move, step.at, {0, 0});
      break;
    case PointerStep::Release:
    case PointerStep::ReleaseOthersDown:
      return drag.PointerRelease(step.kind == PointerStep::ReleaseOthersDown);
    case PointerStep::Lost:
      drag.PointerLost();
      break;
  }
  return std::nullopt;
}

class PieceDragPointerTest : public ::testing::TestWithParam<PointerCase> {};

TEST_P(PieceDragPointerTest, ThePressTakesThePieceAndEveryButtonKeepsIt) {
  const PointerCase& c = GetParam();
  TBoard board;
  board.SetVisible(StripId::pn2, true);
  TPieceDrag drag(board);
  for (const PointerStep& step : c.steps) Apply(drag, step);
  EXPECT_EQ(board.Figure(StripId::pn2, 0).Left, c.left0);
  EXPECT_EQ(board.Figure(StripId::pn2, 3).Left, c.left3);
  EXPECT_EQ(drag.Held(), c.held);
  EXPECT_EQ(drag.Dragging(), c.held.has_value());
}

using S = PointerStep;
constexpr TPoint kOn0{30, 30}, kOn3{200, 30}, kEmpty{110, 4};

INSTANTIATE_TEST_SUITE_P(
    Cases, PieceDragPointerTest,
    ::testing::Values(
        PointerCase{"press_move_release", {{S::Press, kOn0}, {S::Move, {40, 30}}, {S::Release, {}}}, 26, 184, {}},
        // The release went to a modal box: the next press takes the piece under it.
        PointerCase{"release_lost_then_press_on_another",
                    {{S::Press, kOn0}, {S::Move, {40, 30}}, {S::Press, kOn3}, {S::Move, {220, 30}}},
                    26, 204, 3},
        PointerCase{"release_lost_then_press_on_nothing",
                    {{S::Press, kOn0}, {S::Move, {40, 30}}, {S::Press, kEmpty}, {S::Move, {150, 4}}},
                    26, 184, {}},
        PointerCase{"release_lost_then_a_buttonless_move",
                    {{S::Press, kOn0}, {S::Move, {40, 30}}, {S::MoveNoButton, {90, 30}}}, 26, 184, {}},
        PointerCase{"pointer_lost", {{S::Press, kOn0}, {S::Lost, {}}, {S::Move, {90, 30}}}, 16, 184, {}},
        // With a button down, further presses and releases belong to the held piece.
        // (Piece 0 is dragged over piece 3, which lies above it there.)
        PointerCase{"second_button_over_another_piece",
                    {{S::Press, kOn0}, {S::Move, kOn3}, {S::PressWithOthers, kOn3}, {S::ReleaseOthersDown, {}},
                     {S::Move, {60, 30}}},
                    46, 184, 0},
        PointerCase{"second_button_then_both_released",
                    {{S::Press, kOn0}, {S::PressWithOthers, kOn3}, {S::ReleaseOthersDown, {}}, {S::Release, {}},
                     {S::Move, {50, 30}}},
                    16, 184, {}},
        // A second button first pressed on nothing, then on a piece, takes that piece.
        PointerCase{"first_press_on_nothing", {{S::Press, kEmpty}, {S::PressWithOthers, kOn3}, {S::Move, {210, 30}}},
                    16, 194, 3}),
    [](const auto& info) { return std::string(info.param.what); });

// Swap on drop. Pieces start home: pair k at Left 16 + 56k, Top 8; a press at (x, 30)
// takes the piece there, and a move carries it by the pointer's displacement.
struct SwapCase {
  const char* what;
  bool on;
  std::vector<std::pair<int, TPoint>> setup;  // pieces placed before the drag
  std::vector<PointerStep> steps;
  std::vector<std::pair<int, TPoint>> expected;  // where pieces end
  std::optional<TPieceSwap> swap;                // what the last release returned
};

void PrintTo(const SwapCase& c, std::ostream* os) { *os << c.what; }

class PieceDragSwapTest : public ::testing::TestWithParam<SwapCase> {};

TEST_P(PieceDragSwapTest, ADropOverAPieceTradesPlacesWithIt) {
  const SwapCase& c = GetParam();
  TBoard board;
  board.SetVisible(StripId::pn2, true);
  for (const auto& [pair, at] : c.setup) board.SetPos(StripId::pn2, pair, at.x, at.y);
  TPieceDrag drag(board);
  EXPECT_FALSE(drag.SwapOnDrop());  // off at first
  drag.SetSwapOnDrop(c.on);
  std::optional<TPieceSwap> swap;
  for (const PointerStep& step : c.steps) {
    if (std::optional<TPieceSwap> made = Apply(drag, step)) swap = made;
  }
  for (const auto& [pair, at] : c.expected) {
    EXPECT_EQ(board.Figure(StripId::pn2, pair).Left, at.x) << "pair " << pair;
    EXPECT_EQ(board.Figure(StripId::pn2, pair).Top, at.y) << "pair " << pair;
  }
  EXPECT_EQ(swap, c.swap);
  EXPECT_FALSE(drag.Held());
}

// Pair 0 pressed at its middle (44, 30) and moved by dx: it lands at Left 16 + dx.
std::vector<PointerStep> Carry0(std::int32_t dx, std::int32_t dy = 0) {
  return {{S::Press, {44, 30}}, {S::Move, {44 + dx / 2, 30}}, {S::Move, {44 + dx, 30 + dy}}, {S::Release, {}}};
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PieceDragSwapTest,
    ::testing::Values(
        SwapCase{"off_the_pieces_bury_each_other", false, {}, Carry0(168), {{0, {184, 8}}, {3, {184, 8}}}, {}},
        SwapCase{"onto_a_piece", true, {}, Carry0(168), {{0, {184, 8}}, {3, {16, 8}}},
                 TPieceSwap{0, 3, {184, 8}, {184, 8}}},
        SwapCase{"27_pixels_short", true, {}, Carry0(141), {{0, {184, 8}}, {3, {16, 8}}, {2, {128, 8}}},
                 TPieceSwap{0, 3, {157, 8}, {184, 8}}},
        SwapCase{"midway_between_two", true, {}, Carry0(140), {{0, {156, 8}}, {2, {128, 8}}, {3, {184, 8}}}, {}},
        SwapCase{"far_from_every_piece", true, {{5, {250, 8}}}, Carry0(300), {{0, {311, 8}}, {5, {250, 8}}}, {}},
        SwapCase{"the_nearer_of_two", true, {{4, {200, 10}}}, Carry0(174),
                 {{0, {184, 8}}, {3, {16, 8}}, {4, {200, 10}}}, TPieceSwap{0, 3, {190, 8}, {184, 8}}},
        SwapCase{"of_two_as_near_the_upper", true, {{4, {196, 10}}}, Carry0(174),
                 {{0, {196, 10}}, {3, {184, 8}}, {4, {16, 8}}}, TPieceSwap{0, 4, {190, 8}, {196, 10}}},
        SwapCase{"each_keeps_the_others_top", true, {{0, {16, 2}}, {3, {184, 15}}}, Carry0(168, 6),
                 {{0, {184, 15}}, {3, {16, 2}}}, TPieceSwap{0, 3, {184, 8}, {184, 15}}},
        SwapCase{"a_click_is_no_drop", true, {{3, {30, 8}}}, {{S::Press, {20, 30}}, {S::Release, {}}},
                 {{0, {16, 8}}, {3, {30, 8}}}, {}},
        SwapCase{"back_where_it_was_pressed", true, {{3, {30, 8}}},
                 {{S::Press, {20, 30}}, {S::Move, {60, 30}}, {S::Move, {20, 30}}, {S::Release, {}}},
                 {{0, {16, 8}}, {3, {30, 8}}}, {}},
        SwapCase{"release_lost", true, {}, {{S::Press, {44, 30}}, {S::Move, {212, 30}}, {S::Lost, {}}},
                 {{0, {184, 8}}, {3, {184, 8}}}, {}},
        SwapCase{"only_the_last_release_drops", true, {},
                 {{S::Press, {44, 30}}, {S::Move, {212, 30}}, {S::PressWithOthers, {212, 30}},
                  {S::ReleaseOthersDown, {}}, {S::Release, {}}},
                 {{0, {184, 8}}, {3, {16, 8}}}, TPieceSwap{0, 3, {184, 8}, {184, 8}}}),
    [](const auto& info) { return std::string(info.param.what); });

}  // namespace
}  // namespace velnor
