#!/usr/bin/env bash
# Runs one libFuzzer target for FUZZ_SECONDS (60) and says how many inputs ran; CTest runs it
# for each target of the fuzz preset (make fuzz).
# Usage: scripts/fuzz.sh TARGET BUILD_DIR
set -euo pipefail
target=$1
build=$2
seconds=${FUZZ_SECONDS:-60}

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
  exit 1
fi
