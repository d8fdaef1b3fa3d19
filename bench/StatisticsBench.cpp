// How fast the statistics window shows its figures over histories of 100 000 and 2 000 000
// games (opened, opened again, a player chosen, then a period), what a CSV export of the longer one costs
// in time and memory, how long the figures alone take to read, and what the first game recorded
// in each costs; rows for `make bench`.
#include <QAbstractScrollArea>
#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QSignalSpy>
#include <QDialog>
#include <QEvent>
#include <QTemporaryDir>
#include <algorithm>
#include <chrono>
#include <fstream>
#include <random>
#include <string>
#include <set>
#include <vector>

#include "BenchTable.h"
#include "MonotonicClock.h"
#include "results/HistoryFigures.h"
#include "results/HistoryRecorder.h"
#include "results/HistoryStore.h"
#include "tests/support/FixedClock.h"
#include "windows/history/StatisticsLoader.h"
#include "windows/history/StatisticsModule.h"

namespace {

constexpr int kRuns = 15;
// One frame at 60 Hz: the longest the window's thread may be held by recording a game.
constexpr double kFrameMs = 16;
// The CSV export's memory may grow by this much at most, whatever the history's length.
constexpr double kCsvGrowthMb = 16;

// A history's length and how soon its figures must be shown.
struct THistorySize {
  int games;
  const char* name;
  double targetMs;
  bool exported;
};
constexpr THistorySize kSizes[] = {{100000, "100 000", 60, false}, {2000000, "2 000 000", 300, true}};

// Notes which of the widgets it watches have been painted.
class TPaintWatch : public QObject {
 public:
  std::set<QObject*> painted;
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Paint) painted.insert(watched);
    return false;
  }
};

// Years of play up to today: a game every few minutes by one of twenty players, at any level.
void PrepareHistory(const std::filesystem::path& file, int count) {
  velnor::test::TFixedClock clock;
  velnor::THistoryStore store(file, clock);
  std::mt19937 random(20261215);
  std::vector<std::chrono::seconds> steps;
  std::chrono::seconds played{0};
  for (int i = 0; i < count; ++i) played += steps.emplace_back(60 + random() % 600);
  std::vector<velnor::THistoryGame> games;
  auto at = std::chrono::floor<std::chrono::seconds>(std::chrono::system_clock::now()) - played;
  for (int i = 0; i < count; ++i) {
    at += steps[static_cast<std::size_t>(i)];
    const int score = static_cast<int>(random() % 7);
    games.push_back({velnor::FormatUtc(at), static_cast<std::int32_t>(8 - 2 * (random() % 3)), score,
                     static_cast<std::int32_t>(5 + random() % 60), "Player " + std::to_string(random() % 20)});
  }
  store.AddAll(games);
}

// Milliseconds from asking for the window to both charts painted on the screen with the
// games' figures. The window reads them on another thread and shows its charts only once
// they have come: a chart's first paint is one with its data.
// The opening, and with choose the time from choosing the first player to both charts
// painted with that player's figures.
struct TOpening {
  double openMs = 0;
  double chooseMs = 0;
  // Then from choosing the last 30 days to both charts painted with that period's figures.
  double periodMs = 0;
};

TOpening OpenOnce(velnor::TStatisticsLoader& loader, const QString& file, bool choose) {
  const long long start = velnor::bench::MonotonicNs();
  velnor::IStatisticsModule* module = loader.Module();
  if (!module) qFatal("statistics module: %s", qPrintable(loader.Error()));
  QDialog* window = module->CreateStatisticsWindow(file, true, nullptr);
  TPaintWatch watch;
  std::vector<QObject*> charts;
  for (const char* name : {"ScoreChart", "TimeChart"}) {
    auto* chart = window->findChild<QAbstractScrollArea*>(QLatin1String(name));
    if (!chart) qFatal("statistics window: no %s", name);
    chart->viewport()->installEventFilter(&watch);
    charts.push_back(chart->viewport());
  }
  window->show();
  const auto painted = [&] {
    return !window->property("reading").toBool() &&
           std::all_of(charts.begin(), charts.end(), [&](QObject* chart) { return watch.painted.count(chart) > 0; });
  };
  // Waits for events instead of spinning, so that the reading thread has a core to itself.
  const auto wait = [&] {
    while (!painted()) QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
  };
  wait();
  TOpening opening;
  opening.openMs = static_cast<double>(velnor::bench::MonotonicNs() - start) / 1e6;
  // Milliseconds from choosing the box's second item to both charts painted again.
  const auto choosing = [&](const char* box) {
    auto* choice = window->findChild<QComboBox*>(QLatin1String(box));
    if (!choice || choice->count() < 2) qFatal("statistics window: nothing to choose in %s", box);
    watch.painted.clear();
    const long long chosen = velnor::bench::MonotonicNs();
    choice->setCurrentIndex(1);
    wait();
    return static_cast<double>(velnor::bench::MonotonicNs() - chosen) / 1e6;
  };
  if (choose) {
    opening.chooseMs = choosing("NameFilter");
    opening.periodMs = choosing("Period");
  }
  delete window;
  return opening;
}

// A figure of /proc/self/status in megabytes ("VmRSS", "VmHWM").
double StatusMb(const std::string& key) {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line)) {
    if (line.rfind(key + ":", 0) == 0) return std::stod(line.substr(key.size() + 1)) / 1024.0;
  }
  return 0;
}

// The export of every game from the window, its time and how far the process's peak memory
// rose above what it held before (the peak reset first: /proc/self/clear_refs).
struct TExport {
  double ms = 0;
  double growthMb = 0;
};

TExport ExportOnce(velnor::TStatisticsLoader& loader, const QString& history, const QString& csv) {
  QDialog* window = loader.Module()->CreateStatisticsWindow(history, true, nullptr);
  while (window->property("reading").toBool()) {
    QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
  }
  QSignalSpy exported(window, SIGNAL(Exported(QString)));
  std::ofstream("/proc/self/clear_refs") << "5";
  const double before = StatusMb("VmRSS");
  const long long start = velnor::bench::MonotonicNs();
  QMetaObject::invokeMethod(window, "ExportTo", Q_ARG(QString, csv));
  while (exported.isEmpty()) QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
  TExport result{static_cast<double>(velnor::bench::MonotonicNs() - start) / 1e6, StatusMb("VmHWM") - before};
  if (!exported.at(0).at(0).toString().isEmpty()) qFatal("export: %s", qPrintable(exported.at(0).at(0).toString()));
  delete window;
  QFile::remove(csv);
  return result;
}

// Milliseconds to read the figures alone, as the window's reading does off its thread: a
// store of its own, everyone's games or the first player's, all time.
double ReadOnce(const std::filesystem::path& file, const velnor::TNameFilter& player, bool& summarised) {
  velnor::test::TFixedClock clock;
  const long long start = velnor::bench::MonotonicNs();
  velnor::THistoryStore store(file, clock);
  const auto utcDay = [](std::int64_t at) { return at / 86400; };
  store.Figures(player, velnor::THistoryStatistics::kAllTime, std::chrono::system_clock::to_time_t(std::chrono::system_clock::now()),
                utcDay);
  summarised = store.Summarised();
  return static_cast<double>(velnor::bench::MonotonicNs() - start) / 1e6;
}

std::string Ms(double ms) { return velnor::bench::Duration(ms * 1000.0); }

}  // namespace

int main(int argc, char* argv[]) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  if (qEnvironmentVariableIsEmpty("VELNOR_MODULE_DIR")) qputenv("VELNOR_MODULE_DIR", VELNOR_BUILD_MODULE_DIR);
  QApplication application(argc, argv);
  using velnor::bench::AddFigure;
  using velnor::bench::Met;
  velnor::TStatisticsLoader loader;
  bool allMet = true;
  for (const THistorySize& size : kSizes) {
    QTemporaryDir folder;
    const std::filesystem::path file = folder.filePath(QStringLiteral("velnor/history.sqlite")).toStdString();
    PrepareHistory(file, size.games);

    // The first game of a run opens the file and checks it before writing, on the recorder's
    // writer thread: the window's thread pays for handing the game over only.
    velnor::test::TFixedClock clock;
    clock.Set(std::chrono::floor<std::chrono::seconds>(std::chrono::system_clock::now()));
    double record = 0;
    double written = 0;
    {
      velnor::THistoryRecorder recorder(file, clock, [](const velnor::THistoryTrouble& trouble) {
        qFatal("history: %s", trouble.detail.c_str());
      });
      const long long start = velnor::bench::MonotonicNs();
      recorder.RecordGame({6, 6, 20, std::string("Vera")});
      record = static_cast<double>(velnor::bench::MonotonicNs() - start) / 1e6;
      if (!recorder.WaitUntilWritten(std::chrono::minutes(1))) qFatal("history: the first game was not written");
      written = static_cast<double>(velnor::bench::MonotonicNs() - start) / 1e6;
    }

    for (const velnor::TNameFilter& player : {velnor::TNameFilter(), velnor::TNameFilter("Player 1")}) {
      std::vector<double> reads;
      bool summarised = false;
      for (int run = 0; run < kRuns; ++run) reads.push_back(ReadOnce(file, player, summarised));
      AddFigure("Statistics, " + std::string(size.name) + " games: figures read, " + (player ? "one player" : "everyone") +
                    (summarised ? " (summaries)" : " (every game)") + " (median of " + std::to_string(kRuns) + ")",
                "-", Ms(velnor::bench::Median(reads)), "-");
    }

    const QString historyFile = QString::fromStdString(file.string());
    const double first = OpenOnce(loader, historyFile, false).openMs;
    std::vector<double> again;
    std::vector<double> chosen;
    std::vector<double> periods;
    const int runs = kRuns;
    for (int run = 0; run < runs; ++run) {
      const TOpening opening = OpenOnce(loader, historyFile, true);
      again.push_back(opening.openMs);
      chosen.push_back(opening.chooseMs);
      periods.push_back(opening.periodMs);
    }
    const double median = velnor::bench::Median(again);
    const double choice = velnor::bench::Median(chosen);
    const double period = velnor::bench::Median(periods);
    const std::string games = std::string(size.name) + " games";
    const std::string target = "<= " + velnor::bench::Fixed(size.targetMs, 0) + " ms";
    const std::string of = " (median of " + std::to_string(runs) + ")";
    AddFigure("Statistics, " + games + ": first open (module loaded)", target, Ms(first), Met(first <= size.targetMs));
    AddFigure("Statistics, " + games + ": open again" + of, target, Ms(median), Met(median <= size.targetMs));
    AddFigure("Statistics, " + games + ": a player chosen" + of, target, Ms(choice), Met(choice <= size.targetMs));
    AddFigure("Statistics, " + games + ": then the last 30 days" + of, target, Ms(period), Met(period <= size.targetMs));
    AddFigure("History, " + games + ": first game of a run recorded", "<= 16 ms on the UI thread",
              Ms(record) + " on the UI thread; written after " + Ms(written), Met(record <= kFrameMs));
    allMet = allMet && first <= size.targetMs && median <= size.targetMs && choice <= size.targetMs &&
             period <= size.targetMs && record <= kFrameMs;
    if (size.exported) {
      const TExport csv = ExportOnce(loader, historyFile, folder.filePath(QStringLiteral("games.csv")));
      AddFigure("Statistics, " + games + ": CSV export", "-", Ms(csv.ms), "-");
      AddFigure("Statistics, " + games + ": CSV export's peak memory growth", "<= 16 MB",
                velnor::bench::Fixed(csv.growthMb, 1) + " MB", Met(csv.growthMb <= kCsvGrowthMb));
      allMet = allMet && csv.growthMb <= kCsvGrowthMb;
    }
  }
  return allMet ? 0 : 1;
}
