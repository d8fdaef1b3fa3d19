// One row of the table that `make bench` prints: a figure, its target, what was measured, and whether it is met.
#pragma once

#include <cstdio>
#include <cstdlib>
#include <string>

namespace velnor::bench {

// Rows go to the file named by VELNOR_BENCH_TABLE (bench/figures.tsv under CTest, where every
// benchmark program adds its rows to one table), or to standard output when it is unset.
// `met` is "yes", "no", or "-" for a figure that is only reported.
inline void AddFigure(const std::string& figure, const std::string& target, const std::string& measured,
                      const std::string& met) {
  const char* table = std::getenv("VELNOR_BENCH_TABLE");
  std::FILE* out = table != nullptr ? std::fopen(table, "a") : stdout;
  if (out == nullptr) out = stdout;
  std::fprintf(out, "%s\t%s\t%s\t%s\n", figure.c_str(), target.c_str(), measured.c_str(), met.c_str());
  if (out != stdout) std::fclose(out);
}

inline std::string Met(bool met) { return met ? "yes" : "no"; }

// A duration given in microseconds, in the unit that reads best.
inline std::string Duration(double microseconds) {
  char text[32];
  if (microseconds >= 1000.0) {
    std::snprintf(text, sizeof text, "%.2f ms", microseconds / 1000.0);
  } else {
    std::snprintf(text, sizeof text, "%.1f µs", microseconds);
  }
  return text;
}

}  // namespace velnor::bench
