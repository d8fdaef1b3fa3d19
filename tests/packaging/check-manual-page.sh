#!/usr/bin/env bash
# Renders the manual page packed in the .deb as man does at 80 columns, with groff's warnings on:
# the page must render, and say nothing on its error output.
set -euo pipefail
out=$1

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
page=./usr/share/man/man6/velnor.6.gz
dpkg-deb --fsys-tarfile "$out"/*.deb | tar -xO "$page" >"$work/velnor.6.gz"

MANWIDTH=80 man --warnings -l "$work/velnor.6.gz" >"$work/page" 2>"$work/errors" || {
  echo "man failed on $page:"; cat "$work/errors"; exit 1; }
if [ -s "$work/errors" ]; then
  echo "man warned about $page:"; cat "$work/errors"; exit 1
fi
# A page that rendered to nothing would pass the checks above.
for heading in NAME SYNOPSIS DESCRIPTION KEYS FILES; do
  grep -q "^$heading" "$work/page" || { echo "the rendered page has no $heading section:"; cat "$work/page"; exit 1; }
done
echo "$page renders without warnings"
