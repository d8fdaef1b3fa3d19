// THistorySummary: the kept figures written with each game, made again when stale, and read for the statistics window.
#include "results/HistorySummary.h"

#include <sqlite3.h>

#include <algorithm>
#include <charconv>
#include <string_view>
#include <system_error>

#include "results/Clock.h"

namespace velnor {

namespace {

// Everyone's games: the filter no player has.
constexpr std::int64_t kEveryone = 0;

// The triggers tie the summaries to the games: an update or delete of a game, or an insert at or
// below last_id, drops the mark and so makes all the summaries out of date. An insert above
// last_id leaves the mark alone, since Keep can still add that game; until then Fresh sees that
// the largest id has moved on. With no mark the insert trigger compares with NULL and does
// nothing.
const char* const kSchema =
    // Player is NULL for everyone's (filter 0). Runs, staircase and bests are the tally's
    // short lists as numbers apart by spaces.
    "CREATE TABLE summary_players ("
    " filter INTEGER PRIMARY KEY, player TEXT UNIQUE, games INTEGER NOT NULL, first_at INTEGER NOT NULL,"
    " last_at INTEGER NOT NULL, ordered INTEGER NOT NULL, level_games INTEGER NOT NULL, runs TEXT NOT NULL,"
    " staircase TEXT NOT NULL, gaps INTEGER NOT NULL, check_sum INTEGER NOT NULL);"
    "CREATE TABLE summary_kinds ("
    " filter INTEGER NOT NULL, kind INTEGER NOT NULL, games INTEGER NOT NULL, score_sum INTEGER NOT NULL,"
    " value_sum INTEGER NOT NULL, perfect INTEGER NOT NULL, bests TEXT NOT NULL, check_sum INTEGER NOT NULL,"
    " PRIMARY KEY (filter, kind)) WITHOUT ROWID;"
    "CREATE TABLE summary_games ("
    " filter INTEGER NOT NULL, kind INTEGER NOT NULL, number INTEGER NOT NULL, at INTEGER NOT NULL,"
    " score INTEGER NOT NULL, value INTEGER NOT NULL, ms INTEGER NOT NULL, score_before INTEGER NOT NULL,"
    " value_before INTEGER NOT NULL, perfect_before INTEGER NOT NULL, check_sum INTEGER NOT NULL,"
    " PRIMARY KEY (filter, kind, number)) WITHOUT ROWID;"
    "CREATE TABLE summary_gaps ("
    " filter INTEGER NOT NULL, game INTEGER NOT NULL, before_at INTEGER NOT NULL, after_at INTEGER NOT NULL,"
    " check_sum INTEGER NOT NULL, PRIMARY KEY (filter, game)) WITHOUT ROWID;"
    "CREATE TABLE summary_mark (one INTEGER PRIMARY KEY CHECK (one = 1), last_id INTEGER NOT NULL, games INTEGER NOT NULL,"
    " check_sum INTEGER NOT NULL);"
    "CREATE TRIGGER summary_stale_on_update AFTER UPDATE ON games BEGIN DELETE FROM summary_mark; END;"
    "CREATE TRIGGER summary_stale_on_delete AFTER DELETE ON games BEGIN DELETE FROM summary_mark; END;"
    "CREATE TRIGGER summary_stale_on_insert AFTER INSERT ON games WHEN NEW.id <= (SELECT last_id FROM summary_mark)"
    " BEGIN DELETE FROM summary_mark; END;";

// These are the places of the statements in kSql and in statements_, so the two lists must keep
// the same order: a name added here needs its text at the same place there.
enum Which {
  kMark,
  kLastId,
  kNewGames,
  kLoadEveryone,
  kLoadPlayer,
  kLoadKinds,
  kNextFilter,
  kSavePlayer,
  kSaveKind,
  kAddRow,
  kAddGap,
  kSetMark,
  kRow,
  kGaps,
  kGapCount,
  kPlayedBefore,
  kStatementCount
};

// ifnull(player, name) follows the rule of PlayerOf, and must change with it. The two loads of
// summary_players select the same columns in the same order, because Load reads both with one
// piece of code. New games come by ascending id, which AddAfter needs, and gaps newest first,
// which DaysInARow needs.
const char* const kSql[kStatementCount] = {
    "SELECT last_id, games, check_sum FROM summary_mark",
    "SELECT ifnull(max(id), 0) FROM games",
    "SELECT played_at, level, score, seconds, mode, shown_ms, time_ms, id, ifnull(player, name) FROM games"
    " WHERE id > ?1 ORDER BY id",
    "SELECT filter, games, first_at, last_at, ordered, level_games, runs, staircase, gaps, check_sum FROM summary_players"
    " WHERE filter = 0",
    "SELECT filter, games, first_at, last_at, ordered, level_games, runs, staircase, gaps, check_sum FROM summary_players"
    " WHERE player = ?1",
    "SELECT kind, games, score_sum, value_sum, perfect, bests, check_sum FROM summary_kinds WHERE filter = ?1",
    "SELECT ifnull(max(filter), 0) + 1 FROM summary_players",
    "INSERT OR REPLACE INTO summary_players"
    " (filter, player, games, first_at, last_at, ordered, level_games, runs, staircase, gaps, check_sum)"
    " VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10, ?11)",
    "INSERT OR REPLACE INTO summary_kinds (filter, kind, games, score_sum, value_sum, perfect, bests, check_sum)"
    " VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8)",
    "INSERT OR REPLACE INTO summary_games"
    " (filter, kind, number, at, score, value, ms, score_before, value_before, perfect_before, check_sum)"
    " VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10, ?11)",
    "INSERT OR REPLACE INTO summary_gaps (filter, game, before_at, after_at, check_sum) VALUES (?1, ?2, ?3, ?4, ?5)",
    "INSERT OR REPLACE INTO summary_mark (one, last_id, games, check_sum) VALUES (1, ?1, ?2, ?3)",
    "SELECT at, score, value, ms, score_before, value_before, perfect_before, check_sum FROM summary_games"
    " WHERE filter = ?1 AND kind = ?2 AND number = ?3",
    "SELECT before_at, after_at, game, check_sum FROM summary_gaps WHERE filter = ?1 ORDER BY game DESC",
    "SELECT count(*) FROM summary_gaps WHERE filter = ?1",
    "SELECT EXISTS (SELECT 1 FROM games WHERE ifnull(player, name) = ?1 AND id <= ?2)",
};

// The argument is what must hold: EStale is thrown when it is false. Figures turns that into a
// missing result, while Keep and Rebuild let it through to their caller.
void Stale(bool sound) {
  if (!sound) throw THistorySummary::EStale();
}

// A summary row's fields mixed into one number (FNV-1a) kept with them: a row changed by
// another program, in any field, no longer matches its check.
class TRowCheck {
 public:
  // The bytes go in lowest first by shifting, so the check is the same whatever the machine's byte
  // order. The shift is done on the unsigned value, which keeps negative numbers well defined.
  TRowCheck& operator<<(std::int64_t value) {
    for (int i = 0; i < 8; ++i) Mix(static_cast<std::uint8_t>(static_cast<std::uint64_t>(value) >> (8 * i)));
    return *this;
  }
  // The length goes in before the bytes, so that neighbouring texts cannot trade characters
  // unnoticed: "ab" then "c" differs from "a" then "bc". A missing text counts as length -1, which
  // sets it apart from an empty one with length 0.
  TRowCheck& operator<<(const std::optional<std::string>& text) {
    *this << static_cast<std::int64_t>(text ? text->size() : -1);
    if (text) {
      for (const char c : *text) Mix(static_cast<std::uint8_t>(c));
    }
    return *this;
  }
  // SQLite keeps signed 64-bit integers, so the hash is stored and compared as one; a negative
  // check is ordinary.
  std::int64_t Value() const { return static_cast<std::int64_t>(hash_); }

 private:
  void Mix(std::uint8_t byte) { hash_ = (hash_ ^ byte) * 1099511628211ULL; }
  std::uint64_t hash_ = 14695981039346656037ULL;
};

std::int64_t MarkCheck(std::int64_t lastId, std::int64_t games) { return (TRowCheck() << lastId << games).Value(); }

// The filter, kind and number are mixed in with the values, so a sound row copied to another key
// fails its check too. The order of the fields is part of the stored format: changing it makes
// every kept row stale.
std::int64_t RowCheck(std::int64_t filter, const TTallyRow& row) {
  return (TRowCheck() << filter << static_cast<std::int64_t>(row.kind) << row.number << row.at << std::int64_t{row.score}
                      << row.value << row.ms << row.scoreBefore << row.valueBefore << row.perfectBefore)
      .Value();
}

std::int64_t GapCheck(std::int64_t filter, std::int64_t game, std::int64_t beforeAt, std::int64_t afterAt) {
  return (TRowCheck() << filter << game << beforeAt << afterAt).Value();
}

// Numbers apart by spaces: the kept short lists.
template <typename Number>
std::string Joined(const std::vector<Number>& numbers) {
  // std::to_chars writes a double in the shortest form that reads back as the same value, so a
  // staircase survives the round trip exactly. 32 characters hold any 64-bit integer or shortest
  // double. An empty list gives an empty text.
  std::string text;
  for (const Number number : numbers) {
    char buffer[32];
    const auto written = std::to_chars(buffer, buffer + sizeof buffer, number);
    if (!text.empty()) text += ' ';
    text.append(buffer, written.ptr);
  }
  return text;
}

// The reverse of Joined: "3 7" gives 3 and 7, and an empty text gives no numbers. Anything Joined
// would not write between numbers is stale, such as a letter or a second space, because from_chars
// does not skip spaces.
template <typename Number>
std::vector<Number> Split(std::string_view text) {
  std::vector<Number> numbers;
  const char* at = text.data();
  const char* const end = text.data() + text.size();
  while (at < end) {
    Number number{};
    const auto read = std::from_chars(at, end, number);
    Stale(read.ec == std::errc() && (read.ptr == end || *read.ptr == ' '));
    numbers.push_back(number);
    at = read.ptr == end ? end : read.ptr + 1;
  }
  return numbers;
}

// Each run becomes two numbers, its first and last place among the level games: runs 2 to 6 and 9
// to 10 are kept as "2 6 9 10".
std::string RunsText(const std::vector<TPerfectRun>& runs) {
  std::vector<std::int64_t> numbers;
  for (const TPerfectRun& run : runs) numbers.insert(numbers.end(), {run.first, run.last});
  return Joined(numbers);
}

// With 12 level games "2 6 9 10" is accepted: 6 + 1 < 9 keeps the runs apart, and the first is the
// longer. Figures relies on the falling lengths when it walks the runs from the newest back, so a
// list that breaks them must not get through.
std::vector<TPerfectRun> RunsOf(std::string_view text, std::int64_t levelGames) {
  const std::vector<std::int64_t> numbers = Split<std::int64_t>(text);
  Stale(numbers.size() % 2 == 0);
  std::vector<TPerfectRun> runs;
  for (std::size_t i = 0; i < numbers.size(); i += 2) {
    const TPerfectRun run{numbers[i], numbers[i + 1]};
    // In order, apart, each longer than every later one, within the games.
    Stale(run.first >= 1 && run.first <= run.last && run.last <= levelGames &&
          (runs.empty() || (runs.back().last + 1 < run.first && runs.back().Length() > run.Length())));
    runs.push_back(run);
  }
  return runs;
}

// Four numbers for each mark, in the order BestsOf reads them: number, ms, seconds, at.
std::string BestsText(const std::vector<TBestMark>& bests) {
  std::vector<std::int64_t> numbers;
  for (const TBestMark& best : bests) numbers.insert(numbers.end(), {best.number, best.ms, best.seconds, best.at});
  return Joined(numbers);
}

// The numbers rise and the times never fall, so each mark is at least as fast as all the marks
// after it. That is why Figures can take the first mark inside a period as the best of that
// period.
std::vector<TBestMark> BestsOf(std::string_view text, std::int64_t games) {
  const std::vector<std::int64_t> numbers = Split<std::int64_t>(text);
  Stale(numbers.size() % 4 == 0);
  std::vector<TBestMark> bests;
  for (std::size_t i = 0; i < numbers.size(); i += 4) {
    const TBestMark best{numbers[i], numbers[i + 1], static_cast<std::int32_t>(numbers[i + 2]), numbers[i + 3]};
    Stale(best.number >= 1 && best.number <= games && best.ms >= 0 &&
          (bests.empty() || (bests.back().number < best.number && bests.back().ms <= best.ms)));
    bests.push_back(best);
  }
  return bests;
}

// The three fixed values come first and the reversals, however many, after them, so the list needs
// no count of its own. The two whole numbers travel as doubles to share one list.
std::string StaircaseText(const TStaircase& staircase) {
  const TStaircase::TState state = staircase.State();
  std::vector<double> numbers{state.showingMs, static_cast<double>(state.perfectRun), static_cast<double>(state.direction)};
  numbers.insert(numbers.end(), state.reversals.begin(), state.reversals.end());
  return Joined(numbers);
}

// Resume has the last word on whether the state is a possible one; a state it refuses is stale.
TStaircase StaircaseOf(std::string_view text) {
  const std::vector<double> numbers = Split<double>(text);
  Stale(numbers.size() >= 3);
  TStaircase::TState state{numbers[0], static_cast<int>(numbers[1]), static_cast<int>(numbers[2]),
                           std::vector<double>(numbers.begin() + 3, numbers.end())};
  // The casts to int drop a fraction, so comparing back finds a value that was not whole: 2.5
  // becomes 2, which no longer equals 2.5.
  Stale(static_cast<double>(state.perfectRun) == numbers[1] && static_cast<double>(state.direction) == numbers[2]);
  const std::optional<TStaircase> staircase = TStaircase::Resume(state);
  Stale(staircase.has_value());
  return *staircase;
}

}  // namespace

// Any text other than "training" counts as a level game.
TGameMode ModeOfRow(const TSqlStatement& row, int column) {
  return row.Text(column) == "training" ? TGameMode::Training : TGameMode::Level;
}

// Reads seven columns from the given one on, in the order played_at, level, score, seconds, mode,
// shown_ms, time_ms; a query used with it must select them so.
THistoryEntry EntryOfRow(const TSqlStatement& row, int column) {
  sqlite3_stmt* statement = row.Get();
  const auto* playedAt = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
  // The view points into SQLite's own memory, which lasts only until the statement moves on, so it
  // is parsed at once and not kept. A NULL date becomes an empty view, and a date that does not
  // parse gives 0.
  const std::string_view at =
      playedAt ? std::string_view(playedAt, static_cast<std::size_t>(sqlite3_column_bytes(statement, column))) : std::string_view();
  return {ParseUtc(at).value_or(0),
          static_cast<std::int32_t>(row.Number(column + 1)),
          static_cast<int>(row.Number(column + 2)),
          static_cast<std::int32_t>(row.Number(column + 3)),
          ModeOfRow(row, column + 4),
          row.OptionalNumber(column + 5),
          row.OptionalNumber(column + 6)};
}

// The mark's last_id of 0 equals what LastId finds in an empty games table, so Fresh holds from
// the start and the first Keep adds from id 0. The mark needs its proper check here, or Mark would
// not accept it.
const std::string& THistorySummary::Schema() {
  // A fresh history's summaries are of no games, and up to date.
  static const std::string schema =
      std::string(kSchema) + "INSERT INTO summary_mark VALUES (1, 0, 0, " + std::to_string(MarkCheck(0, 0)) + ");";
  return schema;
}

// The statements name the summary tables, so those must exist before they can be prepared. They
// are added in kSql's order, which lets Which index them.
THistorySummary::THistorySummary(sqlite3* db, const TSqlFail& fail) : db_(db), fail_(fail) {
  statements_.reserve(kStatementCount);
  for (const char* sql : kSql) statements_.emplace_back(db, sql, fail);
}

// A missing mark and one whose check does not match look the same to callers: both give nullopt,
// and the summaries then count as out of date.
std::optional<THistorySummary::TMark> THistorySummary::Mark() {
  std::optional<TMark> mark;
  bool sound = true;
  statements_[kMark].Begin().Single([&](const TSqlStatement& row) {
    mark = TMark{row.Number(0), row.Number(1)};
    sound = row.Number(2) == MarkCheck(mark->lastId, mark->games);
  });
  // A mark another program wrote is no mark.
  return sound ? mark : std::nullopt;
}

std::int64_t THistorySummary::LastId() {
  std::int64_t id = 0;
  statements_[kLastId].Begin().Single([&](const TSqlStatement& row) { id = row.Number(0); });
  return id;
}

// Both halves are needed: the triggers take the mark away when summed games change, and the
// largest id shows games added since. With last_id 40 and a newest game 41 the mark is sound, but
// the summaries are not fresh.
bool THistorySummary::Fresh() {
  const std::optional<TMark> mark = Mark();
  return mark && mark->lastId == LastId();
}

// Only the mark goes; the other rows stay but are no longer read by Figures, and Keep throws
// EStale until Rebuild has set a mark again.
void THistorySummary::Spoil() {
  const int code = sqlite3_exec(db_, "DELETE FROM summary_mark", nullptr, nullptr, nullptr);
  if (code != SQLITE_OK) fail_(code);
}

// Adds only the games after the mark, so its cost follows the new games and not the whole history.
// It opens no transaction: AddAfter writes row by row and can throw halfway, so the caller must
// hold one to undo a part-written summary.
void THistorySummary::Keep() {
  const std::optional<TMark> mark = Mark();
  Stale(mark.has_value());
  AddAfter(mark->lastId, mark->games);
}

// Starting from id 0 with nothing kept, AddAfter builds each tally anew from the games. As with
// Keep, the deletes and the writes belong in one transaction of the caller's.
void THistorySummary::Rebuild() {
  const int code = sqlite3_exec(db_,
                                "DELETE FROM summary_mark; DELETE FROM summary_players; DELETE FROM summary_kinds;"
                                " DELETE FROM summary_games; DELETE FROM summary_gaps;",
                                nullptr, nullptr, nullptr);
  if (code != SQLITE_OK) fail_(code);
  AddAfter(0, 0);
}

// Gives nullopt when no row is kept for the filter, and throws EStale when there is one but it
// contradicts itself. The caller decides what a missing row means: a new player in AddAfter, no
// figures in Figures.
std::optional<THistorySummary::TKept> THistorySummary::Load(const TNameFilter& player) {
  std::optional<TKept> kept;
  // Everyone's row has a NULL player, which "player = ?1" can never match, so it needs a statement
  // of its own.
  TSqlStatement& load = player ? statements_[kLoadPlayer].Begin().Bind(1, player) : statements_[kLoadEveryone].Begin();
  std::string runs;
  std::string staircase;
  std::int64_t check = 0;
  load.Single([&](const TSqlStatement& row) {
    kept.emplace();
    kept->filter = row.Number(0);
    THistoryTally& tally = kept->tally;
    tally.games = row.Number(1);
    tally.firstAt = row.Number(2);
    tally.lastAt = row.Number(3);
    tally.ordered = row.Number(4) != 0;
    tally.levelGames = row.Number(5);
    runs = row.Text(6);
    staircase = row.Text(7);
    kept->gaps = row.Number(8);
    check = row.Number(9);
  });
  if (!kept) return kept;
  // The check is taken over the texts as stored, before they are parsed, so a changed list is
  // found even if it would still read as a valid one.
  Stale(check == PlayerCheck(player, *kept, runs, staircase));
  THistoryTally& tally = kept->tally;
  // Save is never called for a tally without games, so a row that claims none is wrong.
  Stale(tally.games > 0 && tally.levelGames >= 0 && tally.levelGames <= tally.games);
  tally.runs = RunsOf(runs, tally.levelGames);
  tally.staircase = StaircaseOf(staircase);
  std::array<bool, kTallyKinds> found{};
  TSqlStatement& kinds = statements_[kLoadKinds].Begin().Bind(1, kept->filter);
  while (kinds.Step()) {
    const std::int64_t kind = kinds.Number(0);
    // The range is tested before kind is used as an index, and found keeps a kind from being read
    // twice.
    Stale(kind >= 0 && kind < static_cast<std::int64_t>(kTallyKinds) && !found[static_cast<std::size_t>(kind)]);
    found[static_cast<std::size_t>(kind)] = true;
    TKindTally& each = tally.kinds[static_cast<std::size_t>(kind)];
    each.games = kinds.Number(1);
    each.scoreSum = kinds.Number(2);
    each.valueSum = kinds.Number(3);
    each.perfect = kinds.Number(4);
    // A game scores at most 6, so 10 games cannot add up to more than 60.
    Stale(each.games >= 0 && each.scoreSum >= 0 && each.scoreSum <= 6 * each.games && each.valueSum >= 0 &&
          each.perfect >= 0 && each.perfect <= each.games);
    const std::string bests = kinds.Text(5);
    Stale(kinds.Number(6) == KindCheck(kept->filter, static_cast<std::size_t>(kind), each, bests));
    each.bests = BestsOf(bests, each.games);
    // Best marks are of perfect games: there are no more of them than perfect games, and at least
    // one as soon as there is a perfect game.
    Stale(static_cast<std::int64_t>(each.bests.size()) <= each.perfect && each.bests.empty() == (each.perfect == 0));
  }
  std::int64_t levelGames = 0;
  std::int64_t known = 0;
  for (std::size_t kind = 0; kind < kTallyKinds; ++kind) {
    Stale(found[kind]);
    known += tally.kinds[kind].games;
    if (kind != kTrainingKind) levelGames += tally.kinds[kind].games;
  }
  // The level kinds must add up to level_games exactly, but all kinds together may fall short of
  // games: a game may belong to no kind and still count in the total.
  Stale(levelGames == tally.levelGames && known <= tally.games);
  return kept;
}

// Save and Load both come here, so the order of the fields cannot drift apart between them. The
// texts are passed in because Load has them before the tally's runs and staircase are filled.
std::int64_t THistorySummary::PlayerCheck(const TNameFilter& player, const TKept& kept, const std::string& runs,
                                          const std::string& staircase) {
  const THistoryTally& tally = kept.tally;
  return (TRowCheck() << kept.filter << player << tally.games << tally.firstAt << tally.lastAt
                      << std::int64_t{tally.ordered ? 1 : 0} << tally.levelGames << runs << staircase << kept.gaps)
      .Value();
}

std::int64_t THistorySummary::KindCheck(std::int64_t filter, std::size_t kind, const TKindTally& tally,
                                        const std::string& bests) {
  return (TRowCheck() << filter << static_cast<std::int64_t>(kind) << tally.games << tally.scoreSum << tally.valueSum
                      << tally.perfect << bests)
      .Value();
}

// Replaces the player's row and the rows of all kinds. A kind without games is written too,
// because Load finds a tally stale when any kind is missing.
void THistorySummary::Save(const TNameFilter& player, const TKept& kept) {
  const THistoryTally& tally = kept.tally;
  // The text is made once and used both for the column and for the check, so the two are sure to
  // agree.
  const std::string runs = RunsText(tally.runs);
  const std::string staircase = StaircaseText(tally.staircase);
  statements_[kSavePlayer]
      .Begin()
      .Bind(1, kept.filter)
      .Bind(2, player)
      .Bind(3, tally.games)
      .Bind(4, tally.firstAt)
      .Bind(5, tally.lastAt)
      .Bind(6, std::int64_t{tally.ordered ? 1 : 0})
      .Bind(7, tally.levelGames)
      .Bind(8, runs)
      .Bind(9, staircase)
      .Bind(10, kept.gaps)
      .Bind(11, PlayerCheck(player, kept, runs, staircase))
      .Step();
  for (std::size_t kind = 0; kind < kTallyKinds; ++kind) {
    const TKindTally& each = tally.kinds[kind];
    const std::string bests = BestsText(each.bests);
    statements_[kSaveKind]
        .Begin()
        .Bind(1, kept.filter)
        .Bind(2, static_cast<std::int64_t>(kind))
        .Bind(3, each.games)
        .Bind(4, each.scoreSum)
        .Bind(5, each.valueSum)
        .Bind(6, each.perfect)
        .Bind(7, bests)
        .Bind(8, KindCheck(kept.filter, kind, each, bests))
        .Step();
  }
}

// Takes the games with an id above lastId into everyone's tally and their player's. Rows and gaps
// are written as they arise, the tallies once at the end, and the mark last of all. The games
// argument is the number summed so far, which the final total is checked against.
void THistorySummary::AddAfter(std::int64_t lastId, std::int64_t games) {
  std::map<TNameFilter, TKept> kept;
  std::int64_t nextFilter = 0;
  statements_[kNextFilter].Begin().Single([&](const TSqlStatement& row) { nextFilter = row.Number(0); });
  // Each player's tally as kept, or a new one, the first time a game of theirs comes.
  const auto tallyOf = [&](const TNameFilter& player) -> TKept& {
    // A std::map leaves its elements where they are when others are added, so a reference returned
    // here stays good while later players join.
    auto found = kept.find(player);
    if (found != kept.end()) return found->second;
    std::optional<TKept> loaded = Load(player);
    // A tally missing for games summed already went astray.
    if (!loaded && lastId > 0) {
      // For everyone earlier stays true, so a missing tally is stale as soon as any game has been
      // summed. For a player it is looked up. lastId is captured by reference and is by now the
      // game before the one in hand: in a Rebuild with game 1 by one player and game 2 by another,
      // the second is looked up among ids up to 1, not found, and so rightly new.
      bool earlier = true;
      if (player) statements_[kPlayedBefore].Begin().Bind(1, player).Bind(2, lastId).Single([&](const TSqlStatement& row) {
        earlier = row.Number(0) != 0;
      });
      Stale(!earlier);
    }
    if (!loaded) {
      loaded.emplace();
      // Numbers for new players start at 1 even in an empty table, because the query adds 1 to 0
      // there; 0 stays everyone's.
      loaded->filter = player ? nextFilter++ : kEveryone;
    }
    return kept.emplace(player, std::move(*loaded)).first->second;
  };
  // Everyone's tally is loaded even if no new game follows, because the check at the end reads it
  // with at(), which throws for a missing key.
  tallyOf(std::nullopt);
  // This statement stays in the middle of its rows while the others write. That works because the
  // loop writes only to the summary tables, never to games, and does not begin this statement
  // again.
  TSqlStatement& fresh = statements_[kNewGames].Begin().Bind(1, lastId);
  const auto add = [this](TKept& into, std::int64_t id, const THistoryEntry& game) {
    const THistoryTally::TAdded added = into.tally.Add(id, game);
    if (added.row) {
      const TTallyRow& row = *added.row;
      statements_[kAddRow]
          .Begin()
          .Bind(1, into.filter)
          .Bind(2, static_cast<std::int64_t>(row.kind))
          .Bind(3, row.number)
          .Bind(4, row.at)
          .Bind(5, std::int64_t{row.score})
          .Bind(6, row.value)
          .Bind(7, row.ms)
          .Bind(8, row.scoreBefore)
          .Bind(9, row.valueBefore)
          .Bind(10, row.perfectBefore)
          .Bind(11, RowCheck(into.filter, row))
          .Step();
    }
    if (added.gap) {
      // The count is kept in the player's row apart from the gap rows themselves, which lets
      // DaysInARow notice when one of them is lost.
      ++into.gaps;
      const TGapRow& gap = *added.gap;
      statements_[kAddGap]
          .Begin()
          .Bind(1, into.filter)
          .Bind(2, gap.game)
          .Bind(3, gap.beforeAt)
          .Bind(4, gap.afterAt)
          .Bind(5, GapCheck(into.filter, gap.game, gap.beforeAt, gap.afterAt))
          .Step();
    }
  };
  while (fresh.Step()) {
    const THistoryEntry game = EntryOfRow(fresh, 0);
    const std::int64_t id = fresh.Number(7);
    const TNameFilter player = fresh.OptionalText(8);
    // A game with a player is added twice, under filter 0 and under the player's; one without a
    // player counts for everyone only.
    add(tallyOf(std::nullopt), id, game);
    if (player) add(tallyOf(player), id, game);
    lastId = id;
    ++games;
  }
  for (const auto& [player, each] : kept) {
    if (each.tally.games > 0) Save(player, each);
  }
  // In a Keep this also compares the loaded tally with the mark: if they disagreed before, they
  // still differ after both grew by the same games.
  Stale(kept.at(std::nullopt).tally.games == games);
  // The mark vouches for everything written above, so it is set only once all of it is in place
  // and the total agrees.
  statements_[kSetMark].Begin().Bind(1, lastId).Bind(2, games).Bind(3, MarkCheck(lastId, games)).Step();
}

// Reads one game's row by its key: the game itself and the sums of the kind's games before it.
// Differences of such sums give the figures of any stretch of games without reading those between.
TTallyRow THistorySummary::Row(std::int64_t filter, std::size_t kind, std::int64_t number) {
  TTallyRow row;
  std::int64_t check = 0;
  const bool found = statements_[kRow]
                         .Begin()
                         .Bind(1, filter)
                         .Bind(2, static_cast<std::int64_t>(kind))
                         .Bind(3, number)
                         .Single([&](const TSqlStatement& read) {
                           row = {kind,          number,        read.Number(0), static_cast<int>(read.Number(1)),
                                  read.Number(2), read.Number(3), read.Number(4), read.Number(5), read.Number(6)};
                           check = read.Number(7);
                         });
  // The sums before a game cover number - 1 games: before game 1 score_before must be 0, and
  // before game 4 it is at most 18.
  Stale(found && check == RowCheck(filter, row) && row.score >= 0 && row.score <= 6 && row.value >= 0 && row.ms >= 0 && row.scoreBefore >= 0 &&
        row.scoreBefore <= 6 * (number - 1) && row.valueBefore >= 0 && row.perfectBefore >= 0 &&
        row.perfectBefore <= number - 1);
  return row;
}

// A binary search for the first game dated since or later, which needs the dates in order; Figures
// makes sure of that through tally.ordered. With dates 10, 20, 30, 40 and since 25 it looks at
// game 3 (30, so high is 3), then game 2 (20, so low is 3), and gives 3. If no game is late enough
// it gives games + 1, and the period holds none.
std::int64_t THistorySummary::FirstFrom(std::int64_t filter, std::size_t kind, std::int64_t games, std::int64_t since) {
  if (since == THistoryStatistics::kAllTime) return 1;
  std::int64_t low = 1;
  std::int64_t high = games + 1;
  while (low < high) {
    const std::int64_t middle = low + (high - low) / 2;
    if (Row(filter, kind, middle).at >= since) {
      high = middle;
    } else {
      low = middle + 1;
    }
  }
  return low;
}

// Draws the games from first on as at most kMaxPoints points, reading one row for each point
// instead of every game.
std::vector<TChartPoint> THistorySummary::Points(std::int64_t filter, std::size_t kind, const TKindTally& tally,
                                                 std::int64_t first) {
  std::vector<TChartPoint> points;
  const std::int64_t shown = tally.games - first + 1;
  if (shown <= 0) return points;
  const auto maxPoints = static_cast<std::int64_t>(THistoryStatistics::kMaxPoints);
  // Rounded up, so the points never exceed the limit: if 100 were allowed, 250 games would give
  // (250 + 99) / 100 = 3 games a point, which makes 84 points, the last of a single game.
  const std::int64_t width = (shown + maxPoints - 1) / maxPoints;
  const bool showing = kind == kTrainingKind;
  TTallyRow start = Row(filter, kind, first);
  for (std::int64_t from = first; from <= tally.games; from += width) {
    const std::int64_t to = std::min(tally.games, from + width - 1);
    // The sums up to and including game to: the kind's totals for the last point, otherwise what
    // game to + 1 has before it.
    TSums end{tally.scoreSum, tally.valueSum, tally.perfect};
    std::optional<TTallyRow> next;
    if (to < tally.games) {
      next = Row(filter, kind, to + 1);
      end = {next->scoreBefore, next->valueBefore, next->perfectBefore};
      Stale(next->at >= start.at);
    }
    const std::int64_t count = to - from + 1;
    // What the point covers must include at least its first game's own score and value, and no
    // more than 6 a game.
    Stale(end.score >= start.scoreBefore + start.score && end.score - start.scoreBefore <= 6 * count &&
          end.value >= start.valueBefore + start.value && end.perfect >= start.perfectBefore &&
          end.perfect - start.perfectBefore <= count);
    // A point of one game is that game's own.
    Stale(count > 1 || (end.score == start.scoreBefore + start.score && end.value == start.valueBefore + start.value &&
                        end.perfect == start.perfectBefore + (start.score == 6 ? 1 : 0)));
    points.push_back(THistoryStatistics::PointOf(from, to, count, start.at, end.score - start.scoreBefore,
                                                 end.value - start.valueBefore, showing));
    // The row that closes this point opens the next one, which saves reading it again.
    if (next) start = *next;
  }
  return points;
}

// Counts the days up to now with at least one game on each, over all the kept games whatever the
// period shown. The dates must be in order, as Figures has checked.
std::int64_t THistorySummary::DaysInARow(const TKept& kept, std::int64_t now, const THistoryStatistics::TDayOf& dayOf) {
  const std::int64_t today = dayOf(now);
  std::int64_t last = dayOf(kept.tally.lastAt);
  if (last > today) {
    // Games dated ahead of today (a clock put forward, then back) count for no day: the
    // run ends at the last game up to today, the last of some kind's.
    if (dayOf(kept.tally.firstAt) > today) return 0;
    std::int64_t latest = kept.tally.firstAt;
    for (std::size_t kind = 0; kind < kTallyKinds; ++kind) {
      std::int64_t low = 1;
      // Looks for low from 1 to games + 1; the game just before it is the kind's last up to today.
      // With low at 1 the kind has none, and is passed over.
      std::int64_t high = kept.tally.kinds[kind].games + 1;
      while (low < high) {  // the first of the kind's games after today
        const std::int64_t middle = low + (high - low) / 2;
        if (dayOf(Row(kept.filter, kind, middle).at) > today) {
          high = middle;
        } else {
          low = middle + 1;
        }
      }
      if (low > 1) latest = std::max(latest, Row(kept.filter, kind, low - 1).at);
    }
    last = dayOf(latest);
  }
  // A run that ended yesterday still counts, since today's game may be yet to come; one that ended
  // earlier is over.
  if (last < today - 1) return 0;
  // Between two games closer than a day there is no day without a game: only the gaps can
  // hold one.
  std::int64_t from = dayOf(kept.tally.firstAt);
  std::int64_t gapsKept = 0;
  statements_[kGapCount].Begin().Bind(1, kept.filter).Single([&](const TSqlStatement& row) { gapsKept = row.Number(0); });
  // A lost gap row would join two runs into one that is too long, so the rows must be as many as
  // the player's row says.
  Stale(gapsKept == kept.gaps);
  TSqlStatement& gaps = statements_[kGaps].Begin().Bind(1, kept.filter);
  // A statement left in the middle of its rows keeps its read open in SQLite, so it is reset on
  // every way out: on an exception here, and after the loop, which may break early.
  try {
    while (gaps.Step()) {
      const std::int64_t beforeAt = gaps.Number(0);
      const std::int64_t afterAt = gaps.Number(1);
      Stale(gaps.Number(3) == GapCheck(kept.filter, gaps.Number(2), beforeAt, afterAt));
      Stale(afterAt - beforeAt >= THistoryTally::kGapSeconds && afterAt <= kept.tally.lastAt &&
            beforeAt >= kept.tally.firstAt);
      const std::int64_t after = dayOf(afterAt);
      // A gap after the last game up to today: the run is of the games before it.
      if (after > today) continue;
      // A gap of a day's length or more need not skip a calendar day. Games on days 11 and 12
      // leave none out, so the search goes on; days 10 and 12 leave out 11, so the run begins on
      // day 12. The newest such gap settles it.
      if (dayOf(beforeAt) < after - 1) {
        from = after;
        break;
      }
    }
  } catch (...) {
    gaps.Reset();
    throw;
  }
  gaps.Reset();
  // Both ends count: from day 12 to day 15 is 4 days.
  return last - from + 1;
}

// On nullopt, missing tells why: NotKept when the summaries are behind or cannot tell these
// figures, Stale when they contradict themselves. Only EStale is caught here, so other failures
// reach the caller.
std::optional<THistoryFigures> THistorySummary::Figures(const TNameFilter& player, std::int64_t since, std::int64_t now,
                                                        const THistoryStatistics::TDayOf& dayOf, TMissing& missing) {
  missing = TMissing::NotKept;
  try {
    const std::optional<TMark> mark = Mark();
    if (!mark || mark->lastId != LastId()) return std::nullopt;
    const std::optional<TKept> everyone = Load(std::nullopt);
    // No games at all, or none of the player's: quickly told from the games themselves.
    if (!everyone) {
      Stale(mark->games == 0);
      return std::nullopt;
    }
    // Everyone's tally is loaded even when one player is asked for, so that the mark's count can
    // be held against it.
    Stale(everyone->tally.games == mark->games);
    const std::optional<TKept> loaded = player ? Load(player) : everyone;
    if (!loaded) return std::nullopt;
    const THistoryTally& tally = loaded->tally;
    // A period is the games from one on only while their dates go forward.
    if (!tally.ordered) return std::nullopt;

    const std::int64_t filter = loaded->filter;
    THistoryFigures figures;
    figures.recorded = tally.games;
    std::int64_t before = 0;  // level games before the period
    for (std::size_t kind = 0; kind < kTallyKinds; ++kind) {
      const TKindTally& each = tally.kinds[kind];
      // From here on first and shown describe the kind's part of the period; with no game in it
      // first is games + 1 and shown is 0.
      const std::int64_t first = FirstFrom(filter, kind, each.games, since);
      const std::int64_t shown = each.games - first + 1;
      std::optional<TBestMark> best;
      for (const TBestMark& mark : each.bests) {
        if (mark.number < first) continue;
        const TTallyRow row = Row(filter, kind, mark.number);
        // The mark is a copy of facts about a game that has its own row, so the two must agree
        // before it is given out as the best.
        Stale(row.score == 6 && row.ms == mark.ms && row.at == mark.at);
        best = mark;
        break;
      }
      std::int64_t perfect = 0;
      if (shown > 0) {
        const TTallyRow lastRow = Row(filter, kind, each.games);
        // The last row's sums plus the last game itself must come to the kind's totals, which ties
        // the separately kept rows and totals together.
        Stale(lastRow.scoreBefore + lastRow.score == each.scoreSum && lastRow.valueBefore + lastRow.value == each.valueSum &&
              lastRow.perfectBefore + (lastRow.score == 6 ? 1 : 0) == each.perfect);
        // All perfect games less those before the period: 9 in total with 4 before the first
        // leaves 5.
        perfect = each.perfect - Row(filter, kind, first).perfectBefore;
        Stale(perfect >= 0 && perfect <= shown);
      }
      if (kind == kTrainingKind) {
        figures.training.games = shown;
        figures.training.perfect = perfect;
        if (best) {
          figures.training.bestMs = best->ms;
          figures.training.bestAt = best->at;
        }
        figures.showing = Points(filter, kind, each, first);
        continue;
      }
      // With the dates in order, the level games before the period are the first ones of all
      // levels together, so their count gives the period's start in the numbering that the runs
      // use.
      before += first - 1;
      figures.games += shown;
      TLevelStatistics& level = figures.levels.emplace_back();
      level.level = kLevels[kind].seconds;
      level.games = shown;
      level.perfect = perfect;
      if (best) {
        level.bestSeconds = best->seconds;
        level.bestAt = best->at;
        level.bestMs = best->ms;
      }
      // The means of the games from..to (from 1), from the sums of those before from and after to.
      const auto means = [&](std::int64_t from, std::int64_t to) {
        const TTallyRow start = Row(filter, kind, from);
        TSums end{each.scoreSum, each.valueSum, each.perfect};
        if (to < each.games) {
          const TTallyRow next = Row(filter, kind, to + 1);
          end = {next.scoreBefore, next.valueBefore, next.perfectBefore};
        }
        const auto games = static_cast<double>(to - from + 1);
        return THistoryMeans{to - from + 1, static_cast<double>(end.value - start.valueBefore) / games,
                             static_cast<double>(end.score - start.scoreBefore) / games};
      };
      const auto recent = static_cast<std::int64_t>(THistoryStatistics::kRecent);
      // With fewer than kRecent games in the period, the mean is of those there are. If kRecent
      // were 10, a level with 25 games, all shown, would compare games 16 to 25 with games 6 to
      // 15.
      if (shown > 0) level.recent = means(each.games - std::min(shown, recent) + 1, each.games);
      // The earlier mean is given only when both stretches are full and lie within the period;
      // otherwise it is left unset.
      if (shown >= 2 * recent) level.before = means(each.games - 2 * recent + 1, each.games - recent);
      figures.points.push_back(Points(filter, kind, each, first));
    }
    // The longest run from the period's first level game on: the first kept run that starts
    // within it, or the part within it of the one it starts in.
    const std::int64_t place = before + 1;
    // Going back, each run is longer than the one before it, so simply overwriting keeps the
    // longest. With runs 2 to 6, 9 to 10 and 15 to 15 and place 5, it takes 1, then 2; the run
    // from 2 starts too early, and its part 5 to 6 also gives 2.
    for (auto run = tally.runs.rbegin(); run != tally.runs.rend(); ++run) {
      if (run->first >= place) {
        figures.longestPerfectRun = run->Length();
      } else {
        if (run->last >= place) figures.longestPerfectRun = std::max(figures.longestPerfectRun, run->last - place + 1);
        break;
      }
    }
    figures.daysInARow = DaysInARow(*loaded, now, dayOf);
    // Given only for a single player: everyone's staircase would mix the games of different
    // people.
    if (player) figures.threshold = tally.staircase.Threshold();
    // Set only now, because DaysInARow reads rows too and can still find them stale.
    missing = TMissing::None;
    return figures;
  } catch (const EStale&) {
    missing = TMissing::Stale;
    return std::nullopt;
  }
}

}  // namespace velnor
