// One line of the benchmark table: a figure, its target and whether it is met.
#pragma once

#include <string>

namespace velnor::bench {

enum class Verdict { met, missed, unknown };

struct BenchRow {
  std::string figure;    // what was measured
  std::string measured;  // the value as shown, with its unit
  std::string target;    // the target as shown
  Verdict verdict;
};

// Appends the row as one tab-separated line (figure, measured, target, yes/no/n/a)
// to the file at path, or to standard output when path is empty. The table
// printer (scripts/bench-table.sh) reads these lines.
void AppendRow(const std::string& path, const BenchRow& row);

// Formats a number with a fixed count of decimals.
std::string Fixed(double value, int decimals);

}  // namespace velnor::bench
