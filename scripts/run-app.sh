#!/usr/bin/env bash
# Sets up a fresh Debian machine, builds what the app needs (the app, its assets and the
# play-sharing server; no tests or benchmarks) and runs it in a window. When no play-sharing
# server listens on the app's built-in address, starts a local one for as long as the app
# runs. Options are the app's own (build/korvalo --help).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
ninja -C build korvalo korvalo-server

listening() { (exec 3<>/dev/tcp/127.0.0.1/8080) 2>/dev/null; }

if ! listening; then
  plays="${XDG_DATA_HOME:-$HOME/.local/share}/korvalo-server"
  log="${XDG_STATE_HOME:-$HOME/.local/state}/korvalo-server.log"
  mkdir -p "$(dirname "$log")"
  build/korvalo-server --host 127.0.0.1 --port 8080 --dir "$plays" >/dev/null 2>>"$log" &
  server_pid=$!
  trap 'kill "$server_pid" 2>/dev/null || true; wait "$server_pid" 2>/dev/null || true' EXIT
  for _ in $(seq 50); do
    listening || ! kill -0 "$server_pid" 2>/dev/null && break
    sleep 0.1
  done
  echo "run-app: play-sharing server on http://127.0.0.1:8080/ (plays in $plays, log $log)"
fi

status=0
build/korvalo "$@" || status=$?
exit "$status"
