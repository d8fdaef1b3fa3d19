// The statistics window's reading of the history and its CSV export, away from the window's thread.
#include "windows/statistics/StatisticsReading.h"

#include <QDate>
#include <QDateTime>
#include <QFile>
#include <QSaveFile>
#include <cerrno>
#include <cstring>
#include <exception>
#include <functional>
#include <array>
#include <ostream>
#include <streambuf>

#include "game/Levels.h"
#include "results/HistoryCsv.h"
#include "results/HistoryFigures.h"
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

// A stream's bytes into a Qt device, a buffer's worth at a time.
class TDeviceBuffer : public std::streambuf {
 public:
  explicit TDeviceBuffer(QIODevice& device) : device_(device) { setp(buffer_.data(), buffer_.data() + buffer_.size()); }

 protected:
  int_type overflow(int_type c) override {
    if (sync() != 0) return traits_type::eof();
    if (traits_type::eq_int_type(c, traits_type::eof())) return traits_type::not_eof(c);
    *pptr() = traits_type::to_char_type(c);
    pbump(1);
    return c;
  }
  int sync() override {
    const qint64 size = pptr() - pbase();
    errno = 0;
    if (size > 0 && device_.write(pbase(), size) != size) {
      failure_ = errno;
      return -1;
    }
    setp(buffer_.data(), buffer_.data() + buffer_.size());
    return 0;
  }

 public:
  // The system's error of the write that failed; 0 for none, or none the system gave.
  int Failure() const { return failure_; }

 private:
  int failure_ = 0;
  QIODevice& device_;
  std::array<char, 1 << 16> buffer_;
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
    TLocalDays days;
    THistoryFigures read = store.Figures(query.name, query.since, query.now, std::ref(days));
    figures.empty = !query.name && read.recorded == 0;
    figures.readOnly = store.ReadOnly();
    static_cast<THistoryFigures&>(figures) = std::move(read);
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
  // Written whole or not at all: a failed export leaves an older file as it was. Unbuffered
  // under our own buffer, so that the write that fails is the one that says why; a failure
  // Qt leaves without words of its own ("Unknown error": a write cut short by a full disk,
  // for one) is said in the system's.
  QSaveFile out(file);
  const auto why = [&out](int code) {
    const QString said = out.errorString();
    if (code != 0 && (said.isEmpty() || said == QFile().errorString())) return QString::fromLocal8Bit(std::strerror(code));
    return said;
  };
  errno = 0;
  if (!out.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) return why(errno);
  TDeviceBuffer buffer(out);
  std::ostream csv(&buffer);
  try {
    TSystemClock clock;
    THistoryStore store(history, clock);
    // Row by row into the file: the export's memory does not grow with the history.
    WriteHistoryCsv(store, name, csv, since);
    csv.flush();
  } catch (const std::exception& error) {
    out.cancelWriting();
    return QString::fromStdString(error.what());
  }
  if (!csv) return why(buffer.Failure());
  errno = 0;
  if (!out.commit()) return why(errno);
  return QString();
}

}  // namespace velnor
