#!/usr/bin/env bash
# Prints the figures that the benchmarks of `ctest --preset bench` wrote as one table:
# figure, target, measured, met.
# Usage: scripts/bench-table.sh BUILD_DIR   (a build of the release preset)
set -euo pipefail
figures=$1/bench/figures.tsv
[ -f "$figures" ] || { echo "No figures: the benchmarks did not run." >&2; exit 1; }

echo
echo "== Figures"
{
  printf 'figure\ttarget\tmeasured\tmet\n'
  cat "$figures"
} | column -t -s $'\t'
if grep -q $'\tno$' "$figures"; then
  echo "Some targets are not met."
fi
