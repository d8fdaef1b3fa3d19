// libFuzzer target: any bytes as the history file are read, refused or set aside with an error, never a crash.
#include <sqlite3.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "results/HistoryError.h"
#include "results/HistoryStore.h"
#include "tests/support/FileBytes.h"
#include "tests/support/FixedClock.h"
#include "tests/support/TempFolder.h"

namespace {

// The run's folder, removed at exit; the history lies in a folder of its own in it.
const velnor::test::TTempFolder& Folder() {
  static const velnor::test::TTempFolder folder;
  return folder;
}

std::filesystem::path HistoryFile() { return Folder() / "velnor" / "history.sqlite"; }

// A real history of every version's tables, small pages, no journal beside it: most
// inputs change a few of its bytes, so that the fuzzer reaches SQLite's and the store's
// reading of a file that is nearly right.
const std::string& Sound() {
  static const std::string bytes = [] {
    const std::filesystem::path made = Folder() / "made" / "history.sqlite";
    velnor::test::TFixedClock clock;
    {
      velnor::THistoryStore store(made, clock);
      std::vector<velnor::THistoryGame> games;
      for (int i = 0; i < 40; ++i) {
        games.push_back({"2026-12-1" + std::to_string(i % 10) + "T08:00:00Z", i % 3 == 0 ? 0 : 8 - 2 * (i % 3), i % 7, 5 + i,
                         i % 4 == 0 ? std::nullopt : std::optional<std::string>("Player " + std::to_string(i % 3)),
                         i % 5 == 0, "Trainee " + std::to_string(i % 2), i % 3 == 0 ? velnor::TGameMode::Training
                                                                                   : velnor::TGameMode::Level,
                         1000 + i, 2000 + i});
      }
      store.AddAll(games);
    }
    sqlite3* db = nullptr;
    if (sqlite3_open(made.c_str(), &db) != SQLITE_OK ||
        sqlite3_exec(db, "PRAGMA journal_mode = DELETE; PRAGMA page_size = 512; VACUUM;", nullptr, nullptr, nullptr) !=
            SQLITE_OK) {
      std::abort();
    }
    sqlite3_close(db);
    return velnor::test::ReadBytes(made);
  }();
  return bytes;
}

}  // namespace

// The file is rewritten for every input: in memory (/dev/shm) that is quick. A TMPDIR set
// by the caller is kept.
extern "C" int LLVMFuzzerInitialize(int* /*argc*/, char*** /*argv*/) {
  if (std::filesystem::is_directory("/dev/shm")) ::setenv("TMPDIR", "/dev/shm", 0);
  return 0;
}

// The first byte decides: odd, the rest is the whole file; even, the rest is a list of
// changes to the sound history, each two bytes of offset and one of the new value.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 1) return 0;
  std::string bytes;
  if ((data[0] & 1) != 0) {
    bytes.assign(reinterpret_cast<const char*>(data) + 1, size - 1);
  } else {
    bytes = Sound();
    for (std::size_t i = 1; i + 2 < size; i += 3) {
      const std::size_t at = (static_cast<std::size_t>(data[i]) << 8 | data[i + 1]) % bytes.size();
      bytes[at] = static_cast<char>(data[i + 2]);
    }
  }
  const std::filesystem::path file = HistoryFile();
  std::filesystem::remove_all(file.parent_path());
  std::filesystem::create_directories(file.parent_path());
  velnor::test::WriteBytes(file, bytes);

  velnor::test::TFixedClock clock;
  velnor::THistoryStore store(file, clock);
  try {
    // The figures are whatever the file says; only a crash, a leak or undefined
    // behaviour is a fault here.
    for (const std::string& player : store.Players()) {
      store.TrainingOutcomes(player);
      store.Entries(player);
    }
    store.ForEach(std::nullopt, [](const velnor::THistoryGame&) {});
    store.Entries(std::nullopt);
  } catch (const velnor::EHistoryError&) {
    // Refused with a message: what the window shows.
  }
  return 0;
}
