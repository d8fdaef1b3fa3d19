// libFuzzer target: any games, written at once or one by one, and any tampering with their summaries or games: the figures read always equal those of every game.
#include <sqlite3.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "results/HistoryError.h"
#include "results/HistoryStore.h"
#include "tests/support/FixedClock.h"
#include "tests/support/SummaryAgreement.h"
#include "tests/support/TempFolder.h"

namespace {

constexpr std::int64_t kDay = 86400;
// 2026-11-01T00:00:00Z
constexpr std::int64_t kStart = 1793491200;

const velnor::test::TTempFolder& Folder() {
  static const velnor::test::TTempFolder folder;
  return folder;
}

std::int64_t UtcDay(std::int64_t at) { return at >= 0 ? at / kDay : (at - kDay + 1) / kDay; }

// Reads the input a byte at a time, and past its end bytes of a generator seeded by the
// whole input: a short input still makes a long history and many tamperings.
class TBytes {
 public:
  TBytes(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {
    std::uint32_t seed = 2166136261U;
    for (std::size_t i = 0; i < size; ++i) seed = (seed ^ data[i]) * 16777619U;
    more_.seed(seed);
  }
  std::uint8_t Next() { return at_ < size_ ? data_[at_++] : static_cast<std::uint8_t>(more_() >> 24); }

 private:
  const std::uint8_t* data_;
  std::size_t size_;
  std::size_t at_ = 0;
  std::mt19937 more_;
};

// Five bytes a game: how long after the one before (a few seconds to days, now and then
// earlier), its kind, score, player, and its times.
velnor::THistoryGame GameOf(TBytes& bytes, std::int64_t& at) {
  const std::uint8_t step = bytes.Next();
  const std::uint8_t kind = bytes.Next();
  const std::uint8_t score = bytes.Next();
  const std::uint8_t who = bytes.Next();
  const std::uint8_t times = bytes.Next();
  if (step == 0xff) {
    at -= 3600;  // a clock put back
  } else {
    at += step < 0xc0 ? step * 97 : (step - 0xbf) * 13 * 3600;
  }
  const bool training = kind % 4 == 3;
  velnor::THistoryGame game{velnor::FormatUtc(std::chrono::sys_seconds{std::chrono::seconds{at}}),
                            training ? 0 : static_cast<std::int32_t>(8 - 2 * (kind % 4 % 3)), score % 8 >= 6 ? 6 : score % 6,
                            static_cast<std::int32_t>(times % 60)};
  if (who % 4 != 3) game.player = "Player " + std::to_string(who % 4);
  if (who & 0x80) game.name = "Named";
  game.mode = training ? velnor::TGameMode::Training : velnor::TGameMode::Level;
  if (times & 0x40) game.shownMs = 500 + 61 * (who & 0x7f);
  if (times & 0x80) game.timeMs = game.seconds * 1000 + (times & 0x3f) * 7;
  return game;
}

// What another program might do to the file, with a number of the input's.
const char* const kTamperings[] = {
    "DELETE FROM summary_mark",
    "UPDATE summary_mark SET games = games + %d",
    "UPDATE games SET score = %d %% 7 WHERE id = %d",
    "DELETE FROM games WHERE id = %d",
    "UPDATE summary_players SET games = games + 1 WHERE filter = %d %% 5",
    "UPDATE summary_kinds SET games = games - 1 WHERE kind = %d %% 4",
    "UPDATE summary_kinds SET score_sum = score_sum + %d",
    "UPDATE summary_kinds SET value_sum = value_sum + %d WHERE filter = 0",
    "UPDATE summary_kinds SET perfect = perfect + 1 WHERE kind = %d %% 4",
    "UPDATE summary_games SET score_before = score_before + 1 WHERE number = %d",
    "UPDATE summary_games SET value = value + 1 WHERE number = %d",
    "UPDATE summary_games SET at = at + %d WHERE number = 2",
    "DELETE FROM summary_games WHERE number = %d",
    "UPDATE summary_kinds SET bests = substr(bests, %d)",
    "UPDATE summary_players SET runs = substr(runs, %d)",
    "UPDATE summary_players SET staircase = substr(staircase, %d)",
    "DELETE FROM summary_gaps WHERE game = (SELECT min(game) FROM summary_gaps) + %d - %d",
    "UPDATE summary_players SET ordered = 1 - ordered WHERE filter = %d %% 5",
    "DELETE FROM summary_players WHERE filter = %d %% 5",
    "DROP TRIGGER summary_stale_on_update",
    "DROP TABLE summary_games",
};

void Tamper(const std::filesystem::path& file, TBytes& bytes) {
  const std::size_t which = bytes.Next() % std::size(kTamperings);
  const int number = bytes.Next();
  char sql[256];
  std::snprintf(sql, sizeof sql, kTamperings[which], number, number);
  // VELNOR_FUZZ_SAY=1 tells what an input does, to follow a failure.
  if (std::getenv("VELNOR_FUZZ_SAY")) std::fprintf(stderr, "tampering: %s\n", sql);
  sqlite3* db = nullptr;
  if (sqlite3_open(file.c_str(), &db) == SQLITE_OK) sqlite3_exec(db, sql, nullptr, nullptr, nullptr);
  sqlite3_close(db);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* /*argc*/, char*** /*argv*/) {
  if (std::filesystem::is_directory("/dev/shm")) ::setenv("TMPDIR", "/dev/shm", 0);
  return 0;
}

// Rounds of: some games (the round's first byte: how many, and whether in one
// transaction), then a tampering when that byte says so.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::filesystem::path file = Folder() / "velnor" / "history.sqlite";
  std::filesystem::remove_all(file.parent_path());
  TBytes bytes(data, size);
  velnor::test::TFixedClock clock;
  std::int64_t at = kStart;
  std::vector<std::optional<std::string>> players{std::nullopt};
  for (int p = 0; p < 3; ++p) players.push_back("Player " + std::to_string(p));
  try {
    const int rounds = 1 + bytes.Next() % 8;
    for (int round = 0; round < rounds; ++round) {
      const std::uint8_t head = bytes.Next();
      std::vector<velnor::THistoryGame> games;
      for (int i = 0; i < (head & 0x3f); ++i) games.push_back(GameOf(bytes, at));
      if (std::getenv("VELNOR_FUZZ_SAY")) std::fprintf(stderr, "%zu games%s\n", games.size(), head & 0x40 ? " at once" : "");
      {
        velnor::THistoryStore writer(file, clock);
        if (head & 0x40) {
          writer.AddAll(games);
        } else {
          for (const velnor::THistoryGame& game : games) writer.AddAll({game});
        }
      }
      if (head & 0x80) Tamper(file, bytes);
    }
    velnor::THistoryStore reader(file, clock);
    const velnor::test::TAgreement agreement = velnor::test::SummaryAgreement(
        reader, players, {velnor::THistoryStatistics::kAllTime, kStart + kDay, at - kDay, at},
        {at, at + kDay, at + 3 * kDay, kStart}, UtcDay);
    if (agreement.disagreement) {
      std::fprintf(stderr, "the summaries disagree: %s\n", agreement.disagreement->c_str());
      std::abort();
    }
  } catch (const velnor::EHistoryError&) {
    // A tampering SQLite refuses to read past (a table gone) is said as a failure, never a crash.
  }
  return 0;
}
