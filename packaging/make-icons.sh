#!/usr/bin/env bash
# Renders the PNG icons from icons/velnor.svg; run it after changing the SVG and commit the PNGs,
# so that building and packaging need no SVG renderer.
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
"$here/../scripts/ensure-packages.sh" librsvg2-bin

for size in 48 256; do
  rsvg-convert --width "$size" --height "$size" "$here/icons/velnor.svg" --output "$here/icons/velnor-$size.png"
  echo "icons/velnor-$size.png"
done
