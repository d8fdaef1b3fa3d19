// The statistics window's reading of the history and its CSV export, away from the window's thread.
#include "windows/statistics/StatisticsReading.h"

#include <QDate>
#include <QDateTime>
#include <QFile>
#include <QSaveFile>
#include <cerrno>
#include <cstring>
#include <exception>
#include <sstream>

#include "game/Levels.h"
#include "results/HistoryCsv.h"
#include "results/SystemClock.h"

namespace velnor {

namespace {

// Days of the player's calendar, each found once for all the moments within it.
class TLocalDays {
 public:
  std::int64_t operator()(std::int64_t at) {
    if (at < from_ || at >= to_) {
      const QDate date = QDateTime::fromSecsSinceEpoch(at).date();
      day_ = date.toJulianDay();
      from_ = date.startOfDay().toSecsSinceEpoch();
      to_ = date.addDays(1).startOfDay().toSecsSinceEpoch();
    }
    return day_;
  }

 private:
  std::int64_t from_ = 1;
  std::int64_t to_ = 0;
  std::int64_t day_ = 0;
};

}  // namespace

TStatisticsFigures ReadStatisticsFigures(const TStatisticsQuery& query, std::stop_token stop) {
  TStatisticsFigures figures;
  TSystemClock clock;
  THistoryStore store(query.file, clock);
  store.StopWhen(stop);
  try {
    if (query.names) {
      try {
        figures.names = store.Players();
      } catch (const EHistoryError&) {
        // The games' reading below fails too, and says why.
      }
    }
    std::vector<THistoryEntry> entries = store.Entries(query.name);
    figures.empty = !query.name && entries.empty();
    figures.readOnly = store.ReadOnly();
    if (stop.stop_requested()) return figures;
    const THistoryStatistics statistics(std::move(entries), query.since);
    figures.games = statistics.Games();
    figures.longestPerfectRun = statistics.LongestPerfectRun();
    figures.levels = statistics.Levels();
    figures.daysInARow = statistics.DaysInARow(query.now, TLocalDays());
    for (const TLevel& level : kLevels) figures.points.push_back(statistics.Points(level.seconds));
  } catch (const EHistoryError& error) {
    figures = TStatisticsFigures();
    figures.trouble = error;
  } catch (const std::exception& error) {
    // A history larger than the memory the game may have, for one: said as a failure to read it.
    figures = TStatisticsFigures();
    figures.trouble = EHistoryError(error.what());
  }
  return figures;
}

QString WriteStatisticsCsv(const std::filesystem::path& history, const TNameFilter& name, std::int64_t since,
                           const QString& file) {
  std::string bytes;
  try {
    TSystemClock clock;
    THistoryStore store(history, clock);
    std::ostringstream csv;
    WriteHistoryCsv(store, name, csv, since);
    bytes = std::move(csv).str();
  } catch (const EHistoryError& error) {
    return QString::fromStdString(error.what());
  } catch (const std::exception& error) {
    return QString::fromStdString(error.what());
  }
  // Written whole or not at all: a failed export leaves an older file as it was. Unbuffered,
  // so that the write that fails is the one that says why; a failure Qt leaves without
  // words of its own ("Unknown error": a write cut short by a full disk, for one) is said
  // in the system's.
  QSaveFile out(file);
  const auto why = [&out](int code) {
    const QString said = out.errorString();
    if (code != 0 && (said.isEmpty() || said == QFile().errorString())) return QString::fromLocal8Bit(std::strerror(code));
    return said;
  };
  errno = 0;
  if (!out.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) return why(errno);
  errno = 0;
  if (out.write(bytes.data(), static_cast<qint64>(bytes.size())) != static_cast<qint64>(bytes.size())) return why(errno);
  errno = 0;
  if (!out.commit()) return why(errno);
  return QString();
}

}  // namespace velnor
