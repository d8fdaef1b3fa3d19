#!/usr/bin/env bash
# Runs the libFuzzer targets for a fixed time each and says how many inputs ran.
# Usage: scripts/fuzz.sh SECONDS BUILD_DIR
set -euo pipefail
seconds=$1
build=$2

status=0
for target in "$build"/fuzz/*_fuzz; do
  name=$(basename "$target")
  mkdir -p "$build/corpus/$name" "$build/artifacts"
  log="$build/$name.log"
  if "$target" -max_total_time="$seconds" -max_len=20000 -print_final_stats=1 \
      -artifact_prefix="$build/artifacts/" "$build/corpus/$name" >"$log" 2>&1; then
    runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log")
    echo "$name: $runs inputs in ${seconds} s, none differed (log: $log)"
  else
    echo "$name: FAILED, the input is in $build/artifacts/; end of $log:" >&2
    tail -n 30 "$log" >&2
    status=1
  fi
done
exit $status
