// Writes table rows as tab-separated lines.
#include "bench/app/BenchRows.h"

#include <cstdio>
#include <fstream>
#include <iostream>

namespace velnor::bench {

namespace {
const char* VerdictText(Verdict verdict) {
  switch (verdict) {
    case Verdict::met: return "yes";
    case Verdict::missed: return "no";
    case Verdict::unknown: break;
  }
  return "n/a";
}
}  // namespace

// The fields are joined as they stand, so a tab or line break inside one would split the row for
// its reader.
void AppendRow(const std::string& path, const BenchRow& row) {
  const std::string line = row.figure + '\t' + row.measured + '\t' + row.target + '\t' +
                           VerdictText(row.verdict) + '\n';
  if (path.empty()) {
    std::cout << line << std::flush;
    return;
  }
  std::ofstream out(path, std::ios::app);
  out << line;
  // A failed open also leaves the stream in a failed state, so this one test covers it as well.
  if (!out) std::cerr << "cannot write the benchmark row to " << path << '\n';
}

// Text beyond 63 characters is cut off by snprintf.
std::string Fixed(double value, int decimals) {
  char text[64];
  std::snprintf(text, sizeof text, "%.*f", decimals, value);
  return text;
}

}  // namespace velnor::bench
