#!/usr/bin/env bash
# Runs a test program under its own Xvfb, D-Bus session and accessibility bus, as a
# desktop with a screen reader would: Qt's accessibility bridge then switches itself on.
set -euo pipefail
[ $# -ge 1 ] || { echo "usage: $0 PROGRAM [ARGS...]" >&2; exit 2; }
launcher=/usr/libexec/at-spi-bus-launcher
for tool in xvfb-run dbus-run-session "$launcher"; do
  command -v "$tool" >/dev/null || { echo "$0: missing $tool (apt-get install xvfb dbus at-spi2-core)" >&2; exit 2; }
done
export RUN_LAUNCHER=$launcher
exec dbus-run-session -- xvfb-run -a -s "-screen 0 1024x768x24" bash -c '
  "$RUN_LAUNCHER" --launch-immediately >/dev/null 2>&1 & bus=$!
  trap "kill $bus 2>/dev/null" EXIT
  "$@"' test-program "$@"
