// Arranging pieces from the keyboard: the rules as a table, and random key sequences.
#include "game/PieceKeys.h"

#include <gtest/gtest.h>

#include <random>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace velnor {
namespace {

// Records every move the board reports, as the window's observer would see it.
class MoveLog : public IBoardObserver {
 public:
  void FigureMoved(StripId strip, int pair, TRect) override { moves.push_back({strip, pair}); }
  void StripVisibilityChanged(StripId, bool) override {}
  std::vector<std::pair<StripId, int>> moves;
};

// Keys as words: L R (arrows), P (Space/Enter), E (Escape), 1..6 (digits); G3 is a
// pointer press on pair 3.
void Press(TPieceKeys& keys, const std::string& sequence) {
  std::istringstream words(sequence);
  for (std::string key; words >> key;) {
    if (key == "L") keys.Left();
    else if (key == "R") keys.Right();
    else if (key == "P") keys.PickUpOrPutDown();
    else if (key == "E") keys.Escape();
    else if (key[0] == 'G') keys.PointerPressed(std::stoi(key.substr(1)));
    else keys.Digit(std::stoi(key));
  }
}

struct Place {
  int pair;
  std::int32_t left, top;
};

struct KeyCase {
  const char* what;
  std::vector<Place> start;  // pieces moved (as by the pointer) before Begin
  const char* keys;
  std::array<std::int32_t, kPairs> lefts;  // of pairs 0..5 afterwards
  std::array<std::int32_t, kPairs> tops;
  int selected;
  bool holding;
};

void PrintTo(const KeyCase& c, std::ostream* os) { *os << c.what; }

constexpr std::array<std::int32_t, kPairs> kHome{16, 72, 128, 184, 240, 296};
constexpr std::array<std::int32_t, kPairs> kTop8{8, 8, 8, 8, 8, 8};

class PieceKeysRuleTest : public ::testing::TestWithParam<KeyCase> {};

TEST_P(PieceKeysRuleTest, KeysMoveThePiecesAsTheRulesSay) {
  const KeyCase& c = GetParam();
  TBoard board;
  board.SetVisible(StripId::pn2, true);
  for (const Place& p : c.start) board.SetPos(StripId::pn2, p.pair, p.left, p.top);
  TPieceKeys keys(board);
  keys.Begin();
  Press(keys, c.keys);
  for (int k = 0; k < kPairs; ++k) {
    EXPECT_EQ(board.Figure(StripId::pn2, k).Left, c.lefts[static_cast<std::size_t>(k)]) << "pair " << k;
    EXPECT_EQ(board.Figure(StripId::pn2, k).Top, c.tops[static_cast<std::size_t>(k)]) << "pair " << k;
  }
  EXPECT_EQ(keys.Selected(), c.selected);
  EXPECT_EQ(keys.Holding(), c.holding);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PieceKeysRuleTest,
    ::testing::Values(
        KeyCase{"begin_selects_leftmost", {}, "", kHome, kTop8, 0, false},
        KeyCase{"begin_selects_leftmost_on_screen", {{0, 200, 8}, {3, 0, 16}}, "", {200, 72, 128, 0, 240, 296},
                {8, 8, 8, 16, 8, 8}, 3, false},
        KeyCase{"right_selects_in_screen_order", {{0, 150, 8}}, "R R", {150, 72, 128, 184, 240, 296}, kTop8, 0, false},
        KeyCase{"equal_lefts_follow_pair_order", {{4, 72, 0}}, "R R", {16, 72, 128, 184, 72, 296},
                {8, 8, 8, 8, 0, 8}, 4, false},
        KeyCase{"selection_stops_at_the_ends", {}, "L R R R R R R R R", kHome, kTop8, 5, false},
        KeyCase{"pick_up_and_put_down_moves_nothing", {}, "R P P", kHome, kTop8, 1, false},
        KeyCase{"held_piece_moves_right_by_swapping", {}, "P R R", {128, 16, 72, 184, 240, 296}, kTop8, 0, true},
        KeyCase{"held_piece_stops_at_the_last_slot", {}, "R R R R R P R R", kHome, kTop8, 5, true},
        KeyCase{"held_piece_stops_at_the_first_slot", {}, "P L", kHome, kTop8, 0, true},
        KeyCase{"put_down_keeps_the_moves", {}, "P R P L", {72, 16, 128, 184, 240, 296}, kTop8, 1, false},
        KeyCase{"escape_undoes_every_swap_of_the_hold", {}, "R R P L L E", kHome, kTop8, 2, false},
        KeyCase{"escape_after_put_down_does_nothing", {}, "P R P E", {72, 16, 128, 184, 240, 296}, kTop8, 0, false},
        KeyCase{"escape_restores_a_between_slots_place",
                {{2, 101, 3}}, "R R P R E", {16, 72, 101, 184, 240, 296}, {8, 8, 3, 8, 8, 8}, 2, false},
        KeyCase{"digit_swaps_with_the_piece_there", {}, "6", {296, 72, 128, 184, 240, 16}, kTop8, 0, false},
        KeyCase{"digit_of_its_own_slot_changes_nothing", {}, "R 2", kHome, kTop8, 1, false},
        KeyCase{"digit_while_held_is_undone_by_escape", {}, "P 4 E", kHome, kTop8, 0, false},
        KeyCase{"digits_outside_one_to_six_are_ignored", {}, "0 7", kHome, kTop8, 0, false},
        // Pair 1 left at 95 (nearest slot 1) by the pointer: it goes to a slot place and its
        // swap partner lands on the slot it counted as being in.
        KeyCase{"between_slots_counts_as_nearest", {{1, 95, 14}}, "R P R", {16, 128, 72, 184, 240, 296}, kTop8, 1, true},
        KeyCase{"midway_belongs_to_the_left_slot", {{1, 100, 8}}, "R 2", {16, 72, 128, 184, 240, 296}, kTop8, 1, false},
        KeyCase{"swap_partner_between_slots_goes_to_a_slot", {{2, 140, 0}}, "3", {128, 72, 16, 184, 240, 296}, kTop8, 0, false},
        // Pointer-stacked pieces: the uppermost one in the target slot is swapped.
        KeyCase{"stacked_target_swaps_the_uppermost", {{4, 72, 8}}, "2", {72, 72, 128, 184, 16, 296}, kTop8, 0, false},
        // At Left 0 and 312 the pieces count as in the end slots; Escape gives back exactly
        // those places, edges included.
        KeyCase{"edge_places_count_as_the_end_slots", {{0, 0, 0}, {5, 312, 16}}, "P 6 E",
                {0, 72, 128, 184, 240, 312}, {0, 8, 8, 8, 8, 16}, 0, false},
        KeyCase{"edge_place_swapped_goes_to_a_slot", {{0, 0, 0}, {5, 312, 16}}, "R R R R R 1",
                {296, 72, 128, 184, 240, 16}, kTop8, 5, false},
        KeyCase{"pointer_press_ends_the_hold_and_selects", {}, "P R G4 E", {72, 16, 128, 184, 240, 296}, kTop8, 4, false},
        KeyCase{"keys_go_on_from_the_pointers_piece", {}, "G3 R", kHome, kTop8, 4, false}),
    [](const auto& info) { return std::string(info.param.what); });

TEST(PieceKeys, NearestSlotRoundsToTheClosestSlotAndHalfwayToTheLeft) {
  const std::vector<std::pair<std::int32_t, int>> cases{
      {INT32_MIN, 0}, {-1000, 0}, {0, 0}, {16, 0}, {44, 0}, {45, 1}, {72, 1},  {100, 1},
      {101, 2},       {128, 2},   {212, 3}, {213, 4}, {268, 4}, {269, 5}, {312, 5}, {INT32_MAX, 5}};
  for (const auto& [left, slot] : cases) EXPECT_EQ(TPieceKeys::NearestSlot(left), slot) << "Left " << left;
}

TEST(PieceKeys, HiddenStripTakesNoKeys) {
  TBoard board;
  TPieceKeys keys(board);
  keys.Begin();
  Press(keys, "P R 6 L E");
  for (int k = 0; k < kPairs; ++k) EXPECT_EQ(board.Figure(StripId::pn2, k).Left, SlotLeft(k));
  EXPECT_FALSE(keys.Holding());
  EXPECT_EQ(keys.Selected(), 0);
}

TEST(PieceKeys, MovesGoThroughTheBoardsObserverForOnlyTheMovedPieces) {
  TBoard board;
  MoveLog log;
  board.SetVisible(StripId::pn2, true);
  board.SetObserver(&log);
  TPieceKeys keys(board);
  keys.Begin();
  Press(keys, "P R");  // pair 0 and pair 1 swap
  EXPECT_EQ(log.moves, (std::vector<std::pair<StripId, int>>{{StripId::pn2, 1}, {StripId::pn2, 0}}));
  log.moves.clear();
  Press(keys, "E");
  EXPECT_EQ(log.moves, (std::vector<std::pair<StripId, int>>{{StripId::pn2, 0}, {StripId::pn2, 1}}));
}

// Any key sequence from the home arrangement keeps six pieces in six distinct slot
// places, within the strip; the selection and the held piece stay one of the six.
TEST(PieceKeys, RandomKeySequencesKeepSixDistinctSlots) {
  const std::vector<std::string> words{"L", "R", "P", "E", "G0", "G5", "0", "1", "2", "3", "4", "5", "6", "7"};
  std::mt19937 engine(20261215);
  for (int run = 0; run < 300; ++run) {
    TBoard board;
    board.SetVisible(StripId::pn2, true);
    TPieceKeys keys(board);
    keys.Begin();
    std::string sequence;
    for (int step = 0; step < 60; ++step) {
      const std::string& key = words[std::uniform_int_distribution<std::size_t>(0, words.size() - 1)(engine)];
      sequence += key + " ";
      Press(keys, key);
      std::set<std::int32_t> lefts;
      for (int k = 0; k < kPairs; ++k) {
        const TShape& piece = board.Figure(StripId::pn2, k);
        ASSERT_GE(piece.Left, 0) << sequence;
        ASSERT_LE(piece.Left, kMaxLeft) << sequence;
        ASSERT_GE(piece.Top, 0) << sequence;
        ASSERT_LE(piece.Top, kMaxTop) << sequence;
        ASSERT_EQ(piece.Top, kSlotTop) << sequence;
        ASSERT_EQ(SlotLeft(TPieceKeys::NearestSlot(piece.Left)), piece.Left) << sequence;
        lefts.insert(piece.Left);
      }
      ASSERT_EQ(lefts.size(), 6u) << sequence;
      ASSERT_GE(keys.Selected(), 0);
      ASSERT_LT(keys.Selected(), kPairs);
    }
  }
}

}  // namespace
}  // namespace velnor
