#!/usr/bin/env bash
# Runs the game program's benchmarks; their rows join the table of scripts/bench-table.sh.
#
#   scripts/bench-app.sh BUILD_DIR   (a build of the release preset)
#
# Start-up and peak memory: the game against bench/app's minimal Qt window, on an Xvfb
# this script starts and on the offscreen platform; the instructions each runs to its
# first paint, counted by callgrind, under the C and the Russian locale on both (a count
# that a busy machine does not move, unlike the times). Then one game played in real time
# on the offscreen platform: idling, timer wake-ups, dragging and the elapsed count.
# BENCH_RUNS (51), BENCH_GAME (another build of the game) and the probe's VELNOR_*
# variables (bench/app/ProbeLoader.cpp) shorten or redirect it while working on it.
set -euo pipefail

build=$(cd "${1:?usage: scripts/bench-app.sh BUILD_DIR}" && pwd)
here=$(cd "$(dirname "$0")" && pwd)
"$here/ensure-packages.sh" xvfb xauth bsdextrautils valgrind  # column prints the table

# shellcheck source=/dev/null
. "$build/bench/app/bench-app-paths.sh"

work=$(mktemp -d)
chmod 700 "$work"
xvfb_pid=
cleanup() {
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null && wait "$xvfb_pid" 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT
status=0
failed() {
  echo "$1 failed; the programs' last output:" >&2
  tail -n 20 "$work/programs.log" >&2
  status=1
}

# Run alone, it prints its own rows as scripts/bench-table.sh would.
standalone=
if [ -z "${VELNOR_BENCH_TABLE:-}" ]; then
  standalone=1
  export VELNOR_BENCH_TABLE=$work/table.tsv
  : >"$VELNOR_BENCH_TABLE"
fi
export XDG_RUNTIME_DIR=$work
# Settings and the game history of the run's own: the game played keeps its history, as
# every game does by default, and the player's own are neither read nor changed.
export XDG_CONFIG_HOME=$work/config XDG_DATA_HOME=$work/data
unset WAYLAND_DISPLAY SESSION_MANAGER
game=${BENCH_GAME:-${GAME:-$work/velnor}}
runs=${BENCH_RUNS:-51}

# Xvfb picks a free display and writes its number on the descriptor we give it.
# The display server works for the programs measured: at their priority when allowed.
nice -n -10 Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
xvfb_pid=$!
for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.1; done
if [ -s "$work/display" ]; then
  echo "Start-up and memory on Xvfb ($runs runs each)..." >&2
  DISPLAY=:$(cat "$work/display") QT_QPA_PLATFORM=xcb \
    "$LAUNCHER" --probe "$PROBE" --runs "$runs" --label "Xvfb" "$MINIMAL" "$game" \
    2>>"$work/programs.log" || failed "start-up on Xvfb"
else
  printf 'Start-up to first paint (Xvfb)\t<= 1.15x\tXvfb did not start\tno\n' >>"$VELNOR_BENCH_TABLE"
fi

echo "Start-up and memory on the offscreen platform ($runs runs each)..." >&2
QT_QPA_PLATFORM=offscreen \
  "$LAUNCHER" --probe "$PROBE" --runs "$runs" --label "offscreen" "$MINIMAL" "$game" \
  2>>"$work/programs.log" || failed "start-up offscreen"

# Instructions from the program's first one to its first paint (the probe ends it there),
# with settings, data and cache of their own, so that the player's choices do not move the
# count. The game's first start works out its fonts and keeps them in the cache folder
# (windows/look/FontMemory); one row counts later starts, another the very first start.
count_to_first_paint() {  # PROGRAM, then the environment to run it in
  local program=$1
  shift
  env "$@" XDG_CONFIG_HOME="$work/count/config" XDG_DATA_HOME="$work/count/data" \
    XDG_CACHE_HOME="$work/count/cache" VELNOR_PROBE=count \
    LD_PRELOAD="$PROBE" valgrind --tool=callgrind --callgrind-out-file=/dev/null --child-silent-after-fork=yes "$program" 2>&1 >/dev/null </dev/null |
    sed -n 's/^==[0-9]*== Collected : \([0-9]*\)$/\1/p'
}
# The count moves by a few hundred thousand between runs of one program (fontconfig's
# string comparisons at start cost more or less with where its strings lie in memory):
# the median of three.
median_count() {  # PROGRAM, then the environment to run it in
  local counts
  counts=$(for _ in 1 2 3; do [ -z "${very_first:-}" ] || rm -rf "$work/count/cache"; count_to_first_paint "$@"; done | sort -n)
  # Nothing when any run failed, as for one count.
  if [ "$(printf '%s\n' "$counts" | awk 'NF { n++ } END { print n + 0 }')" = 3 ]; then
    printf '%s\n' "$counts" | sed -n 2p
  fi
}
instructions_row() {  # LABEL, then the environment to run both programs in
  local label=$1 minimal first counted
  shift
  minimal=$(median_count "$MINIMAL" "$@")
  if [ ! -x "$game" ]; then
    printf 'Instructions to first paint (%s)\t<= 1.10x\tminimal %s; velnor not built\t-\n' "$label" "$minimal" >>"$VELNOR_BENCH_TABLE"
    return
  fi
  # Each count of the very first start with an empty cache folder, as a new player's.
  first=$(very_first=1 median_count "$game" "$@")
  # The count ends the first start at its first paint, before the fonts' memory is written
  # (a second after its last change, or as the game ends): one start that ends as the game
  # does keeps it, as a player's first game would.
  env "$@" XDG_CONFIG_HOME="$work/count/config" XDG_DATA_HOME="$work/count/data" \
    XDG_CACHE_HOME="$work/count/cache" VELNOR_PROBE=startup VELNOR_PROBE_FD=1 \
    LD_PRELOAD="$PROBE" "$game" >/dev/null 2>&1 </dev/null || true
  counted=$(median_count "$game" "$@")
  if [ -z "$minimal" ] || [ -z "$first" ] || [ -z "$counted" ]; then
    printf 'Instructions to first paint (%s)\t<= 1.10x\tnot counted (callgrind failed)\tno\n' "$label" >>"$VELNOR_BENCH_TABLE"
    status=1
    return
  fi
  ratio_row "Instructions to first paint ($label)" "$counted" "$minimal"
  ratio_row "Instructions to first paint, very first start ($label)" "$first" "$minimal"
}
ratio_row() {  # FIGURE, the game's count, the minimal window's
  local ratio met
  ratio=$(awk -v g="$2" -v m="$3" 'BEGIN { printf "%.3f", g / m }')
  met=$(awk -v g="$2" -v m="$3" 'BEGIN { print (g <= 1.10 * m ? "yes" : "no") }')
  printf '%s\t<= 1.10x\tvelnor %s M / minimal %s M = %sx\t%s\n' "$1" \
    "$(awk -v n="$2" 'BEGIN { printf "%.2f", n / 1e6 }')" "$(awk -v n="$3" 'BEGIN { printf "%.2f", n / 1e6 }')" \
    "$ratio" "$met" >>"$VELNOR_BENCH_TABLE"
}
echo "Instructions to the first paint, counted by callgrind..." >&2
mkdir "$work/count"
for lang in C.UTF-8 ru_RU.UTF-8; do
  if [ -s "$work/display" ]; then
    instructions_row "Xvfb, LANG=$lang" DISPLAY=":$(cat "$work/display")" QT_QPA_PLATFORM=xcb LANG="$lang" LANGUAGE=
  fi
  instructions_row "offscreen, LANG=$lang" QT_QPA_PLATFORM=offscreen LANG="$lang" LANGUAGE=
done

if [ -x "$game" ]; then
  echo "One game in real time: 20 s Idle, memorise, 60 s Arrange with dragging, 20 s Review..." >&2
  mkdir "$work/game"
  before=$(wc -l <"$VELNOR_BENCH_TABLE")
  (cd "$work/game" && QT_QPA_PLATFORM=offscreen VELNOR_PROBE=scenario \
    LD_PRELOAD="$PROBE" timeout 300 "$game" 2>>"$work/programs.log") || failed "the game played"
  # A game that crashed or hung leaves its rows out: say so in the table.
  if ! tail -n +"$((before + 1))" "$VELNOR_BENCH_TABLE" | grep -q '^Idle in Review'; then
    printf 'Game played in real time\tall its rows\tended early (status above)\tno\n' >>"$VELNOR_BENCH_TABLE"
  fi
else
  printf '%s\t\tnot measured: velnor is not built\t-\n' \
    "Idle and Review: CPU and timers" "Memorise and Arrange: wake-ups" \
    "Dragging: one pointer move" "Timing: elapsed count" >>"$VELNOR_BENCH_TABLE"
fi

if [ -n "$standalone" ]; then
  { printf 'figure\ttarget\tmeasured\tmet\n'; cat "$VELNOR_BENCH_TABLE"; } | column -t -s $'\t'
fi
exit $status
