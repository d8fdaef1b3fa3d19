#!/usr/bin/env bash
# Runs Debian's package checker on the .deb: any error or warning fails; informational tags are shown.
set -euo pipefail
out=$1

debs=("$out"/*.deb)
[ ${#debs[@]} -eq 1 ] || { echo "expected one .deb in $out, found: ${debs[*]}"; exit 1; }
# lintian says once that it should not run as root; that note is no finding about the package.
report=$(lintian --display-info "${debs[0]}" 2>&1 | grep -v '^running with root privileges is not recommended!$' || true)
[ -z "$report" ] || echo "$report"
if grep -E '^[EW]: ' <<<"$report" >/dev/null; then
  echo "lintian found errors or warnings in ${debs[0]}"
  exit 1
fi
echo "lintian: no errors and no warnings in ${debs[0]}"
