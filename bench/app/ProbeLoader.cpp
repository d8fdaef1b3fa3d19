// Preloaded into a Qt program, starts the measurement that VELNOR_PROBE names.
//
//   VELNOR_PROBE=startup   writes two CLOCK_MONOTONIC nanosecond counts to the descriptor
//                          VELNOR_PROBE_FD: when the application object was being made
//                          (the libraries are loaded by then) and when the first paint
//                          was done; then quits.
//   VELNOR_PROBE=count     ends the process at once when the first paint is done, before
//                          anything else runs, so that an instruction counter run around
//                          the program (callgrind) counts the way to the first paint only.
//   VELNOR_PROBE=scenario  plays one game (GameScenario) and adds its rows to the
//                          benchmark table (VELNOR_BENCH_TABLE). VELNOR_IDLE_SECONDS (20),
//                          VELNOR_DRAG_MOVES (5000) and VELNOR_ARRANGE_SECONDS (60)
//                          shorten it while working on the benchmark.
//   VELNOR_PROBE=statistics  opens the statistics window, changes its player twice and
//                          exports (StatisticsStall), printing how long each held the
//                          event loop up; scripts/measure-statistics-stall.sh runs it.
#include <unistd.h>

#include <QApplication>
#include <QByteArray>
#include <cstdio>
#include <string>

#include "bench/MonotonicClock.h"
#include "bench/app/FirstPaintWatch.h"
#include "bench/app/GameScenario.h"
#include "bench/app/StatisticsStall.h"

namespace {

using velnor::bench::MonotonicNs;

int EnvInt(const char* name, int fallback) {
  bool ok = false;
  const int value = qEnvironmentVariableIntValue(name, &ok);
  return ok ? value : fallback;
}

long long applicationNs = 0;

void ReportFirstPaint() {
  const long long ns = MonotonicNs();
  const int fd = EnvInt("VELNOR_PROBE_FD", -1);
  const std::string line = std::to_string(applicationNs) + " " + std::to_string(ns) + "\n";
  if (fd < 0 || write(fd, line.data(), line.size()) != static_cast<ssize_t>(line.size()))
    std::fprintf(stderr, "velnor probe: cannot report the first paint\n");
  QCoreApplication::quit();
}

void StartProbe() {
  applicationNs = MonotonicNs();
  const QByteArray mode = qgetenv("VELNOR_PROBE");
  // Programs this one starts must not carry the probe along.
  unsetenv("LD_PRELOAD");
  QCoreApplication* app = QCoreApplication::instance();
  if (mode == "startup") {
    new velnor::bench::FirstPaintWatch(ReportFirstPaint, app);
  } else if (mode == "count") {
    new velnor::bench::FirstPaintWatch([] { _exit(0); }, app);
  } else if (mode == "scenario") {
    auto* scenario = new velnor::bench::GameScenario(EnvInt("VELNOR_IDLE_SECONDS", 20), EnvInt("VELNOR_DRAG_MOVES", 5000),
                                                     EnvInt("VELNOR_ARRANGE_SECONDS", 60));
    scenario->setParent(app);
    new velnor::bench::FirstPaintWatch([scenario] { scenario->Begin(); }, app);
  } else if (mode == "statistics") {
    new velnor::bench::StatisticsStall(app);
  } else if (!mode.isEmpty()) {
    std::fprintf(stderr, "velnor probe: unknown VELNOR_PROBE=%s\n", mode.constData());
  }
}

}  // namespace

Q_COREAPP_STARTUP_FUNCTION(StartProbe)
