// Test doubles for the game's collaborators: a display that keeps each element's
// state, a random source that plays a script, and a results store in memory.
#pragma once

#include <cstdint>
#include <deque>
#include <optional>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "game/Board.h"
#include "game/GameDisplay.h"
#include "game/RandomSource.h"
#include "results/ResultsStore.h"

namespace velnor::testing {

// The display elements' states, as the main window lays them out before Start.
class FakeDisplay : public IGameDisplay {
 public:
  bool timer1 = false;
  bool timer2 = false;
  bool progressVisible = true;
  std::int32_t progressPosition = 0;
  std::int32_t progressMax = 9;
  std::string countText;
  bool checkEnabled = true;
  bool generateEnabled = true;
  std::string status[2];

  std::vector<std::string> messages;  // every ShowMessage, in order
  std::string nameToEnter;            // what the player types into the name entry
  int nameEntries = 0;
  std::vector<std::string> countTexts;  // every text lbmain showed, in order

  void SetTimerEnabled(TimerId timer, bool enabled) override;
  void SetProgressVisible(bool visible) override { progressVisible = visible; }
  void SetProgressPosition(std::int32_t position) override { progressPosition = position; }
  void SetProgressMax(std::int32_t max) override { progressMax = max; }
  void SetCountText(const std::string& text) override;
  void SetCheckEnabled(bool enabled) override { checkEnabled = enabled; }
  void SetGenerateEnabled(bool enabled) override { generateEnabled = enabled; }
  void SetStatusText(int panel, const std::string& text) override;
  void ShowMessage(const std::string& text) override { messages.push_back(text); }
  std::string AskName() override;
};

enum class Phase { Idle, Memorise, Arrange, Review };

// The phase the elements show, or nothing when they match no row of the phase table.
// Idle also needs the pattern at home, which only a board can tell.
std::optional<Phase> PhaseOf(const FakeDisplay& display, const TBoard& board);

// Plays back a list of slots, then starts again from its beginning.
class ScriptedRandom : public IRandomSource {
 public:
  explicit ScriptedRandom(std::vector<std::int32_t> slots = {0, 1, 2, 3, 4, 5}) : slots_(std::move(slots)) {}
  void SetSlots(std::vector<std::int32_t> slots) {
    slots_ = std::move(slots);
    next_ = 0;
  }
  void Reseed() override { ++reseeds; }
  std::int32_t NextSlot() override;
  int reseeds = 0;

 private:
  std::vector<std::int32_t> slots_;
  std::size_t next_ = 0;
};

// A deterministic uniform source: the same seed gives the same games.
class SeededRandom : public IRandomSource {
 public:
  explicit SeededRandom(std::uint32_t seed) : engine_(seed) {}
  void Reseed() override {}
  std::int32_t NextSlot() override { return std::uniform_int_distribution<std::int32_t>(0, 5)(engine_); }

 private:
  std::mt19937 engine_;
};

// Keeps appended records in memory; can be told to fail like a full disk.
class MemoryResults : public IResultsStore {
 public:
  std::vector<std::pair<std::string, std::int32_t>> records;
  std::optional<int> failWith;  // an errno to throw as EInOutError
  void AppendResult(std::string_view name, std::int32_t seconds) override;
};

}  // namespace velnor::testing
