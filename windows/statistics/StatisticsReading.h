// What the statistics window reads of the history, worked out on a thread of its own.
#pragma once

#include <QString>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <stop_token>
#include <string>
#include <vector>

#include "results/HistoryError.h"
#include "results/HistoryFigures.h"
#include "results/HistoryStatistics.h"
#include "results/HistoryStore.h"

namespace velnor {

// One reading: whose games and from when (THistoryStatistics' since), the moment the
// days in a row count up to, and whether the names in the history are wanted too.
struct TStatisticsQuery {
  std::filesystem::path file;
  TNameFilter name;
  std::int64_t since = THistoryStatistics::kAllTime;
  std::int64_t now = 0;
  bool names = false;
};

// All the window shows of one reading: the history's figures, and what the window says
// beside them. trouble is why the history could not be read; then the figures are zero.
struct TStatisticsFigures : THistoryFigures {
  // When asked for and read.
  std::optional<std::vector<std::string>> names;
  std::optional<EHistoryError> trouble;
  // Everyone's games were asked for, and there are none.
  bool empty = false;
  // The file may be read but not written (THistoryStore::ReadOnly).
  bool readOnly = false;
};

// Reads the history as the query says, over a store of its own, and works out the
// figures; days are the player's calendar days. Any thread; safe beside another reading
// of the same file. Once stop is requested it gives up soon and returns what it has, which
// nobody is to show.
TStatisticsFigures ReadStatisticsFigures(const TStatisticsQuery& query, std::stop_token stop);

// Writes the games of the name(s) from since on (WriteHistoryCsv) to the file as CSV,
// whole or not at all: a failure leaves an older file as it was. "" on success, or why it
// failed. Any thread.
QString WriteStatisticsCsv(const std::filesystem::path& history, const TNameFilter& name, std::int64_t since,
                           const QString& file);

}  // namespace velnor
