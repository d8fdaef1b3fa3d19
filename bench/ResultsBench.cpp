// Results file speed: the last five lines of files from 1 MiB to 1 GiB against `tail -n 5`, and one flushed append.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "BenchTable.h"
#include "MonotonicClock.h"
#include "results/ResultsFile.h"
#include "tests/support/TempFolder.h"

extern char** environ;

namespace velnor {
namespace {

using bench::AddFigure;
using bench::Duration;
using bench::Fixed;
using bench::Median;
using bench::Met;
using bench::MonotonicUs;

constexpr std::uintmax_t kMiB = 1024 * 1024;

struct TSize {
  const char* name;
  std::uintmax_t bytes;
};
constexpr TSize kSizes[] = {{"1 MiB", kMiB}, {"100 MiB", 100 * kMiB}, {"1 GiB", 1024 * kMiB}};

// A results file of exactly `bytes` bytes made of ordinary records, one MiB at a time.
void MakeResultsFile(const std::filesystem::path& path, std::uintmax_t bytes) {
  std::string chunk;
  for (int n = 0; chunk.size() + 40 < kMiB; ++n) {
    chunk += FormatRecord("Player " + std::to_string(n % 977), 10 + n % 190);
  }
  chunk += std::string(kMiB - chunk.size() - 2, 'x') + "\r\n";
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) throw std::runtime_error("cannot create " + path.string());
  for (std::uintmax_t done = 0; done < bytes; done += kMiB) {
    if (::write(fd, chunk.data(), chunk.size()) != static_cast<ssize_t>(chunk.size())) {
      ::close(fd);
      throw std::runtime_error("cannot write " + path.string());
    }
  }
  // On the disk before measuring, so that its write-back does not slow the fsyncs
  // measured later; the pages stay cached, so the reads measured are warm.
  const bool synced = ::fdatasync(fd) == 0;
  ::close(fd);
  if (!synced) throw std::runtime_error("cannot flush " + path.string());
}

// Runs `tail -n 5 path` with its output thrown away, as a shell would.
void RunTail(const std::string& path) {
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  const char* argv[] = {"tail", "-n", "5", path.c_str(), nullptr};
  pid_t pid = 0;
  const int error = posix_spawnp(&pid, "tail", &actions, nullptr, const_cast<char**>(argv), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (error != 0) throw std::runtime_error("cannot start tail");
  int status = 0;
  ::waitpid(pid, &status, 0);
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) throw std::runtime_error("tail failed");
}

// Keeps the best real time per iteration (µs) out of the repetitions of every
// benchmark, by its name as registered, besides printing as usual. Other work on a
// shared machine only ever adds time, so the best repetition is the least disturbed.
class TRecordingReporter : public benchmark::ConsoleReporter {
 public:
  TRecordingReporter() : ConsoleReporter(OO_Tabular) {}
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& run : runs) {
      if (run.run_type == Run::RT_Aggregate && run.aggregate_name == "min" && !run.error_occurred) {
        microseconds[run.run_name.function_name] = run.GetAdjustedRealTime();
        cpuMicroseconds[run.run_name.function_name] = run.GetAdjustedCPUTime();
      }
    }
    ConsoleReporter::ReportRuns(runs);
  }
  std::map<std::string, double> microseconds;
  std::map<std::string, double> cpuMicroseconds;
};

constexpr int kRepetitions = 5;

double Least(const std::vector<double>& values) {
  return values.empty() ? 0 : *std::min_element(values.begin(), values.end());
}

}  // namespace
}  // namespace velnor

int main(int argc, char** argv) {
  using namespace velnor;
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;

  test::TTempFolder folder;
  TRecordingReporter reporter;

  // Every append waits for its fsync, as in the game. Measured first, while the disk is
  // not yet busy writing back the large files below.
  std::vector<double> appendMicroseconds;
  TResultsFile appendFile(folder / "Record.txt");
  benchmark::RegisterBenchmark("AppendResult+fsync", [&](benchmark::State& state) {
    for (auto _ : state) {
      const double start = MonotonicUs();
      appendFile.AppendResult("Player", 42);
      const double took = MonotonicUs() - start;
      appendMicroseconds.push_back(took);
      state.SetIterationTime(took / 1e6);
    }
  })
      ->Unit(benchmark::kMicrosecond)
      ->UseManualTime()
      ->Iterations(500);

  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::ClearRegisteredBenchmarks();

  const std::uintmax_t available = std::filesystem::space(folder.Path()).available;
  std::vector<TSize> made;
  for (const TSize& size : kSizes) {
    // Leave at least 1 GiB free for everyone else on the machine.
    if (size.bytes + 1024 * kMiB > available) {
      AddFigure(std::string("ReadLastFive, ") + size.name + " file", "< 1 ms warm",
                "skipped: not enough free disk in " + folder.Path().string(), "-");
      continue;
    }
    MakeResultsFile(folder / size.name, size.bytes);
    made.push_back(size);
  }

  for (const TSize& size : made) {
    const std::string path = (folder / size.name).string();
    benchmark::RegisterBenchmark((std::string("ReadLastFive/") + size.name).c_str(),
                                 [path](benchmark::State& state) {
                                   const TResultsFile file(path);
                                   for (auto _ : state) benchmark::DoNotOptimize(file.ReadLastFive());
                                 })
        ->Unit(benchmark::kMicrosecond)
        ->UseRealTime()
        ->Repetitions(kRepetitions)
        ->ComputeStatistics("min", Least)
        ->ReportAggregatesOnly(true);
    benchmark::RegisterBenchmark((std::string("tail -n 5/") + size.name).c_str(),
                                 [path](benchmark::State& state) {
                                   for (auto _ : state) RunTail(path);
                                 })
        ->Unit(benchmark::kMicrosecond)
        ->UseRealTime()
        ->Repetitions(kRepetitions)
        ->ComputeStatistics("min", Least)
        ->ReportAggregatesOnly(true);
  }

  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();

  const auto& time = reporter.microseconds;
  for (const TSize& size : made) {
    const std::string ours = std::string("ReadLastFive/") + size.name;
    const std::string tail = std::string("tail -n 5/") + size.name;
    if (!time.count(ours) || !time.count(tail)) continue;
    const double ratio = time.at(ours) / time.at(tail);
    AddFigure(std::string("ReadLastFive, ") + size.name + " file (warm, best of 5)", "< 1 ms", Duration(time.at(ours)),
              Met(time.at(ours) < 1000.0));
    AddFigure(std::string("ReadLastFive / tail -n 5, ") + size.name + " (tail starts a process)", "<= 2x",
              Duration(time.at(ours)) + " vs " + Duration(time.at(tail)) + ": " + Fixed(ratio, 3) + "x",
              Met(ratio <= 2.0));
  }
  if (made.size() >= 2) {
    const std::string smallest = std::string("ReadLastFive/") + made.front().name;
    const std::string largest = std::string("ReadLastFive/") + made.back().name;
    // CPU time: the work done does not wait behind other programs on a shared machine.
    const auto& cpu = reporter.cpuMicroseconds;
    if (cpu.count(smallest) && cpu.count(largest)) {
      const double growth = cpu.at(largest) / cpu.at(smallest);
      AddFigure(std::string("ReadLastFive CPU time, ") + made.back().name + " / " + made.front().name,
                "same time (<= 1.5x)",
                Duration(cpu.at(largest)) + " / " + Duration(cpu.at(smallest)) + " = " + Fixed(growth, 2) + "x",
                Met(growth <= 1.5));
    }
  }
  if (!appendMicroseconds.empty()) {
    AddFigure("AppendResult with fsync, median of " + std::to_string(appendMicroseconds.size()),
              "reported", Duration(Median(appendMicroseconds)), "-");
  }
  return 0;
}
