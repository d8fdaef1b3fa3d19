// CSV export of the game history, quoted as RFC 4180 asks.
#include "results/HistoryCsv.h"

#include "results/PlayerName.h"

namespace velnor {

std::string CsvField(std::string_view text, bool quoted) {
  if (!quoted && text.find_first_of(",\"\r\n") == std::string_view::npos) return std::string(text);
  std::string field = "\"";
  for (const char c : text) {
    if (c == '"') field += '"';
    field += c;
  }
  field += '"';
  return field;
}

std::string CsvTextField(std::string_view text, bool quoted) {
  if (text.empty() || std::string_view("=+-@\t\r").find(text.front()) == std::string_view::npos) {
    return CsvField(text, quoted);
  }
  std::string neutral(1, '\'');
  neutral += text;
  return CsvField(neutral, quoted);
}

void WriteHistoryCsv(THistoryStore& store, const TNameFilter& name, std::ostream& out, std::int64_t since) {
  out << "played_at,level,score,seconds,name\r\n";
  const bool allTime = since == std::numeric_limits<std::int64_t>::min();
  store.ForEach(name, [&out, since, allTime](const THistoryGame& game) {
    // A date that is not one counts as 1970, as the statistics count it.
    if (!allTime && ParseUtc(game.playedAt).value_or(0) < since) return;
    out << CsvField(game.playedAt) << ',' << game.level << ',' << game.score << ',' << game.seconds << ',';
    // A name kept before the one rule for names held may still break a line or end a text.
    if (game.name) out << CsvTextField(PlayerName(*game.name), game.name->empty());
    out << "\r\n";
  });
}

}  // namespace velnor
