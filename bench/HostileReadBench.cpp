// The last five of files made to hurt: time and peak memory of ReadLastFive on a sparse 2 GiB file without a line end and on five 10 MiB lines.
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "BenchTable.h"
#include "MonotonicClock.h"
#include "results/ResultsFile.h"
#include "tests/support/TempFolder.h"

namespace velnor {
namespace {

using bench::AddFigure;
using bench::Duration;
using bench::Met;

constexpr off_t kMiB = 1024 * 1024;
constexpr int kRuns = 200;

struct THostileFile {
  const char* name;
  off_t size;
  int lines;  // CR LF closes each of this many equal lines; 0: no line end at all
};
constexpr THostileFile kFiles[] = {{"sparse 2 GiB file without a line end", 2048 * kMiB, 0},
                                   {"five lines of 10 MiB", 50 * kMiB, 5}};

// The file as holes (no disk is used) with its line ends, and the last MiB written
// with letters, so that the end that is read is real data.
void MakeFile(const std::filesystem::path& path, const THostileFile& file) {
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) throw std::runtime_error("cannot create " + path.string());
  bool written = ::ftruncate(fd, file.size) == 0;
  const std::string letters(kMiB, 'x');
  written = written && ::pwrite(fd, letters.data(), letters.size(), file.size - kMiB) == kMiB;
  for (int line = 1; line <= file.lines; ++line) {
    written = written && ::pwrite(fd, "\r\n", 2, file.size / file.lines * line - 2) == 2;
  }
  ::close(fd);
  if (!written) throw std::runtime_error("cannot write " + path.string());
}

// A field of /proc/self/status in KiB ("VmHWM:", the peak resident size), or -1.
long StatusKiB(const std::string& field) {
  std::ifstream status("/proc/self/status");
  std::string name;
  long value = -1;
  while (status >> name) {
    if (name == field && status >> value) return value;
    status.ignore(1 << 16, '\n');
  }
  return -1;
}

// How far one call raises the peak resident size, in KiB: the peak is first set back
// to the present size (clear_refs 5). -1 where the system cannot do that.
template <typename Call>
long PeakGrowthKiB(Call call) {
  {
    std::ofstream clear("/proc/self/clear_refs");
    clear << "5";
    clear.flush();
    if (!clear) return -1;
  }
  const long before = StatusKiB("VmHWM:");
  call();
  const long after = StatusKiB("VmHWM:");
  return before < 0 || after < 0 ? -1 : after - before;
}

}  // namespace
}  // namespace velnor

int main() {
  using namespace velnor;
  const test::TTempFolder folder;
  int status = 0;
  for (const THostileFile& hostile : kFiles) {
    const std::filesystem::path path = folder / "Record.txt";
    MakeFile(path, hostile);
    const TResultsFile file(path);
    const long peakKiB = PeakGrowthKiB([&] { file.ReadLastFive(); });
    std::vector<double> microseconds;
    for (int run = 0; run < kRuns; ++run) {
      const double start = bench::MonotonicUs();
      const TLastFive lines = file.ReadLastFive();
      microseconds.push_back(bench::MonotonicUs() - start);
      if (lines[0].empty()) status = 1;
    }
    const double best = *std::min_element(microseconds.begin(), microseconds.end());
    const double median = bench::Median(microseconds);
    std::printf("%s: best %.1f µs, median %.1f µs, peak memory +%ld KiB\n", hostile.name, best, median, peakKiB);
    AddFigure(std::string("ReadLastFive, ") + hostile.name + " (best of " + std::to_string(kRuns) + ")", "< 1 ms",
              Duration(best) + " (median " + Duration(median) + ")", Met(best < 1000.0));
    AddFigure(std::string("ReadLastFive peak memory, ") + hostile.name, "< 1 MiB",
              peakKiB < 0 ? std::string("not measurable here") : "+" + std::to_string(peakKiB) + " KiB",
              peakKiB < 0 ? "-" : Met(peakKiB < 1024));
    std::filesystem::remove(path);
  }
  return status;
}
