#!/usr/bin/env bash
# Runs every benchmark program of a build and prints one table: figure, target, measured, met.
# Usage: scripts/bench.sh BUILD_DIR   (a build of the release preset)
set -euo pipefail
build=$1

table=$(mktemp)
trap 'rm -f "$table"' EXIT
export VELNOR_BENCH_TABLE=$table

status=0
for program in "$build"/bench/*_bench; do
  [ -x "$program" ] || continue
  echo "== $(basename "$program")"
  "$program" || status=1
done
echo "== game program"
"$(dirname "$0")/bench-app.sh" "$build" || status=1

echo
echo "== Figures"
{
  printf 'figure\ttarget\tmeasured\tmet\n'
  cat "$table"
} | column -t -s $'\t'
if grep -q $'\tno$' "$table"; then
  echo "Some targets are not met."
fi
exit $status
