// Whether a history's kept summaries give the figures worked out from every game, for the tests and the fuzz target.
#pragma once

#include <cstdint>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "results/HistoryFigures.h"
#include "results/HistoryStatistics.h"
#include "results/HistoryStore.h"

namespace velnor::test {

// What was looked at: how many readings, and how many the summaries gave.
struct TAgreement {
  std::optional<std::string> disagreement;
  int readings = 0;
  int summarised = 0;
};

// Figures (the summaries where they can) against FiguresOf every game, for everyone, each
// player given and each period's first second and moment now; dayOf is the calendar.
inline TAgreement SummaryAgreement(THistoryStore& store, const std::vector<std::optional<std::string>>& players,
                                   const std::vector<std::int64_t>& sinces, const std::vector<std::int64_t>& nows,
                                   const THistoryStatistics::TDayOf& dayOf) {
  TAgreement agreement;
  for (const std::optional<std::string>& player : players) {
    const std::vector<THistoryEntry> entries = store.Entries(player);
    for (const std::int64_t since : sinces) {
      const THistoryStatistics statistics(entries, since);
      for (const std::int64_t now : nows) {
        const THistoryFigures expected =
            FiguresOf(statistics, static_cast<std::int64_t>(entries.size()), player.has_value(), now, dayOf);
        const THistoryFigures read = store.Figures(player, since, now, dayOf);
        ++agreement.readings;
        if (store.Summarised()) ++agreement.summarised;
        if (read == expected || agreement.disagreement) continue;
        std::ostringstream said;
        said << "player " << player.value_or("(everyone)") << ", since " << since << ", now " << now << ":";
        if (read.recorded != expected.recorded) said << " recorded " << read.recorded << " not " << expected.recorded;
        if (read.games != expected.games) said << " games " << read.games << " not " << expected.games;
        if (read.longestPerfectRun != expected.longestPerfectRun) {
          said << " longest run " << read.longestPerfectRun << " not " << expected.longestPerfectRun;
        }
        if (read.daysInARow != expected.daysInARow) said << " days " << read.daysInARow << " not " << expected.daysInARow;
        for (std::size_t i = 0; i < expected.levels.size() && i < read.levels.size(); ++i) {
          if (!(read.levels[i] == expected.levels[i])) said << " level " << expected.levels[i].level << " differs";
        }
        if (read.levels.size() != expected.levels.size()) said << " levels' count differs";
        if (read.points != expected.points) said << " points differ";
        if (!(read.training == expected.training)) said << " training differs";
        if (read.showing != expected.showing) said << " showing differs";
        if (read.threshold != expected.threshold) said << " threshold differs";
        agreement.disagreement = said.str();
      }
    }
  }
  return agreement;
}

}  // namespace velnor::test
