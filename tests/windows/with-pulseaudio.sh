#!/usr/bin/env bash
# Runs a test program beside a PulseAudio server of its own: a private runtime folder, no
# configuration but a null sink (velnor_test, its monitor velnor_test.monitor) and the
# native socket, stopped when the program ends. Exits 77 (skipped) where the server cannot start.
set -euo pipefail
[ $# -ge 1 ] || { echo "usage: $0 PROGRAM [ARGS...]" >&2; exit 2; }
if ! command -v pulseaudio >/dev/null || ! command -v parec >/dev/null; then
  echo "$0: skipped: no PulseAudio (apt-get install pulseaudio pulseaudio-utils)" >&2
  exit 77
fi

runtime=$(mktemp -d)
chmod 700 "$runtime"
server_pid=
cleanup() {
  if [ -n "$server_pid" ]; then
    kill "$server_pid" 2>/dev/null || true
    wait "$server_pid" 2>/dev/null || true
  fi
  rm -rf "$runtime"
}
trap cleanup EXIT

export XDG_RUNTIME_DIR=$runtime PULSE_RUNTIME_PATH=$runtime/pulse HOME=$runtime
export PULSE_STATE_PATH=$runtime/state PULSE_CONFIG_PATH=$runtime/config
unset PULSE_SERVER PULSE_SINK PULSE_SOURCE
mkdir -p "$PULSE_RUNTIME_PATH" "$PULSE_STATE_PATH" "$PULSE_CONFIG_PATH"
cat >"$runtime/server.pa" <<PA
load-module module-native-protocol-unix socket=$runtime/native auth-anonymous=1
load-module module-null-sink sink_name=velnor_test rate=44100 channels=2
set-default-sink velnor_test
set-default-source velnor_test.monitor
PA
# As root too (the CI's containers): --system=no keeps it a per-user server in our folder.
pulseaudio -n --daemonize=no --exit-idle-time=-1 --disallow-exit --use-pid-file=no --system=no \
  --disable-shm=yes -F "$runtime/server.pa" >"$runtime/server.log" 2>&1 &
server_pid=$!
export PULSE_SERVER=unix:$runtime/native
for _ in $(seq 200); do
  pactl info >/dev/null 2>&1 && break
  kill -0 "$server_pid" 2>/dev/null || break
  sleep 0.05
done
if ! pactl info >/dev/null 2>&1; then
  echo "$0: skipped: PulseAudio did not start:" >&2
  cat "$runtime/server.log" >&2
  exit 77
fi
"$@"
