#!/usr/bin/env bash
# Checks the layer table of docs/architecture.md against the sources' includes: each file's
# quoted includes name only the folders its layer may use, and game/, results/ and the
# cues' plain C++ (windows/cues/Cue*, MakeCueSounds) name no Qt header. Prints every include that breaks the table and fails if there is one.
#
#   tests/layers/check-layers.sh [SOURCE_DIR]
set -euo pipefail
cd "${1:-$(dirname "$0")/../..}"

# layer (a folder) | the quoted includes it may name (extended regular expressions)
rules=(
  'game/|^game/'
  'results/|^(game/|results/)'
  'windows/statistics/|^(game/Levels\.h|results/.*|windows/statistics/.*|windows/history/StatisticsModule\.h|windows/look/LevelNames\.h|windows/dialogs/WindowPlace\.h)$'
  'windows/sound/|^windows/(sound|cues)/'
  'windows/cues/Cue|^(game/Board\.h|windows/cues/Cue(Sound|Waves)\.h)$'
  'windows/cues/MakeCueSounds|^windows/cues/Cue(Sound|Waves)\.h$'
  'windows/|^(game/|results/|windows/)'
)

status=0
while IFS= read -r -d '' file; do
  for rule in "${rules[@]}"; do
    layer=${rule%%|*}
    allowed=${rule#*|}
    [[ $file == "$layer"* ]] || continue
    while IFS= read -r include; do
      [[ $include == *.moc ]] && continue  # moc's output for the file itself
      if ! [[ $include =~ $allowed ]]; then
        echo "$file includes \"$include\", which the layer $layer may not use"
        status=1
      fi
    done < <(sed -n 's/^[[:space:]]*#[[:space:]]*include[[:space:]]*"\([^"]*\)".*/\1/p' "$file")
    # The core names no Qt header, in angle brackets or not.
    if [[ $layer == game/ || $layer == results/ || $layer == windows/cues/* ]] &&
       grep -nE '^[[:space:]]*#[[:space:]]*include[[:space:]]*<Q' "$file" >/dev/null; then
      echo "$file includes Qt, which the layer $layer may not use"
      status=1
    fi
    break
  done
done < <(find game results windows \( -name '*.h' -o -name '*.cpp' \) -print0 | sort -z)
exit $status
