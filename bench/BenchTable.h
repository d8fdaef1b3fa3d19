// The rows of the table that `make bench` prints (figure, target, measured, met) and the one way its numbers are written.
#pragma once

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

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

// The value with a fixed count of decimals: Fixed(1.234, 1) is "1.2".
inline std::string Fixed(double value, int decimals) {
  char text[64];
  std::snprintf(text, sizeof text, "%.*f", decimals, value);
  return text;
}

// A duration given in microseconds, in the unit that reads best.
inline std::string Duration(double microseconds) {
  return microseconds >= 1000.0 ? Fixed(microseconds / 1000.0, 2) + " ms" : Fixed(microseconds, 1) + " µs";
}

// The middle value, or the mean of the two middle ones; 0 for none.
inline double Median(std::vector<double> values) {
  if (values.empty()) return 0;
  std::sort(values.begin(), values.end());
  const std::size_t n = values.size();
  return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

}  // namespace velnor::bench
