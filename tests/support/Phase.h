// Which phase of a game the display elements show, read from a fake display and the board.
#pragma once

#include <optional>

#include "game/Board.h"
#include "tests/support/FakeDisplay.h"

namespace velnor::test {

enum class Phase { Idle, Memorise, Arrange, Review };

// The phase the elements show, or nothing when they match no row of the phase table.
// Idle also needs the pattern at home, which only a board can tell.
std::optional<Phase> PhaseOf(const TFakeDisplay& display, const TBoard& board);

}  // namespace velnor::test
