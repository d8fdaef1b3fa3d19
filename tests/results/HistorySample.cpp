// Writes a sample game history for pictures and trying the statistics window:
//   velnor_history_sample FILE [GAMES [PLAYERS]]
// Three players (or the first PLAYERS of them) over some weeks, getting faster and surer as
// they go; then Аня trains, her showing time following the staircase.
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

#include "game/Staircase.h"
#include "results/HistoryError.h"
#include "results/HistoryStore.h"

namespace {

class TStartClock : public velnor::IClock {
 public:
  std::chrono::system_clock::time_point Now() override { return std::chrono::sys_seconds{std::chrono::seconds{1797321600}}; }
};

}  // namespace

int main(int argc, char* argv[]) {
  if (argc < 2) {
    std::fputs("usage: velnor_history_sample FILE [GAMES [PLAYERS]]\n", stderr);
    return 2;
  }
  const int count = argc > 2 ? std::atoi(argv[2]) : 120;
  const char* names[] = {"Аня", "Борис", "Вера"};
  const auto players = static_cast<unsigned>(argc > 3 ? std::clamp(std::atoi(argv[3]), 1, 3) : 3);
  std::mt19937 random(7);
  std::vector<velnor::THistoryGame> games;
  // A long history is played more often, so that it ends before the clock's today and its
  // dates stay within the clock's range.
  const bool longer = count > 10000;
  const unsigned spread = longer ? 10 : 60 * 12;
  auto at = std::chrono::sys_seconds{std::chrono::seconds{1797321600}} -
            (longer ? std::chrono::minutes(11 * static_cast<std::int64_t>(count)) : std::chrono::hours(24 * 42));
  for (int i = 0; i < count; ++i) {
    at += std::chrono::minutes(5 + random() % spread);
    const double progress = static_cast<double>(i) / count;
    const auto level = static_cast<std::int32_t>(progress < 0.4 ? 8 : progress < 0.75 ? 6 : 4);
    const int score = std::min(6, static_cast<int>(2 + progress * 4 + random() % 3));
    const auto seconds = static_cast<std::int32_t>(45 - progress * 25 + random() % 15);
    games.push_back({velnor::FormatUtc(at), level, score, seconds,
                     score == 6 ? std::optional<std::string>(names[random() % players]) : std::nullopt});
  }
  // A player whose chance of a perfect game rises with the showing time, even at about 3 s.
  velnor::TStaircase staircase;
  for (int i = 0; i < count / 3; ++i) {
    at += std::chrono::minutes(3 + random() % (longer ? 10 : 30));
    const double shown = staircase.ShowingMs();
    const bool perfect = std::uniform_real_distribution<double>(0, 1)(random) < 1 / (1 + std::exp(-(shown - 3000) / 600));
    const auto ms = static_cast<std::int64_t>(9000 + random() % 9000);
    games.push_back({velnor::FormatUtc(at), 0, perfect ? 6 : static_cast<int>(3 + random() % 3),
                     static_cast<std::int32_t>(ms / 1000), std::nullopt, false, std::string(names[0]),
                     velnor::TGameMode::Training, static_cast<std::int64_t>(shown), ms});
    staircase.Record(perfect);
  }
  TStartClock clock;
  try {
    velnor::THistoryStore(argv[1], clock).AddAll(games);
  } catch (const velnor::EHistoryError& error) {
    std::fprintf(stderr, "velnor_history_sample: %s\n", error.what());
    return 1;
  }
  return 0;
}
