#!/usr/bin/env bash
# Plays the real game to the middle of a game under a private Xvfb and takes pictures of
# its window: docs/screenshot.png, docs/screenshot-x2.png at QT_SCALE_FACTOR=2 and
# docs/screenshot-marks.png with the colour marks on, docs/screenshot-mistakes.png with
# "Показывать ошибки" on after a check and docs/screenshot-answer.png after Игра → Показать
# ответ, docs/screenshot-pause.png paused while arranging, docs/screenshot-keys.png in a
# game played by keys with a piece held. Then opens Игра → Статистика over a sample history in a private home
# folder and pictures that window: docs/statistics.png, and in English docs/statistics-en.png.
# On a 1920 x 1080 screen, the game's own scales (Настройки → Масштаб): 200 %
# (docs/screenshot-200.png) and fitted to a 1600 x 900 window (docs/screenshot-fit.png).
# Last, the game on Wayland, under a headless weston: docs/screenshot-wayland.png.
# Each run has settings of its own, so the player's are neither read nor touched.
# Needs xvfb, xdotool, imagemagick and weston.
set -euo pipefail
cd "$(dirname "$0")/.."

game=build/default/velnor
out=${1:-docs/screenshot.png}
stats_out=${2:-docs/statistics.png}
x2_out=${3:-docs/screenshot-x2.png}
marks_out=${4:-docs/screenshot-marks.png}
stats_en_out=${5:-docs/statistics-en.png}
mistakes_out=${6:-docs/screenshot-mistakes.png}
keys_out=${7:-docs/screenshot-keys.png}
work=$(mktemp -d)
trap 'kill "${game_pid:-}" "${xvfb_pid:-}" "${weston_pid:-}" 2>/dev/null || true; rm -rf "$work"' EXIT

# Xvfb picks a free display number and writes it to the descriptor we give it.
exec {display_fd}>"$work/display"
# Screen 1 is a full-HD one for the game's own scales.
Xvfb -displayfd "$display_fd" -screen 0 1024x768x24 -screen 1 1920x1080x24 -nolisten tcp -noreset >"$work/xvfb.log" 2>&1 &
xvfb_pid=$!
for _ in $(seq 50); do [ -s "$work/display" ] && break; sleep 0.1; done
display=":$(cat "$work/display")"
export DISPLAY=$display.0
unset WAYLAND_DISPLAY QT_QPA_PLATFORM

# Prints the id of the visible window whose title matches, waiting up to 10 s for it.
wait_for_window() {
  local found=""
  for _ in $(seq 100); do
    found=$(xdotool search --onlyvisible --name "$1" 2>/dev/null | head -n 1 || true)
    [ -n "$found" ] && break
    sleep 0.1
  done
  [ -n "$found" ] || { echo "screenshot: no window called $1 appeared" >&2; exit 1; }
  echo "$found"
}

# Starts the game in the scratch folder (it keeps Record.txt in its current one) with the
# given home folder and variables, in Russian, and waits for its window: $window.
start_game() {
  local home=$1
  shift
  mkdir -p "$home/.config" "$home/.local/share"
  (cd "$work" && HOME=$home XDG_CONFIG_HOME=$home/.config XDG_DATA_HOME=$home/.local/share \
     LANG=C.UTF-8 LANGUAGE= LC_ALL= exec env "$@" "$OLDPWD/$game") &
  game_pid=$!
  window=$(wait_for_window '^Velnor$')
  sleep 0.5
}

stop_game() {
  kill "$game_pid"
  wait "$game_pid" 2>/dev/null || true
}

# Plays to the middle of a game at the given scale and pictures the window in the file;
# with "check", checks the arrangement first, which shows the pattern above the pieces.
play_and_picture() {
  local scale=$1 file=$2 check=${3:-}
  # The client area (421 x 241) lies under the menu bar at the bottom of the window.
  eval "$(xdotool getwindowgeometry --shell "$window")"
  client_x=$X
  client_y=$((Y + HEIGHT - 241 * scale))
  click() { xdotool mousemove --screen "${SCREEN:-0}" $((client_x + $1 * scale)) $((client_y + $2 * scale)) click 1; }
  drag() {  # from (x1, y1) to (x2, y2), client coordinates, in small steps
    xdotool mousemove --screen "${SCREEN:-0}" $((client_x + $1 * scale)) $((client_y + $2 * scale)) mousedown 1
    for step in 1 2 3 4 5 6 7 8; do
      xdotool mousemove --screen "${SCREEN:-0}" $((client_x + ($1 + ($3 - $1) * step / 8) * scale)) \
        $((client_y + ($2 + ($4 - $2) * step / 8) * scale))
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
  if [ "$check" = check ]; then
    click 272 204                   # Проверить размещение; two pieces on one place: never all six
    sleep 0.5
    xdotool key Return              # the score's message box
    sleep 0.5
  fi
  import -window "$window" "$file"
  echo "screenshot: $file"
}

start_game "$work/plain"
play_and_picture 1 "$out"
stop_game

# At scale 2 the 512 x 384 screen is too small for the window's first place: it is moved onto it.
start_game "$work/x2" QT_SCALE_FACTOR=2
play_and_picture 2 "$x2_out"
stop_game

# The colour marks on, as Настройки → Метки цвета leaves them for the next start.
mkdir -p "$work/marks/.config/velnor"
printf '[view]\ncolourMarks=true\n' >"$work/marks/.config/velnor/velnor.conf"
start_game "$work/marks"
play_and_picture 1 "$marks_out" check
stop_game

# The mistakes shown after the check, the colour marks beside them.
mkdir -p "$work/mistakes/.config/velnor"
printf '[view]\ncolourMarks=true\nshowMistakes=true\n' >"$work/mistakes/.config/velnor/velnor.conf"
start_game "$work/mistakes"
play_and_picture 1 "$mistakes_out" check
# Then the answer: the pieces slide under their figures in about a second.
xdotool windowfocus --sync "$window" key F10 Up Return   # Игра → Показать ответ, the menu's last item
sleep 1.5
import -window "$window" "${11:-docs/screenshot-answer.png}"
echo "screenshot: ${11:-docs/screenshot-answer.png}"
stop_game

# Paused while arranging: the strips hidden, the note in their place.
start_game "$work/pause"
eval "$(xdotool getwindowgeometry --shell "$window")"
xdotool mousemove $((X + 10)) $((Y + HEIGHT - 30))   # over the window, on no control
xdotool windowfocus --sync "$window" key Return       # Сгенерировать
sleep 9.5
xdotool key Right Right 4 p
sleep 0.5
import -window "$window" "${12:-docs/screenshot-pause.png}"
echo "screenshot: ${12:-docs/screenshot-pause.png}"
stop_game

# A game by keys: Enter on "Сгенерировать", then the third piece picked up and carried
# one place to the right, still held.
start_game "$work/keys"
eval "$(xdotool getwindowgeometry --shell "$window")"
xdotool mousemove $((X + 10)) $((Y + HEIGHT - 30))   # over the window, on no control
xdotool windowfocus --sync "$window" key Return
sleep 9.5
xdotool key Right Right space Right
sleep 0.5
import -window "$window" "$keys_out"
echo "screenshot: $keys_out"
stop_game

# The statistics window over a sample history, in Russian and in English (as chosen in
# Настройки → Язык); the history is kept from the first game, so no switch is needed.
picture_statistics() {
  local language=$1 file=$2 title=$3
  local home=$work/home-$language
  mkdir -p "$home/.config/velnor" "$home/.local/share/velnor"
  printf 'language=%s\n' "$language" >"$home/.config/velnor/velnor.conf"
  build/default/tests/results/velnor_history_sample "$home/.local/share/velnor/history.sqlite" 150
  start_game "$home"
  eval "$(xdotool getwindowgeometry --shell "$window")"
  xdotool mousemove $((X + 20)) $((Y + 10)) click 1   # the Игра (Game) menu
  sleep 0.3
  xdotool key Down Down Return                         # Результаты, Статистика
  stats=$(wait_for_window "$title")
  sleep 1
  import -window "$stats" "$file"
  echo "screenshot: $file"
  stop_game
}
picture_statistics ru "$stats_out" 'Статистика'
picture_statistics en "$stats_en_out" 'Statistics'

# The game's own scales on the full-HD screen, chosen as Настройки → Масштаб leaves them.
export DISPLAY=$display.1 SCREEN=1
for choice in 200 fit; do
  mkdir -p "$work/scale-$choice/.config/velnor"
  printf '[view]\nscale=%s\n' "$choice" >"$work/scale-$choice/.config/velnor/velnor.conf"
done
start_game "$work/scale-200"
play_and_picture 2 "${8:-docs/screenshot-200.png}"
stop_game
# Fitted: the window made 1600 x 900, the board grows with it; the pattern as it starts.
start_game "$work/scale-fit"
xdotool windowsize "$window" 1600 900
sleep 1
import -window "$window" "${9:-docs/screenshot-fit.png}"
echo "screenshot: ${9:-docs/screenshot-fit.png}"
stop_game

# Wayland: a headless weston drawing in memory, its whole screen pictured by its screenshooter.
wayland_out=${10:-docs/screenshot-wayland.png}
export XDG_RUNTIME_DIR=$work/runtime
mkdir -m 700 "$XDG_RUNTIME_DIR"
weston --backend=headless-backend.so --use-pixman --width=1024 --height=640 --idle-time=0 --debug \
  --socket=velnor-shot >"$work/weston.log" 2>&1 &
weston_pid=$!
for _ in $(seq 100); do [ -S "$XDG_RUNTIME_DIR/velnor-shot" ] && break; sleep 0.1; done
mkdir -p "$work/wayland/.config" "$work/wayland/.local/share" "$work/shots"
(cd "$work" && HOME=$work/wayland XDG_CONFIG_HOME=$work/wayland/.config XDG_DATA_HOME=$work/wayland/.local/share \
   LANG=C.UTF-8 LANGUAGE= LC_ALL= WAYLAND_DISPLAY=velnor-shot QT_QPA_PLATFORM=wayland exec env -u DISPLAY "$OLDPWD/$game") &
game_pid=$!
sleep 3
(cd "$work/shots" && WAYLAND_DISPLAY=velnor-shot timeout 10 weston-screenshooter)
cp "$work"/shots/wayland-screenshot-*.png "$wayland_out"
echo "screenshot: $wayland_out"
stop_game
