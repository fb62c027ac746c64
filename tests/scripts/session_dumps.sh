#!/usr/bin/env bash
# A long driver session (every command of the bar, every window, a save, an upload, a load, a
# move, a download from a real play-sharing server) whose dumps must stay as recorded.
# Usage: session_dumps.sh BUILD_DIR [--record]
set -u
build="$1"
here="$(cd "$(dirname "$0")/.." && pwd)/fixtures/session"
tmp=$(mktemp -d)
server_pid=
cleanup() {
    [ -n "$server_pid" ] && kill "$server_pid" 2>/dev/null && wait "$server_pid" 2>/dev/null
    rm -rf "$tmp"
}
trap cleanup EXIT

mkdir -p "$tmp/store"
"$build/korvalo-server" --host 127.0.0.1 --port 0 --dir "$tmp/store" >"$tmp/server.out" 2>"$tmp/server.err" &
server_pid=$!
url=
# A sanitizer build on a loaded machine can take several seconds to start.
for _ in $(seq 300); do
    url=$(sed -n 's/^listening on //p' "$tmp/server.out" 2>/dev/null)
    [ -n "$url" ] && break
    kill -0 "$server_pid" 2>/dev/null || break
    sleep 0.1
done
if [ -z "$url" ]; then
    echo "FAIL: the server did not start; it printed:"
    tail -n 20 "$tmp/server.err"
    exit 1
fi

# The server's port and the share ids are picked anew on every run: the dumps name them
# SERVER/ and ID.
"$build/korvalo-sim" --server "$url" --docs "$tmp/docs" --photos "$tmp/photos" "$here/session.txt" \
    >"$tmp/raw" 2>"$tmp/err"
status=$?
[ $status = 0 ] || { echo "FAIL: the driver exited with $status"; cat "$tmp/err"; exit 1; }
sed -e "s#${url}#SERVER/#g" -e 's#SERVER/p/[A-Za-z0-9_-]*#SERVER/p/ID#g' "$tmp/raw" >"$tmp/dumps"

if [ "${2:-}" = "--record" ]; then
    cp "$tmp/dumps" "$here/dumps.jsonl"
    echo "recorded $(wc -l <"$here/dumps.jsonl") dumps"
    exit 0
fi
if ! cmp -s "$tmp/dumps" "$here/dumps.jsonl"; then
    echo "FAIL: the session's dumps differ from the recorded ones"
    diff <(tr ',' '\n' <"$here/dumps.jsonl") <(tr ',' '\n' <"$tmp/dumps") | head -40
    exit 1
fi
echo "session dumps as recorded ($(wc -l <"$tmp/dumps") dumps)"
