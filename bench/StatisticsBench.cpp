// How fast the statistics window opens over a history of 100 000 games, and what the
// first game recorded in such a history costs; rows for the table of `make bench`.
#include <QAbstractScrollArea>
#include <QApplication>
#include <QDialog>
#include <QEvent>
#include <QTemporaryDir>
#include <algorithm>
#include <chrono>
#include <random>
#include <set>
#include <vector>

#include "BenchTable.h"
#include "MonotonicClock.h"
#include "results/HistoryRecorder.h"
#include "results/HistoryStore.h"
#include "tests/support/FixedClock.h"
#include "windows/history/StatisticsLoader.h"
#include "windows/history/StatisticsModule.h"

namespace {

constexpr int kGames = 100000;
constexpr int kRuns = 15;
constexpr double kOpenTargetMs = 100;
// One frame at 60 Hz: the longest the window's thread may be held by recording a game.
constexpr double kFrameMs = 16;

// Notes which of the widgets it watches have been painted.
class TPaintWatch : public QObject {
 public:
  std::set<QObject*> painted;
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Paint) painted.insert(watched);
    return false;
  }
};

// A year of play: a game every few minutes by one of twenty players, at any level.
void PrepareHistory(const std::filesystem::path& file) {
  velnor::test::TFixedClock clock;
  velnor::THistoryStore store(file, clock);
  std::mt19937 random(20261215);
  std::vector<velnor::THistoryGame> games;
  auto at = std::chrono::sys_seconds{std::chrono::seconds{1765800000}};
  for (int i = 0; i < kGames; ++i) {
    at += std::chrono::seconds(60 + random() % 600);
    const int score = static_cast<int>(random() % 7);
    games.push_back({velnor::FormatUtc(at), static_cast<std::int32_t>(8 - 2 * (random() % 3)), score,
                     static_cast<std::int32_t>(5 + random() % 60), "Player " + std::to_string(random() % 20)});
  }
  store.AddAll(games);
}

// Milliseconds from asking for the window to both charts painted on the screen with the
// games' figures. The window reads them on another thread and shows its charts only once
// they have come: a chart's first paint is one with its data.
double OpenOnce(velnor::TStatisticsLoader& loader, const QString& file) {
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
    return std::all_of(charts.begin(), charts.end(), [&](QObject* chart) { return watch.painted.count(chart) > 0; });
  };
  // Waits for events instead of spinning, so that the reading thread has a core to itself.
  while (!painted()) QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
  const double ms = static_cast<double>(velnor::bench::MonotonicNs() - start) / 1e6;
  delete window;
  return ms;
}

std::string Ms(double ms) { return velnor::bench::Duration(ms * 1000.0); }

}  // namespace

int main(int argc, char* argv[]) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  if (qEnvironmentVariableIsEmpty("VELNOR_MODULE_DIR")) qputenv("VELNOR_MODULE_DIR", VELNOR_BUILD_MODULE_DIR);
  QApplication application(argc, argv);
  QTemporaryDir folder;
  const std::filesystem::path file = folder.filePath(QStringLiteral("velnor/history.sqlite")).toStdString();
  PrepareHistory(file);

  // The first game of a run opens the file and checks it before writing, on the recorder's
  // writer thread: the window's thread pays for handing the game over only.
  velnor::test::TFixedClock clock;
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

  velnor::TStatisticsLoader loader;
  const QString historyFile = QString::fromStdString(file.string());
  const double first = OpenOnce(loader, historyFile);
  std::vector<double> again;
  for (int run = 0; run < kRuns; ++run) again.push_back(OpenOnce(loader, historyFile));
  const double median = velnor::bench::Median(again);

  using velnor::bench::AddFigure;
  using velnor::bench::Met;
  AddFigure("Statistics, 100 000 games: first open (module loaded)", "< 100 ms", Ms(first), Met(first < kOpenTargetMs));
  AddFigure("Statistics, 100 000 games: open again (median of 15)", "< 100 ms", Ms(median), Met(median < kOpenTargetMs));
  AddFigure("History, 100 000 games: first game of a run recorded", "<= 16 ms on the UI thread",
            Ms(record) + " on the UI thread; written after " + Ms(written), Met(record <= kFrameMs));
  return first < kOpenTargetMs && median < kOpenTargetMs && record <= kFrameMs ? 0 : 1;
}
