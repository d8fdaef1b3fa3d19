// The figures kept beside the history's games, per player and for everyone: kept up to date by each game written, read by the statistics.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "results/HistoryFigures.h"
#include "results/HistoryStore.h"
#include "results/HistoryTally.h"
#include "results/SqlStatement.h"

namespace velnor {

// A game's columns played_at, level, score, seconds, mode, shown_ms, time_ms, from column
// on, as the statistics read them (THistoryEntry).
THistoryEntry EntryOfRow(const TSqlStatement& row, int column);
TGameMode ModeOfRow(const TSqlStatement& row, int column);

// The summary tables of a version 5 history (Schema): a THistoryTally per player and one of
// everyone's (summary_players, summary_kinds), each game's row in its kind's sequences
// (summary_games), the gaps between days (summary_gaps), and the mark (summary_mark: the
// last game summed and the games counted) that says they are up to date. Triggers on the
// games take the mark away when a game is changed, removed or put in before the last one
// summed, by any program: then they are made again from the games (Rebuild).
//
// Over a connection the history store holds, within its transactions: Keep and Rebuild in
// a write transaction, Figures in a read one. Failures go to fail; kept figures that do not
// hold together throw EStale.
class THistorySummary {
 public:
  class EStale {};

  // The statements that add the tables to a version 4 schema.
  static const std::string& Schema();

  THistorySummary(sqlite3* db, const TSqlFail& fail);

  // The mark is there and names the last game: Keep may go on from it.
  bool Fresh();
  // Adds the games written after the mark.
  void Keep();
  // Makes every table again from the games.
  void Rebuild();
  // Takes the mark away, so that the next game written makes them again.
  void Spoil();

  // Why Figures gave none: kept figures that do not hold together (Spoil them), or
  // figures they cannot give (a history whose dates go back).
  enum class TMissing { None, Stale, NotKept };
  // The figures of the player(s) from since on, as FiguresOf gives them from every game;
  // nullopt when the kept ones cannot give them, and missing says why.
  std::optional<THistoryFigures> Figures(const TNameFilter& player, std::int64_t since, std::int64_t now,
                                         const THistoryStatistics::TDayOf& dayOf, TMissing& missing);

 private:
  struct TKept {
    std::int64_t filter = 0;
    THistoryTally tally;
    // Its rows in summary_gaps.
    std::int64_t gaps = 0;
  };
  struct TMark {
    std::int64_t lastId = 0;
    std::int64_t games = 0;
  };
  struct TSums {
    std::int64_t score = 0;
    std::int64_t value = 0;
    std::int64_t perfect = 0;
  };

  std::optional<TMark> Mark();
  std::int64_t LastId();
  // The kept tally of the player (everyone's for nullopt); throws EStale for one unsound.
  std::optional<TKept> Load(const TNameFilter& player);
  void Save(const TNameFilter& player, const TKept& kept);
  // The checks kept with a player's row and a kind's (see TRowCheck).
  static std::int64_t PlayerCheck(const TNameFilter& player, const TKept& kept, const std::string& runs,
                                  const std::string& staircase);
  static std::int64_t KindCheck(std::int64_t filter, std::size_t kind, const TKindTally& tally, const std::string& bests);
  void AddAfter(std::int64_t lastId, std::int64_t games);
  TTallyRow Row(std::int64_t filter, std::size_t kind, std::int64_t number);
  // The first of a kind's games (from 1) played at since or later; games + 1 for none.
  std::int64_t FirstFrom(std::int64_t filter, std::size_t kind, std::int64_t games, std::int64_t since);
  std::int64_t DaysInARow(const TKept& kept, std::int64_t now, const THistoryStatistics::TDayOf& dayOf);
  std::vector<TChartPoint> Points(std::int64_t filter, std::size_t kind, const TKindTally& tally, std::int64_t first);

  sqlite3* db_;
  const TSqlFail& fail_;
  std::vector<TSqlStatement> statements_;
};

}  // namespace velnor
