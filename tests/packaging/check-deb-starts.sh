#!/usr/bin/env bash
# Unpacks the .deb into a temporary folder and starts its velnor on the offscreen platform: the test
# passes once the main window "Velnor" has been shown and the program is still running a moment later.
set -euo pipefail
out=$1

work=$(mktemp -d)
pid=
cleanup() {
  if [ -n "$pid" ]; then kill "$pid" 2>/dev/null || true; wait "$pid" 2>/dev/null || true; fi
  rm -rf "$work"
}
trap cleanup EXIT

dpkg-deb --extract "$out"/*.deb "$work/root"
mkdir -m 700 "$work/runtime" "$work/run"

# Showing a top-level window activates it, and Qt then describes the window for accessibility;
# that description, with the window's title and role, is what the log category below reports.
cd "$work/run"
QT_QPA_PLATFORM=offscreen XDG_RUNTIME_DIR="$work/runtime" \
  QT_LOGGING_RULES="qt.accessibility.cache.debug=true" \
  "$work/root/usr/games/velnor" 2>"$work/log" &
pid=$!

shown=no
for _ in $(seq 600); do   # a generous bound for a busy machine, not a speed check
  if grep -q 'name="Velnor" role=Window' "$work/log"; then shown=yes; break; fi
  kill -0 "$pid" 2>/dev/null || break
  sleep 0.1
done
grep -q 'name="Velnor" role=Window' "$work/log" && shown=yes
if [ "$shown" != yes ]; then
  if kill -0 "$pid" 2>/dev/null; then
    echo "the packaged velnor did not show its main window \"Velnor\" within a minute; its output:"
  else
    wait "$pid" && rc=0 || rc=$?
    pid=
    echo "the packaged velnor ended (status $rc) without showing its main window \"Velnor\"; its output:"
  fi
  cat "$work/log"
  exit 1
fi

sleep 2
if ! kill -0 "$pid" 2>/dev/null; then
  wait "$pid" && rc=0 || rc=$?
  pid=
  echo "the packaged velnor ended (status $rc) right after showing its main window; its output:"
  cat "$work/log"
  exit 1
fi
echo "the packaged velnor showed its main window and kept running"
