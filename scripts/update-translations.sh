#!/usr/bin/env bash
# Brings translation files up to date with the texts in the game's Qt sources.
#
#   scripts/update-translations.sh [TS_FILE...]   (default: every translations/*.ts)
#
# Russian is the source language. New texts enter as unfinished, texts no longer in
# the sources leave, and no source lines are recorded, so a file changes only when the
# texts do. The tests run it on a copy to find texts nobody has translated yet.
set -euo pipefail

here=$(cd "$(dirname "$0")/.." && pwd)
lupdate=${LUPDATE:-/usr/lib/qt6/bin/lupdate}
if [ $# -eq 0 ]; then
  set -- "$here"/translations/*.ts
fi
# windows/ and the start-up are the only sources that speak to the player through Qt.
cd "$here"
# The options the build's own lupdate target uses too.
read -ra options < "$here/translations/lupdate-options"
exec "$lupdate" -silent "${options[@]}" \
  -I "$here" -extensions cpp,h windows Project1.cpp -ts "$@"
