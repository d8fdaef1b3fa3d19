#!/usr/bin/env bash
# Times how long the statistics window holds the game's window thread up, over a history.
#
#   scripts/measure-statistics-stall.sh BUILD_DIR HISTORY_FILE [RUNS]
#
# BUILD_DIR is a build of the release preset (the game, its statistics module and
# bench/app's probe); HISTORY_FILE a history to look at, for example one made by
# `build/default/tests/results/velnor_history_sample FILE 2000000`. Each run copies it
# into a home of its own, starts the game there on an Xvfb of its own, chooses Игра →
# Статистика, one player, everyone again, and a CSV export, and prints for each the
# longest hold of the event loop and when the figures (or the file) were there
# (bench/app/StatisticsStall.cpp).
set -euo pipefail

build=$(cd "${1:?usage: $0 BUILD_DIR HISTORY_FILE [RUNS]}" && pwd)
history=${2:?usage: $0 BUILD_DIR HISTORY_FILE [RUNS]}
runs=${3:-1}
# shellcheck source=/dev/null
. "$build/bench/app/bench-app-paths.sh"

work=$(mktemp -d)
mkdir -m 700 -p "$work/home/.local/share/velnor"
cp "$history" "$work/home/.local/share/velnor/history.sqlite"
exec {fd}>"$work/display"
Xvfb -displayfd "$fd" -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
trap 'kill "$xvfb" 2>/dev/null; rm -rf "$work"' EXIT
exec {fd}>&-
for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.1; done
cd "$work"
for run in $(seq "$runs"); do
  echo "run $run, load average $(cut -d' ' -f1-3 /proc/loadavg)"
  # The game's own folders under the private home: XDG_* unset.
  env -u XDG_DATA_HOME -u XDG_CONFIG_HOME -u XDG_CACHE_HOME -u XDG_RUNTIME_DIR -u WAYLAND_DISPLAY \
    HOME="$work/home" DISPLAY=":$(cat "$work/display")" LANG=C.UTF-8 QT_QPA_PLATFORM=xcb \
    VELNOR_PROBE=statistics VELNOR_PROBE_CSV="$work/all.csv" LD_PRELOAD="$PROBE" \
    timeout 600 "$GAME" 2>&1 | grep '^statistics ' || echo "run $run failed" >&2
done
