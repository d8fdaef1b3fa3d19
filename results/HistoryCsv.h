// The game history as CSV for a spreadsheet: one header line, then one line per game.
#pragma once

#include <cstdint>
#include <limits>
#include <ostream>
#include <string>
#include <string_view>

#include "results/HistoryStore.h"

namespace velnor {

// One field with RFC 4180 quoting: quoted, its quotes doubled, when it holds a comma, a
// quote, CR or LF, or when it must stay apart from a missing value (quoted = true).
std::string CsvField(std::string_view text, bool quoted = false);

// A field typed by a player. A spreadsheet takes a cell that begins with =, +, -, @, a tab
// or CR for a formula (formula injection), so such a text gets a leading single quote,
// which shows it as text; then it is quoted as CsvField quotes.
std::string CsvTextField(std::string_view text, bool quoted = false);

// "played_at,level,score,seconds,name,player,mode,shown_ms,time_ms,longer_showing" and the
// games oldest first, each line written to out as it is read, every line ending in CR LF.
// A missing value is an empty field (a training game's level, an older game's exact
// times, a game without a name); an empty name or player is "". Names and players are
// written as the bytes they were typed in, through CsvTextField; the player is PlayerOf's.
// Mode is "level" or "training", longer_showing 0 or 1. Throws EHistoryError as the store
// does; a stream that fails is the caller's to test. Only the games played from since on
// (seconds since 1970, as THistoryStatistics takes its period) are written.
void WriteHistoryCsv(THistoryStore& store, const TNameFilter& name, std::ostream& out,
                     std::int64_t since = std::numeric_limits<std::int64_t>::min());

}  // namespace velnor
