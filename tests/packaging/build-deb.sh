#!/usr/bin/env bash
# Builds the .deb afresh into the given folder from the build tree's CPack configuration.
set -euo pipefail
cpack=$1 config=$2 out=$3

rm -rf "$out"
mkdir -p "$out"
"$cpack" --config "$config" -B "$out" >"$out/cpack.log" 2>&1 || { cat "$out/cpack.log"; exit 1; }
ls "$out"/*.deb
