// Starts the game and the reference program in turns and compares their start-up time and peak memory.
//
//   velnor_bench_startup --probe PROBE.so --runs N --label TEXT REFERENCE GAME
//
// Each run forks, takes CLOCK_MONOTONIC just before the fork and execs the program
// with the probe preloaded (VELNOR_PROBE=startup); the probe writes the same clock
// at the first paint and quits. The start-up time is the difference; the peak
// resident set comes from wait4. The two programs alternate which goes first in
// each round, after two warm-up rounds that are not counted; as root they run at a
// raised priority (nice -10) so that other work on the machine disturbs them less. The rows go to the
// benchmark table (bench/BenchTable.h).
#include <poll.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <optional>
#include <string>
#include <vector>

#include "bench/BenchTable.h"
#include "bench/MonotonicClock.h"

namespace {

using velnor::bench::AddFigure;
using velnor::bench::Fixed;
using velnor::bench::Median;
using velnor::bench::Met;
using velnor::bench::MonotonicNs;

struct Run {
  double ms;       // process start to first paint
  double readyMs;  // process start to the application object (libraries loaded)
  double rssMiB;   // peak resident set
};

std::optional<Run> StartOnce(const std::string& program, const std::string& probe) {
  int fds[2];
  if (pipe(fds) != 0) return std::nullopt;
  const long long start = MonotonicNs();
  const pid_t pid = fork();
  if (pid == 0) {
    close(fds[0]);
    // Ahead of the builds that may share the machine, the same for both programs.
    (void)setpriority(PRIO_PROCESS, 0, -10);  // refused unless root: then as it was
    setenv("VELNOR_PROBE", "startup", 1);
    setenv("VELNOR_PROBE_FD", std::to_string(fds[1]).c_str(), 1);
    setenv("LD_PRELOAD", probe.c_str(), 1);
    execl(program.c_str(), program.c_str(), static_cast<char*>(nullptr));
    _exit(127);
  }
  close(fds[1]);
  if (pid < 0) {
    close(fds[0]);
    return std::nullopt;
  }
  std::string text;
  pollfd pfd{fds[0], POLLIN, 0};
  char buffer[64];
  while (poll(&pfd, 1, 30000) > 0) {
    const ssize_t n = read(fds[0], buffer, sizeof buffer);
    if (n <= 0) break;
    text.append(buffer, static_cast<size_t>(n));
  }
  close(fds[0]);
  if (text.empty()) kill(pid, SIGKILL);  // no paint within 30 s, or it died
  int status = 0;
  rusage usage{};
  wait4(pid, &status, 0, &usage);
  if (text.empty()) {
    std::fprintf(stderr, "%s: no first paint reported (status %d)\n", program.c_str(), status);
    return std::nullopt;
  }
  long long ready = 0, painted = 0;
  if (std::sscanf(text.c_str(), "%lld %lld", &ready, &painted) != 2) return std::nullopt;
  return Run{static_cast<double>(painted - start) / 1e6, static_cast<double>(ready - start) / 1e6,
             static_cast<double>(usage.ru_maxrss) / 1024.0};
}

// Each program's runs, one value of each kind per run.
struct Samples {
  std::vector<double> ms, readyMs, rssMiB;
  void Add(const Run& run) {
    ms.push_back(run.ms);
    readyMs.push_back(run.readyMs);
    rssMiB.push_back(run.rssMiB);
  }
};

std::string BaseName(const std::string& path) { return path.substr(path.find_last_of('/') + 1); }

int Usage() {
  std::fprintf(stderr, "usage: velnor_bench_startup --probe PROBE.so [--runs N] [--label TEXT] "
                       "REFERENCE GAME\n");
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  std::string probe, label = "default platform";
  int runs = 51;
  std::vector<std::string> programs;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (i + 1 < argc && arg == "--probe") probe = argv[++i];
    else if (i + 1 < argc && arg == "--runs") runs = std::atoi(argv[++i]);
    else if (i + 1 < argc && arg == "--label") label = argv[++i];
    else if (arg.rfind("--", 0) == 0) return Usage();
    else programs.push_back(arg);
  }
  if (probe.empty() || programs.size() != 2 || runs < 1) return Usage();
  signal(SIGPIPE, SIG_IGN);

  const std::string& reference = programs[0];
  const std::string& game = programs[1];
  const bool haveGame = access(game.c_str(), X_OK) == 0;
  const std::string timeFigure = "Start-up to first paint (" + label + "), median of " + std::to_string(runs);
  const std::string rssFigure = "Peak RSS at first paint (" + label + "), median of " + std::to_string(runs);

  Samples ref, gameSamples;
  constexpr int kWarmUp = 2;
  for (int round = 0; round < kWarmUp + runs; ++round) {
    for (int turn = 0; turn < 2; ++turn) {
      const bool gameTurn = (round + turn) % 2 == 1;
      if (gameTurn && !haveGame) continue;
      const auto run = StartOnce(gameTurn ? game : reference, probe);
      if (!run) {
        AddFigure(timeFigure, "<= 1.15x", BaseName(gameTurn ? game : reference) + " gave no first paint", "no");
        return 1;
      }
      if (round >= kWarmUp) (gameTurn ? gameSamples : ref).Add(*run);
    }
  }

  const double refTime = Median(ref.ms), refMem = Median(ref.rssMiB);
  if (!haveGame) {
    AddFigure(timeFigure, "<= 1.15x", "minimal " + Fixed(refTime, 1) + " ms; " + BaseName(game) + " not built", "-");
    AddFigure(rssFigure, "<= 1.20x", "minimal " + Fixed(refMem, 1) + " MiB; " + BaseName(game) + " not built", "-");
    return 0;
  }
  const double gameTime = Median(gameSamples.ms), gameMem = Median(gameSamples.rssMiB);
  const double timeRatio = gameTime / refTime, memRatio = gameMem / refMem;
  AddFigure(timeFigure, "<= 1.15x",
            BaseName(game) + " " + Fixed(gameTime, 1) + " ms / minimal " + Fixed(refTime, 1) + " ms = " +
                Fixed(timeRatio, 2) + "x (libraries loaded and Qt starting at " + Fixed(Median(gameSamples.readyMs), 1) +
                " / " + Fixed(Median(ref.readyMs), 1) + " ms)",
            Met(timeRatio <= 1.15));
  AddFigure(rssFigure, "<= 1.20x",
            BaseName(game) + " " + Fixed(gameMem, 1) + " MiB / minimal " + Fixed(refMem, 1) + " MiB = " +
                Fixed(memRatio, 2) + "x",
            Met(memRatio <= 1.20));
  return 0;
}
