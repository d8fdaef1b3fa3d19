#!/usr/bin/env bash
# Fails when a text the sources show the player has no finished translation in some
# translations/*.ts: lupdate runs on copies of the files, so texts added since the
# files were last updated are caught too, and lrelease must report none unfinished.
#
#   check-complete.sh SOURCE_DIR LUPDATE LRELEASE
set -euo pipefail

src=${1:?usage: check-complete.sh SOURCE_DIR LUPDATE LRELEASE}
export LUPDATE=${2:?no lupdate given}
lrelease=${3:?no lrelease given}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

shopt -s nullglob
files=("$src"/translations/*.ts)
[ ${#files[@]} -gt 0 ] || { echo "no translations in $src/translations" >&2; exit 1; }
cp "${files[@]}" "$work/"
"$src/scripts/update-translations.sh" "$work"/*.ts

status=0
for ts in "$work"/*.ts; do
  name=$(basename "$ts")
  report=$("$lrelease" "$ts" -qm "$work/${name%.ts}.qm" 2>&1)
  echo "$name: $(grep -m1 'Generated' <<<"$report" || echo "$report")"
  # Each unfinished message: its source text, the line before its translation.
  unfinished=$(grep -B3 'type="unfinished"' "$ts" | sed -n 's/.*<source>\(.*\)<\/source>.*/  \1/p' || true)
  if [ -n "$unfinished" ] || ! grep -q ' 0 unfinished' <<<"$report" || grep -q 'Ignored' <<<"$report"; then
    echo "$name has texts without a finished translation; add them with scripts/update-translations.sh:" >&2
    echo "${unfinished:-  (see the report of lrelease above)}" >&2
    status=1
  fi
done
exit $status
