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

namespace {

// A name kept before the one rule for names (PlayerName) held may still break a line or end a text.
void WriteText(std::ostream& out, const std::optional<std::string>& text) {
  if (text) out << CsvTextField(PlayerName(*text), text->empty());
}

void WriteNumber(std::ostream& out, const std::optional<std::int64_t>& number) {
  if (number) out << *number;
}

}  // namespace

void WriteHistoryCsv(THistoryStore& store, const TNameFilter& name, std::ostream& out, std::int64_t since) {
  out << "played_at,level,score,seconds,name,player,mode,shown_ms,time_ms,longer_showing\r\n";
  const bool allTime = since == std::numeric_limits<std::int64_t>::min();
  store.ForEach(name, [&out, since, allTime](const THistoryGame& game) {
    // A date that is not one counts as 1970, as the statistics count it.
    if (!allTime && ParseUtc(game.playedAt).value_or(0) < since) return;
    const bool training = game.mode == TGameMode::Training;
    out << CsvField(game.playedAt) << ',';
    if (!training) out << game.level;
    out << ',' << game.score << ',' << game.seconds << ',';
    WriteText(out, game.name);
    out << ',';
    WriteText(out, PlayerOf(game));
    out << ',' << (training ? "training" : "level") << ',';
    WriteNumber(out, game.shownMs);
    out << ',';
    WriteNumber(out, game.timeMs);
    out << ',' << (game.longerShowing ? 1 : 0) << "\r\n";
  });
}

}  // namespace velnor
