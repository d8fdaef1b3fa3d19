#!/usr/bin/env bash
# Plays the real game to the middle of a game under a private Xvfb and takes a picture
# of its window: docs/screenshot.png. Then opens Игра → Статистика over a sample history
# in a private home folder and pictures that window: docs/statistics.png.
# Needs xvfb, xdotool and imagemagick.
set -euo pipefail
cd "$(dirname "$0")/.."

game=build/default/velnor
out=${1:-docs/screenshot.png}
stats_out=${2:-docs/statistics.png}
work=$(mktemp -d)
trap 'kill "${game_pid:-}" "${xvfb_pid:-}" 2>/dev/null || true; rm -rf "$work"' EXIT

# Xvfb picks a free display number and writes it to the descriptor we give it.
exec {display_fd}>"$work/display"
Xvfb -displayfd "$display_fd" -screen 0 1024x768x24 -nolisten tcp >"$work/xvfb.log" 2>&1 &
xvfb_pid=$!
for _ in $(seq 50); do [ -s "$work/display" ] && break; sleep 0.1; done
export DISPLAY=":$(cat "$work/display")"
unset WAYLAND_DISPLAY QT_QPA_PLATFORM

# The game keeps Record.txt in its current folder; play in a scratch one.
(cd "$work" && exec "$OLDPWD/$game") &
game_pid=$!

window=""
for _ in $(seq 100); do
  window=$(xdotool search --onlyvisible --name '^Velnor$' 2>/dev/null | head -n 1 || true)
  [ -n "$window" ] && break
  sleep 0.1
done
[ -n "$window" ] || { echo "screenshot: the game window did not appear" >&2; exit 1; }
sleep 0.5

# The client area (421 x 241) lies under the menu bar at the bottom of the window.
eval "$(xdotool getwindowgeometry --shell "$window")"
client_x=$X
client_y=$((Y + HEIGHT - 241))
click() { xdotool mousemove $((client_x + $1)) $((client_y + $2)) click 1; }
drag() {  # from (x1, y1) to (x2, y2), client coordinates, in small steps
  xdotool mousemove $((client_x + $1)) $((client_y + $2)) mousedown 1
  for step in 1 2 3 4 5 6 7 8; do
    xdotool mousemove $((client_x + $1 + ($3 - $1) * step / 8)) $((client_y + $2 + ($4 - $2) * step / 8))
    sleep 0.05
  done
  xdotool mouseup 1
}

click 89 204                      # Сгенерировать
sleep 9.5                         # the pattern is shown for 8 seconds on the easy level
# The pieces' strip lies at (24, 112); piece k's centre is at 24 + 16 + 56k + 28, 112 + 8 + 24.
drag $((68 + 56 * 0)) 144 $((68 + 56 * 3 + 2)) 140
drag $((68 + 56 * 5)) 144 $((68 + 56 * 1 - 3)) 146
sleep 2.2
import -window "$window" "$out"
echo "screenshot: $out"

# The statistics window: a sample history, the switch on, and a home of its own, so that
# the player's own history and settings are neither read nor touched.
kill "$game_pid"
wait "$game_pid" 2>/dev/null || true
home=$work/home
mkdir -p "$home/.config/velnor" "$home/.local/share/velnor"
printf '[history]\nenabled=true\n' >"$home/.config/velnor/velnor.conf"
build/default/tests/results/velnor_history_sample "$home/.local/share/velnor/history.sqlite" 150
(cd "$work" && HOME=$home XDG_CONFIG_HOME=$home/.config XDG_DATA_HOME=$home/.local/share exec "$OLDPWD/$game") &
game_pid=$!
window=""
for _ in $(seq 100); do
  window=$(xdotool search --onlyvisible --name '^Velnor$' 2>/dev/null | head -n 1 || true)
  [ -n "$window" ] && break
  sleep 0.1
done
[ -n "$window" ] || { echo "screenshot: the game window did not appear a second time" >&2; exit 1; }
sleep 0.5
eval "$(xdotool getwindowgeometry --shell "$window")"
xdotool mousemove $((X + 20)) $((Y + 10)) click 1   # the Игра menu
sleep 0.3
xdotool key Down Down Return                         # Результаты, Статистика
stats=""
for _ in $(seq 100); do
  stats=$(xdotool search --onlyvisible --name 'Статистика' 2>/dev/null | head -n 1 || true)
  [ -n "$stats" ] && break
  sleep 0.1
done
[ -n "$stats" ] || { echo "screenshot: the statistics window did not appear" >&2; exit 1; }
sleep 1
import -window "$stats" "$stats_out"
echo "screenshot: $stats_out"
