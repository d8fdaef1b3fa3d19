#!/usr/bin/env bash
# Runs a test program under its own Xvfb, D-Bus session and accessibility bus, as a
# desktop with a screen reader would: Qt's accessibility bridge then switches itself on.
set -euo pipefail
[ $# -ge 1 ] || { echo "usage: $0 PROGRAM [ARGS...]" >&2; exit 2; }
launcher=/usr/libexec/at-spi-bus-launcher
for tool in Xvfb dbus-run-session "$launcher"; do
  command -v "$tool" >/dev/null || { echo "$0: missing $tool (apt-get install xvfb dbus at-spi2-core)" >&2; exit 2; }
done
work=$(mktemp -d)
trap 'kill "${xvfb_pid:-}" 2>/dev/null || true; rm -rf "$work"' EXIT

# Xvfb picks a free display number itself and writes it to the descriptor it is given:
# unlike a number guessed from the lock files, two tests started together never share one.
exec {display_fd}>"$work/display"
Xvfb -displayfd "$display_fd" -screen 0 1024x768x24 -nolisten tcp -noreset >"$work/xvfb.log" 2>&1 &
xvfb_pid=$!
exec {display_fd}>&-
for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.1; done
[ -s "$work/display" ] || { echo "$0: Xvfb did not start:" >&2; cat "$work/xvfb.log" >&2; exit 2; }
export DISPLAY=":$(cat "$work/display")"

export RUN_LAUNCHER=$launcher
dbus-run-session -- bash -c '
  "$RUN_LAUNCHER" --launch-immediately >/dev/null 2>&1 & bus=$!
  trap "kill $bus 2>/dev/null" EXIT
  "$@"' test-program "$@"
