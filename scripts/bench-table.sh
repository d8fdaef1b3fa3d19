#!/usr/bin/env bash
# Prints benchmark rows (tab-separated: figure, measured, target, yes/no/n/a) as one Markdown table.
set -euo pipefail

echo "| Figure | Measured | Target | Met |"
echo "|---|---|---|---|"
cat "$@" | awk -F'\t' 'NF >= 4 { printf "| %s | %s | %s | %s |\n", $1, $2, $3, $4 }'
