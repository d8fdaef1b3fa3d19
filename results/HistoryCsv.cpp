// CSV export of the game history, quoted as RFC 4180 asks.
#include "results/HistoryCsv.h"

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

void WriteHistoryCsv(THistoryStore& store, const TNameFilter& name, std::ostream& out) {
  out << "played_at,level,score,seconds,name\r\n";
  store.ForEach(name, [&out](const THistoryGame& game) {
    out << CsvField(game.playedAt) << ',' << game.level << ',' << game.score << ',' << game.seconds << ',';
    if (game.name) out << CsvTextField(*game.name, game.name->empty());
    out << "\r\n";
  });
}

}  // namespace velnor
