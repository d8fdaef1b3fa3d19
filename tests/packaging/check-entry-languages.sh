#!/usr/bin/env bash
# The menu entry and the AppStream entry speak both of the game's languages: an
# English name, summary and description, and a Russian one beside each.
#
#   check-entry-languages.sh DESKTOP_FILE METAINFO_FILE
set -euo pipefail

desktop=${1:?usage: check-entry-languages.sh DESKTOP_FILE METAINFO_FILE}
metainfo=${2:?no metainfo file given}
missing=()
for key in Name GenericName Comment; do
  grep -q "^$key=." "$desktop" || missing+=("$desktop: $key")
  grep -q "^$key\[ru\]=." "$desktop" || missing+=("$desktop: $key[ru]")
done
for tag in name summary caption; do
  grep -q "<$tag>[^<]" "$metainfo" || missing+=("$metainfo: <$tag>")
  grep -q "<$tag xml:lang=\"ru\">[^<]" "$metainfo" || missing+=("$metainfo: <$tag xml:lang=\"ru\">")
done
# Every description paragraph has its Russian counterpart.
english=$(grep -c '^ *<p>$' "$metainfo" || true)
russian=$(grep -c '^ *<p xml:lang="ru">$' "$metainfo" || true)
[ "$english" -gt 0 ] && [ "$english" -eq "$russian" ] ||
  missing+=("$metainfo: $english English and $russian Russian description paragraphs")
if [ ${#missing[@]} -gt 0 ]; then
  printf 'missing: %s\n' "${missing[@]}" >&2
  exit 1
fi
echo "both languages in $(basename "$desktop") and $(basename "$metainfo")"
